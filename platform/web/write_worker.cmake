# SPDX-License-Identifier: MIT
# Writes the page's service worker from its template: the SHA-256 of every file of the page, and
# the build's name, a digest of them all, so that a change to any file is a new worker.
# LATER names those of them that the worker keeps only once they are first asked for.
#   cmake -DPAGE=DIR -DTEMPLATE=sw.js.in -DFILES=index.html,velt.js,... [-DLATER=gif.js,...]
#         -P write_worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(entries)
set(all)
foreach(name IN LISTS files)
  if(NOT EXISTS "${PAGE}/${name}")
    message(FATAL_ERROR "The page's ${name} is missing from ${PAGE}")
  endif()
  file(SHA256 "${PAGE}/${name}" digest)
  list(APPEND entries "  '${name}': '${digest}',")
  string(APPEND all "${name} ${digest}\n")
endforeach()
list(JOIN entries "\n" VELT_PAGE_FILES)
set(VELT_PAGE_FILES "{\n${VELT_PAGE_FILES}\n}")
string(REPLACE "," ";" later "${LATER}")
list(TRANSFORM later REPLACE "^(.+)$" "'\\1'")
list(JOIN later ", " VELT_PAGE_LATER)
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 VELT_PAGE_BUILD)
configure_file("${TEMPLATE}" "${PAGE}/sw.js" @ONLY)
