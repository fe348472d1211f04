# The build for web pages: emscripten's compiler (emcmake cmake, as scripts/web runs it), the
# browser backend (platform/web_backend.*) instead of SDL's window, the canvas's SSE2 row loops
# on WebAssembly's 128-bit vectors and no AVX2 ones, no PNG library. The demonstration font is
# compiled by the font tool of a native build and handed over as BEVEL_WEB_FONT.
#
# bevel_web_page(TARGET TITLE HELP) makes a program TARGET.html (with its .js and .wasm): a
# page showing the canvas, HELP under it, the sample folder web/sample as its current folder.

set(BEVEL_WEB_FONT "" CACHE FILEPATH "The demonstration font (font.bmf) built by a native build")
if(NOT EXISTS "${BEVEL_WEB_FONT}")
  message(FATAL_ERROR "The web build needs -DBEVEL_WEB_FONT=path/to/font.bmf, the font a native "
                      "build compiles (scripts/web does both)")
endif()

add_compile_options(-msimd128 -msse2)
# Exceptions are caught as in the native build (a stream's read error, a bad font file). Off, the
# pages are smaller and faster, and a thrown exception ends the program with its message.
option(BEVEL_WEB_EXCEPTIONS "Catch C++ exceptions in the web build" ON)
if(BEVEL_WEB_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
add_compile_definitions(BEVEL_NO_AVX2)
set(BEVEL_WEB_LEFT_OUT ${PROJECT_SOURCE_DIR}/platform/sdl_backend.cpp
    ${PROJECT_SOURCE_DIR}/platform/game_pads.cpp ${PROJECT_SOURCE_DIR}/platform/canvas_avx2.cpp)

# What the native build's font tool makes, copied where the embedding expects it.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assets/font.bmf
  COMMAND ${CMAKE_COMMAND} -E copy ${BEVEL_WEB_FONT} ${CMAKE_BINARY_DIR}/assets/font.bmf
  DEPENDS ${BEVEL_WEB_FONT}
  VERBATIM)
add_custom_target(bevel_font_asset DEPENDS ${CMAKE_BINARY_DIR}/assets/font.bmf)

function(bevel_web_page target title help)
  set(PAGE_TITLE "${title}")
  set(PAGE_HELP "${help}")
  set(shell ${CMAKE_CURRENT_BINARY_DIR}/${target}-shell.html)
  configure_file(${PROJECT_SOURCE_DIR}/web/page.html ${shell} @ONLY)
  set(library ${PROJECT_SOURCE_DIR}/platform/web_backend.js)
  set(imports bevel_web_wait_frame,bevel_web_wait_first_step,bevel_web_wait_input)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS "${shell};${library}"
                                             RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -sASYNCIFY "-sASYNCIFY_IMPORTS=[${imports}]" -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=[FS]"
    --js-library ${library} --shell-file ${shell}
    --embed-file ${PROJECT_SOURCE_DIR}/web/sample@/sample)
endfunction()
