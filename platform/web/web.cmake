# SPDX-License-Identifier: MIT
# The web page: the same game, board, computer, input and platform sources as the desktop, built
# by emscripten into index.html, velt.js and velt.wasm beside both data files, and the still
# picture the page opens on as a small module of its own (velt-still.js, velt-still.wasm);
# offline.cmake adds what makes it an app that works offline.

set(VELT_WEB_OUTPUT "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page is written")

# Optimised across all the sources at the link, which leaves out more than each file alone can.
add_compile_options(-flto)
add_link_options(-flto)

# The page's disk is the data files the page fetches from its folder and hands over
# (platform/web/page_disk.cpp), so it needs no file system of emscripten's at all.
velt_library(velt_platform DIRS platform platform/devices EXCLUDE platform/devices/disk.cpp)
# The program's runs end by an exception (RunEnded); the still picture's module has none. Nothing
# asks a type its name or casts down the tree (only exceptions, which keep theirs), so no class
# carries type information for it.
target_compile_options(velt_platform PUBLIC -fexceptions -fno-rtti)
velt_library(velt_output DIRS platform/output platform/keys LINK velt_platform)
# The page has no files of its own but the data files in its folder: no PNG pictures, no dump
# folder, no search for the data beside the program and no check of outputs against inputs,
# so none of std::filesystem (platform/web has what stands in for them).
velt_library(velt_trace DIRS platform/trace
             EXCLUDE platform/trace/png.cpp platform/trace/dump_files.cpp
                     platform/trace/same_file.cpp platform/trace/gif_file.cpp
             LINK velt_output)
velt_library(velt_headless DIRS platform/headless LINK velt_trace)
velt_library(velt_live DIRS platform/live LINK velt_trace)
velt_library(velt_game DIRS board computer input game EXCLUDE game/data_folders.cpp
             LINK velt_platform)
velt_library(velt_narrator DIRS narration LINK velt_game)

set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
# The data files sit in the page's folder, where the page fetches them for the program and the
# still picture's module alike.
set(data_files VELT.COL VELT.SCR)
foreach(name IN LISTS data_files)
  add_custom_command(OUTPUT ${VELT_WEB_OUTPUT}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/${name}
                             ${VELT_WEB_OUTPUT}/${name}
                     DEPENDS ${PROJECT_SOURCE_DIR}/assets/${name})
  list(APPEND page_data_files ${VELT_WEB_OUTPUT}/${name})
endforeach()
add_custom_target(velt_data_files ALL DEPENDS ${page_data_files})
velt_sources(web_srcs platform/web)
add_executable(velt app/web_main.cpp app/run_setup.cpp app/web_gif.cpp ${web_srcs})
target_link_options(velt PRIVATE -fexceptions)
target_link_libraries(velt PRIVATE velt_game velt_headless velt_live velt_narrator)
target_compile_definitions(velt PRIVATE VELT_VERSION="${PROJECT_VERSION}")
# Only the game's own code sleeps (in the host's waits): the library, the exception machinery and
# what the page runs without sleeping (the screen and what watches it, the data files, pictures,
# the synth) need none of Asyncify's bookkeeping, which would otherwise be a third of the page.
# A name here that does sleep stops the page at that sleep.
set(never_sleeps
    "std::*" "bool std::__2::operator*" "byn*-shared*std::*"
    "__cxxabiv1::*" "__cxa_*" "__dynamic_cast" "operator new*"
    "velt::trace::*" "velt::HeadlessHost*" "velt::SharpScaler*" "velt::Screen::*"
    "velt::RunObservers::*" "velt::Image::*" "velt::ToneSynth::*" "velt::*DataFile*"
    "velt::InFolder*" "velt::PutPageFile*" "velt::FileExists*" "velt::KindOfFile*"
    "velt::HostKey*" "velt::OpenScript*" "velt::app::Watchers*"
    "velt::ScriptSource::fill*" "velt::ScriptSource::due_ns*" "velt::ScriptSource::finished*"
    "velt::ScriptSource::hand_over*" "velt::InputRouter::*"
    "velt::Narrator*" "*PageNarration*" "velt::ReadBoard*" "velt::MovesWords*"
    # A frame drawn and shown, the input polled, the text window drawn.
    "velt::Canvas::*" "*WebHost::show*" "*WebHost::poll*" "velt::LiveHost::refresh*"
    "velt::RenderScreen*" "velt::*RenderTextCell*" "velt::DrawMousePointer*" "velt::GlyphFor*"
    "velt_glyph" "velt::WINDOW*" "velt::*DrawWindow*" "velt::*DrawShadow*"
    "velt::(anonymous namespace)::Put*"
    # The clock read, a tone started, the pointer placed, a key typed: only the waits sleep.
    "velt::Clock::now_ns*" "velt::Clock::TickCount*" "velt::Speaker::Sounding*"
    "velt::Speaker::Emit*" "velt::Pc::Pc*" "velt::Pc::key*" "velt::Pc::Watched::has_mouse*"
    "velt::Pc::Watched::now_ns*" "velt::Pc::Watched::time_of_day_ns*" "velt::Pc::Watched::sound*"
    "velt::Pc::Watched::warp_pointer*" "velt::LiveHost::real_ns*" "velt::LiveHost::hand_over*"
    "velt::LiveHost::fast_forward*" "velt::LiveHost::sound*" "velt::LiveHost::warp_pointer*"
    "*WebHost::play*" "velt::Mouse::MouseReset*" "velt::Mouse::MouseSetPosition*" "velt::*PointTo*"
    # The panel's numbers, the computer's choice and the words of messages.
    "velt::WriteScores*" "velt::WriteMoveLine*" "velt::PanelNumber*"
    "velt::(anonymous namespace)::Discs*" "velt::PickComputerMove*" "velt::*Weigh*"
    "velt::*AtLeast*" "velt::QuoteText*" "velt::QuotedWord*" "velt::ShownName*" "velt::*Collapsed*"
    "velt::*Wrapped*" "velt::RowWords*" "velt::ColumnWords*" "velt::*WhyNot*"
    "velt::*MissingReport*"
    # What never runs on the page's real clock: a data file handed over, the still picture, a
    # script played headless, a GIF, a recording opened, a host made.
    "velt_put_file" "velt_still" "velt::ShowFirstFrame*" "velt::RunToFirstFrame*" "*FirstFrameHost*"
    "int velt::RunToEnd<velt::RunToFirstFrame*>*"
    "velt_run_script" "velt_gif" "velt_open_recording" "*TimeOverride*"
    "(anonymous namespace)::Opened*" "velt::app::PackGif*" "velt::ScriptSource::ScriptSource*"
    "velt::ScriptSource::append*"
    "velt::OpenWebHost*" "*WebHost::WebHost*")
list(JOIN never_sleeps "','" never_sleeps)
# What both modules, the program and the still picture's, are linked with: small, in a web page,
# with no file system.
set(velt_module_options -Oz -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
                        -sFILESYSTEM=0)
target_link_options(velt PRIVATE
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['velt_sleep']"
  -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_REMOVE=['${never_sleeps}']"
  ${velt_module_options}
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','HEAPU8']"
  # The glue reads of the page's Module only what the page hands it (platform/web/page/main.js),
  # decodes text with the TextDecoder every browser has, and passes 64-bit numbers to the page's
  # script as they are (BigInt), with none of the code that would split them.
  "-sINCOMING_MODULE_JS_API=['onAbort','onRuntimeInitialized','print','printErr']"
  -sTEXTDECODER=2
  -sWASM_BIGINT
  # What the page calls in app/web_main.cpp, and the heap's own calls: scripts and recordings
  # come in as bytes put there. Nothing runs as the module loads: it has no main.
  --no-entry
  "-sEXPORTED_FUNCTIONS=['_malloc','_free','_velt_put_file','_velt_still','_velt_key_code','_velt_host_key','_velt_glyph','_velt_max_script_bytes','_velt_play','_velt_open_recording','_velt_replay','_velt_run_script','_velt_gif','_velt_gif_bytes','_velt_gif_length']"
  "--js-library=${web_dir}/canvas.js"
  "--js-library=${web_dir}/library.js")
set_property(TARGET velt APPEND PROPERTY LINK_DEPENDS ${web_dir}/canvas.js ${web_dir}/library.js
                                                      ${web_dir}/minify_glue.js)
set_target_properties(velt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELT_WEB_OUTPUT} SUFFIX ".js")
# The page's build tools: esbuild, which `make build-web` installs with omggif (pinned by
# platform/web/package-lock.json), run by node.
set(VELT_WEB_TOOLS "${PROJECT_SOURCE_DIR}/build/web-tools/node_modules" CACHE PATH
    "The page's build tools, as npm ci installs them from platform/web/package-lock.json")
if(NOT EXISTS "${VELT_WEB_TOOLS}/esbuild")
  message(FATAL_ERROR "esbuild is missing from ${VELT_WEB_TOOLS}: 'make build-web' installs it")
endif()
find_program(VELT_NODE node REQUIRED)
find_program(VELT_WASM_OPT wasm-opt REQUIRED)
# A module once it is linked: binaryen's size passes once more over its wasm, until they find
# nothing to take, then its script minified (platform/web/minify_glue.js; with --program, the
# program's, wrapped in a function of its own).
function(velt_finish_module target)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${VELT_WASM_OPT} -Oz --converge --mvp-features
                             ${VELT_WEB_OUTPUT}/${target}.wasm -o ${VELT_WEB_OUTPUT}/${target}.wasm
                     COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${VELT_WEB_TOOLS}
                             ${VELT_NODE} ${web_dir}/minify_glue.js ${VELT_WEB_OUTPUT}/${target}.js
                             ${ARGN})
endfunction()
velt_finish_module(velt --program)
include(${web_dir}/native_tools.cmake)
include(${web_dir}/still.cmake)

# The page's script: its modules bundled into index.html, screen reader mode's into a11y.js and
# the GIF encoder (with omggif) into gif.js, by esbuild.
file(GLOB page_modules CONFIGURE_DEPENDS ${web_dir}/page/*.js)
add_custom_command(OUTPUT ${VELT_WEB_OUTPUT}/index.html ${VELT_WEB_OUTPUT}/a11y.js
                          ${VELT_WEB_OUTPUT}/gif.js
                   COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${VELT_WEB_TOOLS}
                           ${VELT_NODE} ${web_dir}/bundle.js ${web_dir} ${VELT_WEB_OUTPUT}
                   DEPENDS ${web_dir}/bundle.js ${web_dir}/index.html ${web_dir}/a11y.js
                           ${web_dir}/gif.js
                           ${web_dir}/page.h ${page_modules} ${VELT_WEB_TOOLS}/.package-lock.json
                   COMMENT "Bundling the page's script")
add_custom_target(velt_page ALL DEPENDS ${VELT_WEB_OUTPUT}/index.html ${VELT_WEB_OUTPUT}/a11y.js
                                        ${VELT_WEB_OUTPUT}/gif.js)
include(${web_dir}/offline.cmake)
