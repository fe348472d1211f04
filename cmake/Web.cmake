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

# Exceptions cost much in the browser: in a unit compiled for them, every call that an exception
# could pass on its way to destroying something goes out to JavaScript and back. So only the
# units that throw or catch are compiled for them (bevel_web_throwing), and a bad font file or a
# stream's read error is caught as in the native build; an exception that passes through other
# code skips their destructors on its way. BEVEL_WEB_EXCEPTIONS_EVERYWHERE compiles every unit
# for them, for a program of one's own that catches, through bevel's code, what its callbacks
# throw.
option(BEVEL_WEB_EXCEPTIONS_EVERYWHERE "Compile every unit of the web build for exceptions" OFF)
if(BEVEL_WEB_EXCEPTIONS_EVERYWHERE)
  add_compile_options(-fexceptions)
endif()
add_link_options(-fexceptions)
function(bevel_web_throwing)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -fexceptions)
endfunction()
bevel_web_throwing(platform/stream.cpp platform/headless.cpp font/bitmap_font.cpp
                   font/font_file.cpp)

# A frame loop yields to the browser from its Present (Asyncify): every function that may be on
# the stack then is rebuilt to save and restore its state, and runs slower for it. Any call
# through a pointer could lead there, so most functions would be; these never do, and are left
# as they are: the canvas and what draws on it (free functions named Draw..., the bitmap font,
# the theme's colours, a widget's boxes and clips), queries of the widget tree, memory, strings
# and shared pointers' counts (the destructors they run wait for nothing). They call no
# callbacks of the program and wait for nothing (Backend::Pump, under the pointer queries,
# returns at once). Widgets' own Draw may run callbacks (a combo box turned by the wheel), so
# they stay rebuilt.
set(BEVEL_WEB_NEVER_WAITS
    bevel::Canvas::* *bevel::rows::* bevel::TileMap::* bevel::FrameRecorder::*
    bevel::TBitmapFont::* bevel::Draw* bevel::TClip::* bevel::TWidget::Draw3DBox*
    bevel::TWidget::DrawBox* bevel::TWidget::FillRect* bevel::RoleColor* bevel::UseRole*
    bevel::CharWidth* bevel::SpanWidth* bevel::TWidget::IsShown* bevel::TWidget::IsEnabled*
    bevel::TWidget::ClipFromContainers* bevel::TWidget::PartsClip* operator*new* dlmalloc dlfree
    std::__2::basic_string* std::__2::__shared_weak_count::*)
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
  list(JOIN BEVEL_WEB_NEVER_WAITS "," never_waits)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS "${shell};${library}"
                                             RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -sASYNCIFY "-sASYNCIFY_IMPORTS=[${imports}]" "-sASYNCIFY_REMOVE=[${never_waits}]"
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=[FS]"
    --js-library ${library} --shell-file ${shell}
    --embed-file ${PROJECT_SOURCE_DIR}/web/sample@/sample)
endfunction()
