# Settings of the web build (emscripten), read before any target is made.
#
# The asset converter, the page compiler and the score converter (for the
# built-in tunes) run on the build machine while the magazine is built, so
# they come from a native build of this project:
# -DNEWSMAG_HOST_TOOLS_DIR=<that build's folder> (web/build.sh does both).
set(NEWSMAG_HOST_TOOLS_DIR "" CACHE PATH "Native build folder holding newsmag-assets, newsmag-pages and newsmag-score")
foreach(tool newsmag-assets newsmag-pages newsmag-score)
  if(NOT EXISTS "${NEWSMAG_HOST_TOOLS_DIR}/${tool}")
    message(FATAL_ERROR "The web build runs ${tool} from a native build, and "
      "'${NEWSMAG_HOST_TOOLS_DIR}/${tool}' is not there: build the tools natively and pass "
      "-DNEWSMAG_HOST_TOOLS_DIR=<that build folder> (web/build.sh does both).")
  endif()
  add_executable(${tool} IMPORTED)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${NEWSMAG_HOST_TOOLS_DIR}/${tool}")
endforeach()

# The run time ends a program by throwing to RunProgram; without these
# flags a throw would abort the page.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
