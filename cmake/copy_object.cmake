# SPDX-License-Identifier: 0BSD
# cmake -DOBJECT=<the compiler's object> -DTO=<path> -P copy_object.cmake:
# the routine's object at a path of the build's own, and the compiler's
# frame report beside it (.su) where there is one.
configure_file(${OBJECT} ${TO} COPYONLY)
string(REGEX REPLACE "\\.o(bj)?$" ".su" report "${OBJECT}")
string(REGEX REPLACE "\\.o$" ".su" copied "${TO}")
if(EXISTS ${report})
  configure_file(${report} ${copied} COPYONLY)
endif()
