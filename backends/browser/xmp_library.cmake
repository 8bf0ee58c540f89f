# libxmp for the web build, compiled from Debian's source (fetched by
# web/xmp-sources.sh), so the page plays the soundtrack with the same player
# as the native programs. Provides PkgConfig::XMP, the target the native
# build takes from pkg-config.
set(NEWSMAG_XMP_SOURCES "/usr/local/src/newsmag-web/libxmp" CACHE PATH
  "Folder holding the libxmp source for the web build (web/xmp-sources.sh)")
set(xmp_dir ${NEWSMAG_XMP_SOURCES})
if(NOT EXISTS ${xmp_dir}/src/player.c)
  message(FATAL_ERROR "The web build compiles libxmp from its source, which is not in "
    "'${NEWSMAG_XMP_SOURCES}': fetch it with web/xmp-sources.sh (web/install-deps.sh does).")
endif()

# The C files of the objects that a Makefile of libxmp lists in `variable`.
function(xmp_makefile_sources folder variable out)
  file(READ ${xmp_dir}/${folder}/Makefile makefile)
  string(REPLACE "\\\n" " " makefile "${makefile}")
  string(REGEX MATCH "\n${variable}[ \t]*=([^\n]*)" found "${makefile}")
  string(REGEX MATCHALL "[A-Za-z0-9_-]+\\.o" objects "${CMAKE_MATCH_1}")
  list(TRANSFORM objects REPLACE "\\.o$" ".c")
  list(TRANSFORM objects PREPEND ${xmp_dir}/${folder}/)
  set(${out} ${${out}} ${objects} PARENT_SCOPE)
endfunction()

# The player, its mixers and the module loaders, as its own build lists
# them. Without the depackers: the programs hand it modules in memory,
# which it never unpacks.
set(xmp_sources "")
xmp_makefile_sources(src SRC_OBJS xmp_sources)
xmp_makefile_sources(src/loaders LOADERS xmp_sources)
xmp_makefile_sources(src/loaders LOADERS_OBJS xmp_sources)
xmp_makefile_sources(src/loaders/prowizard PROWIZ_OBJS xmp_sources)
add_library(newsmag_web_xmp STATIC ${xmp_sources})
target_include_directories(newsmag_web_xmp SYSTEM PUBLIC ${xmp_dir}/include PRIVATE ${xmp_dir}/src)
# Its own functions exported only as far as C's visibility goes (not kept
# alive in the wasm whether used or not, as xmp.h would do for emscripten).
# What its configure script finds on Debian, so that it computes as there.
target_compile_definitions(newsmag_web_xmp PUBLIC XMP_SYM_VISIBILITY PRIVATE LIBXMP_NO_DEPACKERS
  HAVE_ALLOCA_H HAVE_DIRENT_H HAVE_POPEN HAVE_MKSTEMP HAVE_FNMATCH HAVE_UMASK HAVE_ROUND HAVE_POWF _REENTRANT)
target_compile_options(newsmag_web_xmp PRIVATE -w -fno-exceptions -Os)
add_library(PkgConfig::XMP ALIAS newsmag_web_xmp)
