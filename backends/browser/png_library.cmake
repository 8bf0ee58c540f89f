# zlib and libpng for the web build, compiled from Debian's sources (fetched
# by web/png-sources.sh), so the page reads an issue folder's PNG files
# with the same library and checks as the native programs. Provides
# PNG::PNG, the target the native build takes from find_package(PNG).
set(NEWSMAG_PNG_SOURCES "/usr/local/src/newsmag-web" CACHE PATH
  "Folder holding the zlib and libpng sources for the web build (web/png-sources.sh)")
set(zlib_dir ${NEWSMAG_PNG_SOURCES}/zlib)
set(png_dir ${NEWSMAG_PNG_SOURCES}/libpng)
if(NOT EXISTS ${zlib_dir}/inflate.c OR NOT EXISTS ${png_dir}/pngread.c)
  message(FATAL_ERROR "The web build compiles zlib and libpng from their sources, which are not in "
    "'${NEWSMAG_PNG_SOURCES}': fetch them with web/png-sources.sh (web/install-deps.sh does).")
endif()

# Without gz*.c (files of their own, which nothing here reads); the linker
# leaves out what the page never calls, such as writing.
set(zlib_sources adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c
  zutil.c)
list(TRANSFORM zlib_sources PREPEND ${zlib_dir}/)
add_library(newsmag_web_zlib STATIC ${zlib_sources})
target_include_directories(newsmag_web_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(newsmag_web_zlib PRIVATE -w)

set(png_config ${CMAKE_BINARY_DIR}/libpng_config)
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${png_config}/pnglibconf.h COPYONLY)
set(png_sources png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c
  pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
list(TRANSFORM png_sources PREPEND ${png_dir}/)
add_library(newsmag_web_png STATIC ${png_sources})
target_include_directories(newsmag_web_png SYSTEM PUBLIC ${png_dir} ${png_config})
target_compile_options(newsmag_web_png PRIVATE -w)
target_link_libraries(newsmag_web_png PUBLIC newsmag_web_zlib)
add_library(PNG::PNG ALIAS newsmag_web_png)
