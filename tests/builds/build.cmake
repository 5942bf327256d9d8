# SPDX-License-Identifier: 0BSD
# Builds and installs the library alone as a builder would, with build type
# TYPE, CXXFLAGS in the environment and OPTIONS on the command line, then
# holds the installed object to the ABI test for ARCH and runs the
# freestanding callers against it: ARM state on ARM_CORE, Thumb on
# THUMB_CORE (the oldest that have ARCH, and Thumb).  Run by CTest:
#   cmake -DSOURCE=<tree> -DWORK=<dir> -DGENERATOR=<generator> -DTOOLCHAIN=<toolchain file>
#         -DCXX=<compiler> -DTYPE=<build type> -DCXXFLAGS=<flags> -DOPTIONS=<-D...> -DARCH=v4|v7
#         -DARM_CORE=<core> -DTHUMB_CORE=<core>
#         -DCALLER_FLAGS=<target flags>
#         -DLINK=<the link by hand>
#         -DEMULATOR=<qemu-arm ...> -DREADELF=... -DNM=... -DOBJDUMP=... -P build.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

# CXXFLAGS from the environment, as distributions pass them: CMake puts them
# before the toolchain file's own flags.  Only a static library is built, so
# CMake's compiler check need not link (clang's LTO, for one, cannot link
# with the GNU linker).
set(ENV{CXXFLAGS} "${CXXFLAGS}")
if(TOOLCHAIN)
  set(target -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
else()
  set(target -DCMAKE_CXX_COMPILER=${CXX})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -G ${GENERATOR} ${target}
    -DCMAKE_BUILD_TYPE=${TYPE} -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DAEABI_LDIV0_TESTS=OFF
    -DAEABI_LDIV0_EXAMPLES=OFF -DAEABI_LDIV0_BENCHMARK=OFF ${OPTIONS})
run(${CMAKE_COMMAND} --build ${WORK}/build)
run(${CMAKE_COMMAND} --install ${WORK}/build)
unset(ENV{CXXFLAGS})

run(${CMAKE_COMMAND} -DOBJECT=${prefix}/lib/aeabi_ldiv0/__aeabi_ldiv0.o -DREADELF=${READELF} -DNM=${NM}
    -DOBJDUMP=${OBJDUMP} -DARCH=${ARCH} -P ${CMAKE_CURRENT_LIST_DIR}/../abi/check_abi.cmake)

set(callers ${CMAKE_CURRENT_LIST_DIR}/../callers/run.cmake)
foreach(caller "arm-v4;-march=armv4 -marm;${ARM_CORE}" "thumb-v4t;-march=armv4t -mthumb;${THUMB_CORE}")
  list(GET caller 0 build)
  list(GET caller 1 flags)
  list(GET caller 2 cpu)
  run(${CMAKE_COMMAND} -DSTEP=build -DPREFIX=${prefix} -DCXX=${CXX} "-DFLAGS=${CALLER_FLAGS} ${flags}"
      "-DLINK=${LINK}"
      -DSUPPORT=${CMAKE_CURRENT_LIST_DIR}/../support -DOUT=${WORK}/${build} -P ${callers})
  run(${CMAKE_COMMAND} -DSTEP=run -DEMULATOR=${EMULATOR} -DCPU=${cpu} -DOUT=${WORK}/${build} -P ${callers})
endforeach()
