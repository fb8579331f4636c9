# SPDX-License-Identifier: MIT
# The still picture's module (velt-still.js, velt-still.wasm): the game's start-up to its first
# wait, drawn on the canvas by the program's own Canvas, with the data files built in, and none
# of the program's hosts, trace, recorder, narrator, speaker, scripts or GIF: the page shows its
# first frame from this while the program is still loading. The same sources as the program's,
# compiled again without exceptions (the module's one run ends by a throw of the page's,
# platform/web/still.js) and without Asyncify (it never sleeps).

velt_sources(still_srcs platform platform/devices platform/output platform/keys
                        board computer input game)
list(FILTER still_srcs EXCLUDE REGEX "(platform/devices/disk|game/data_folders)\\.cpp$")
add_library(velt_still_parts STATIC ${still_srcs} ${web_dir}/built_in_disk.cpp
                                    ${web_dir}/canvas.cpp ${web_dir}/still_host.cpp ${built_in})
target_include_directories(velt_still_parts PUBLIC ${PROJECT_SOURCE_DIR})
add_executable(velt-still app/web_still_main.cpp)
target_link_libraries(velt-still PRIVATE velt_still_parts)
target_link_options(velt-still PRIVATE
  ${velt_module_options}
  --no-entry
  -sMODULARIZE
  -sEXPORT_NAME=VeltStill
  "-sEXPORTED_FUNCTIONS=['_velt_still']"
  "--js-library=${web_dir}/canvas.js"
  "--js-library=${web_dir}/still.js"
  "--extern-post-js=${web_dir}/still_start.js")
set_property(TARGET velt-still APPEND PROPERTY LINK_DEPENDS ${web_dir}/canvas.js
                                                            ${web_dir}/still.js
                                                            ${web_dir}/still_start.js
                                                            ${web_dir}/minify_glue.js)
set_target_properties(velt-still PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELT_WEB_OUTPUT}
                                            SUFFIX ".js")
velt_finish_module(velt-still)
