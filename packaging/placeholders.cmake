# SPDX-License-Identifier: MIT
# Read by cpack as it builds the package: one line when its metadata still holds placeholders.
if(CPACK_VELT_PLACEHOLDERS)
  list(JOIN CPACK_VELT_PLACEHOLDERS " and " what)
  list(JOIN CPACK_VELT_PLACEHOLDER_SETTINGS " " settings)
  message(STATUS "velt: the package's metadata holds placeholders, ${what}: "
                 "make deb ${settings} sets the real ones")
endif()
