# SPDX-License-Identifier: 0BSD
# The archive built in a build of its own, by AEABI_LDIV0_ARCHIVE_TOOLCHAIN,
# as an imported aeabi::ldiv0 for the programs here.  Included by the
# top-level CMakeLists.txt.  That build has the install rules: the tests
# install it for their consumers as they would this one.
include(ExternalProject)
set(AEABI_LDIV0_ARCHIVE_BUILD ${PROJECT_BINARY_DIR}/archive)
set(archive ${AEABI_LDIV0_ARCHIVE_BUILD}/libaeabi_ldiv0.a)
ExternalProject_Add(aeabi_ldiv0_archive
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${AEABI_LDIV0_ARCHIVE_BUILD}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${AEABI_LDIV0_ARCHIVE_TOOLCHAIN}
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
             -DAEABI_LDIV0_TESTS=OFF -DAEABI_LDIV0_EXAMPLES=OFF -DAEABI_LDIV0_BENCHMARK=OFF
             -DAEABI_LDIV0_SHARED=OFF -DAEABI_LDIV0_STACK_USAGE=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${AEABI_LDIV0_ARCHIVE_BUILD} --target aeabi_ldiv0
  INSTALL_COMMAND ""
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${archive})

add_library(aeabi_ldiv0 STATIC IMPORTED GLOBAL)
set_target_properties(aeabi_ldiv0 PROPERTIES
  IMPORTED_LOCATION ${archive}
  INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/include
  INTERFACE_LINK_OPTIONS "${AEABI_LDIV0_LINK_OPTIONS}")
add_dependencies(aeabi_ldiv0 aeabi_ldiv0_archive)
add_library(aeabi::ldiv0 ALIAS aeabi_ldiv0)
set(AEABI_LDIV0_OBJECT ${AEABI_LDIV0_ARCHIVE_BUILD}/CMakeFiles/aeabi_ldiv0.dir/aeabi/__aeabi_ldiv0.cpp.o)
