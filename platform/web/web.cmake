# SPDX-License-Identifier: MIT
# The web page: the same game, board, computer, input and platform sources as the desktop, built
# by emscripten into index.html, velt.js and velt.wasm with both data files inside.

set(VELT_WEB_OUTPUT "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page is written")

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

velt_library(velt_platform DIRS platform platform/devices)
velt_library(velt_output DIRS platform/output platform/keys LINK velt_platform)
velt_library(velt_trace DIRS platform/trace EXCLUDE platform/trace/png.cpp LINK velt_output)
velt_library(velt_headless DIRS platform/headless LINK velt_trace)
velt_library(velt_game DIRS board computer input game LINK velt_platform)
velt_library(velt_narrator DIRS platform/narrator LINK velt_platform)

# The page's data files are always in its own folder; the search that start-up makes elsewhere
# finds them there first.
set_source_files_properties(
  game/data_files.cpp PROPERTIES COMPILE_DEFINITIONS
  "VELT_DATA_FROM_PROGRAM=\".\";VELT_BUILD_DIR=\"\";VELT_SOURCE_ASSETS=\"\"")

velt_sources(web_srcs platform/web)
add_executable(velt app/web_main.cpp ${web_srcs})
target_link_libraries(velt PRIVATE velt_game velt_headless velt_narrator)
target_compile_definitions(velt PRIVATE VELT_VERSION="${PROJECT_VERSION}")
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
set(assets ${PROJECT_SOURCE_DIR}/assets)
target_link_options(velt PRIVATE
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['velt_sleep']"
  -sASYNCIFY_STACK_SIZE=65536
  # Only the game's own code sleeps (in the host's waits): the library, the exception machinery
  # and what the page runs without sleeping need none of Asyncify's bookkeeping, which would
  # otherwise be a third of the page.
  "-sASYNCIFY_REMOVE=['std::*','__cxxabiv1::*','velt::trace::*','velt::HeadlessHost*',\
'velt::SharpScaler*','velt::Narrator*','velt::PageNarration*','velt::ReadBoard*']"
  -sMALLOC=emmalloc
  -Oz
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','HEAPU8']"
  # What the page calls in app/web_main.cpp, and the heap's own calls: scripts and recordings
  # come in as bytes put there.
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_velt_still','_velt_key_code','_velt_glyph','_velt_max_script_bytes','_velt_play','_velt_open_recording','_velt_replay','_velt_run_script']"
  "--js-library=${web_dir}/library.js"
  "--embed-file=${assets}/VELT.SCR@VELT.SCR"
  "--embed-file=${assets}/VELT.COL@VELT.COL")
set_property(TARGET velt APPEND PROPERTY LINK_DEPENDS
             ${web_dir}/library.js ${assets}/VELT.SCR ${assets}/VELT.COL)
set_target_properties(velt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELT_WEB_OUTPUT} SUFFIX ".js")
add_custom_command(OUTPUT ${VELT_WEB_OUTPUT}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${VELT_WEB_OUTPUT}/index.html
                   DEPENDS ${web_dir}/index.html)
# Screen reader mode: the page's live region and board grid.
add_custom_command(OUTPUT ${VELT_WEB_OUTPUT}/a11y.js
                   COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/a11y.js ${VELT_WEB_OUTPUT}/a11y.js
                   DEPENDS ${web_dir}/a11y.js)
add_custom_target(velt_page ALL DEPENDS ${VELT_WEB_OUTPUT}/index.html ${VELT_WEB_OUTPUT}/a11y.js)
