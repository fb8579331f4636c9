# SPDX-License-Identifier: MIT
# Packs each of the page's files that compresses into NAME.gz beside it, by zopfli: gzip as any
# browser reads it, a few per cent smaller than gzip's own best. A server that sends those in
# place of the files (`make web`'s does, for a browser that takes gzip) sends fewer bytes.
#   cmake -DPAGE=DIR -DFILES=index.html,velt.js,... -DZOPFLI=zopfli -P pack_page.cmake
string(REPLACE "," ";" files "${FILES}")
foreach(name IN LISTS files)
  execute_process(COMMAND "${ZOPFLI}" --i15 "${PAGE}/${name}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${PAGE}/${name} cannot be packed by zopfli")
  endif()
endforeach()
