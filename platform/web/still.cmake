# SPDX-License-Identifier: MIT
# The still picture's module (velt-still.js, velt-still.wasm): the game's start-up at its first
# wait, taken by the build (tools/first_frame, built for this machine in native_tools.cmake) as
# what it drew over VELT.SCR, and drawn on the canvas by the program's own Canvas over the page's
# VELT.SCR: the page shows its first frame from this while the program is still loading. It
# carries that and the canvas only, compiled again without exceptions and without Asyncify.

set(still_frame ${PROJECT_BINARY_DIR}/still_frame.cpp)
add_custom_command(OUTPUT ${still_frame}
                   COMMAND ${first_frame_tool} ${PROJECT_SOURCE_DIR}/assets ${still_frame}
                   DEPENDS velt_native_tools ${first_frame_tool}
                           ${PROJECT_SOURCE_DIR}/assets/VELT.COL ${PROJECT_SOURCE_DIR}/assets/VELT.SCR
                   COMMENT "Taking the page's still picture from the game's start-up")
velt_sources(still_srcs platform/devices platform/output)
add_library(velt_still_parts STATIC ${still_srcs} ${web_dir}/canvas.cpp
                                    ${still_frame})
target_include_directories(velt_still_parts PUBLIC ${PROJECT_SOURCE_DIR})
add_executable(velt-still app/web_still_main.cpp)
target_link_libraries(velt-still PRIVATE velt_still_parts)
target_link_options(velt-still PRIVATE
  ${velt_module_options}
  --no-entry
  -sMODULARIZE
  -sEXPORT_NAME=VeltStill
  # The page hands the module nothing as it starts (only its canvas, later), and it decodes no
  # text but with the TextDecoder every browser has.
  "-sINCOMING_MODULE_JS_API=[]"
  -sTEXTDECODER=2
  "-sEXPORTED_FUNCTIONS=['_malloc','_velt_still']"
  "--js-library=${web_dir}/canvas.js"
  "--extern-post-js=${web_dir}/still_start.js")
set_property(TARGET velt-still APPEND PROPERTY LINK_DEPENDS ${web_dir}/canvas.js
                                                            ${web_dir}/still_start.js
                                                            ${web_dir}/minify_glue.js)
set_target_properties(velt-still PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELT_WEB_OUTPUT}
                                            SUFFIX ".js")
velt_finish_module(velt-still)
