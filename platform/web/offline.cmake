# SPDX-License-Identifier: MIT
# The page as an app that works offline: its manifest, its icons, and the service worker that
# keeps them with the page's other files. The icons are painted by our painter
# (native_tools.cmake).

set(web_icons icon-192.png icon-512.png icon-maskable.png)
list(TRANSFORM web_icons PREPEND ${VELT_WEB_OUTPUT}/ OUTPUT_VARIABLE web_icon_files)
# zopflipng packs each icon again, the same pixels in a sixth fewer bytes than libpng's best: a
# first visit loads all three.
find_program(VELT_ZOPFLIPNG zopflipng REQUIRED)
set(pack_icons)
foreach(icon IN LISTS web_icon_files)
  list(APPEND pack_icons COMMAND ${VELT_ZOPFLIPNG} -y -m ${icon} ${icon} > /dev/null)
endforeach()
add_custom_command(
  OUTPUT ${web_icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${native_dir}/painted ${VELT_WEB_OUTPUT}
  COMMAND ${painter} --out ${native_dir}/painted --web-icons ${VELT_WEB_OUTPUT}
  ${pack_icons}
  DEPENDS velt_native_tools ${painter}
  COMMENT "Painting the page's icons")

add_custom_command(
  OUTPUT ${VELT_WEB_OUTPUT}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/manifest.webmanifest ${VELT_WEB_OUTPUT}/
  DEPENDS ${web_dir}/manifest.webmanifest)

# Every file the worker keeps (the GIF encoder once it is first asked for); the worker is written
# last, from what they are, then minified.
set(page_files index.html a11y.js gif.js velt-still.js velt-still.wasm velt.js velt.wasm
               ${data_files} manifest.webmanifest ${web_icons})
list(JOIN page_files "," page_file_list)
# What packs smaller, and the worker too, each as NAME.gz beside it (pack_page.cmake).
set(packed_files ${page_files} sw.js)
list(FILTER packed_files EXCLUDE REGEX "\\.png$")
list(JOIN packed_files "," packed_file_list)
find_program(VELT_ZOPFLI zopfli REQUIRED)
add_custom_command(
  OUTPUT ${VELT_WEB_OUTPUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${VELT_WEB_OUTPUT} -DTEMPLATE=${web_dir}/sw.js.in
          -DFILES=${page_file_list} -DLATER=gif.js -P ${web_dir}/write_worker.cmake
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${VELT_WEB_TOOLS}
          ${VELT_NODE} ${web_dir}/minify_glue.js ${VELT_WEB_OUTPUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${VELT_WEB_OUTPUT} -DFILES=${packed_file_list}
          -DZOPFLI=${VELT_ZOPFLI} -P ${web_dir}/pack_page.cmake
  DEPENDS velt velt-still ${page_data_files} ${VELT_WEB_OUTPUT}/index.html
          ${VELT_WEB_OUTPUT}/a11y.js ${VELT_WEB_OUTPUT}/gif.js
          ${VELT_WEB_OUTPUT}/manifest.webmanifest
          ${web_icon_files} ${web_dir}/sw.js.in ${web_dir}/write_worker.cmake
          ${web_dir}/minify_glue.js ${web_dir}/pack_page.cmake
  COMMENT "Writing the page's service worker, and packing the page")
add_custom_target(velt_offline ALL DEPENDS ${VELT_WEB_OUTPUT}/sw.js)
