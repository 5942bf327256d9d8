# SPDX-License-Identifier: 0BSD
# The routine's object built in a build of its own, by
# AEABI_LDIV0_OBJECT_TOOLCHAIN, for the programs here to link.  Included by
# the top-level CMakeLists.txt, which links aeabi::ldiv0 to
# AEABI_LDIV0_OBJECT.  That build has the install rules: the tests install
# it for their consumers as they would this one.
include(ExternalProject)
set(AEABI_LDIV0_OBJECT_BUILD ${PROJECT_BINARY_DIR}/object)
set(AEABI_LDIV0_OBJECT ${AEABI_LDIV0_OBJECT_BUILD}/aeabi_ldiv0/__aeabi_ldiv0.o)
ExternalProject_Add(aeabi_ldiv0_object_elsewhere
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${AEABI_LDIV0_OBJECT_BUILD}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${AEABI_LDIV0_OBJECT_TOOLCHAIN}
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
             -DAEABI_LDIV0_TESTS=OFF -DAEABI_LDIV0_EXAMPLES=OFF -DAEABI_LDIV0_BENCHMARK=OFF
             -DAEABI_LDIV0_SHARED=OFF -DAEABI_LDIV0_STACK_USAGE=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${AEABI_LDIV0_OBJECT_BUILD} --target aeabi_ldiv0_built_object
  INSTALL_COMMAND ""
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${AEABI_LDIV0_OBJECT})
