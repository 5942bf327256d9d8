# SPDX-License-Identifier: 0BSD
# A static library of someone else's that divides, made with the library
# as FORM says, and what links it: each file named in WANT must get that
# answer from aeabi-ldiv0-check.  A file that answers 0 or 2 must hold this
# routine, once; a program that answers 0 then runs under qemu-arm and must
# be handed the record.  One that answers 1 took the toolchain's routine and
# is never run.
#   cmake -DFORM=<form> -DLINKER=bfd|gold|lld|mold -DUSERLAND=armel|armhf -DWANT=<file:answer,...>
#         -DPREFIX=<install tree> -DSOURCE=<source tree> -DCHECK=<aeabi-ldiv0-check> -DWORK=<dir>
#         -P bundle.cmake
# FORM: ar-script (ar of the library's libaeabi_ldiv0.a beside the code
#       that divides), ar-thin (the same, a thin archive), ar-object (ar of
#       the routine's object itself); the programs program and
#       program-static link that archive alone.  libtool-path, libtool-l:
#       a libtool project whose libraries' LIBADD names the library by the
#       path of libaeabi_ldiv0.a, or by -L and -l (libtool/: program-static,
#       libdivide, libwhole).  cmake-static, meson-static: a static library
#       that links aeabi::ldiv0, or depends on aeabi_ldiv0, and its program.
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
set(links ${here}/../links)
start_work()
set(libdir ${PREFIX}/lib)
set(ENV{PKG_CONFIG_LIBDIR} ${libdir}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(cc ${triplet}-gcc -fuse-ld=${LINKER})
if(LINKER MATCHES "^(lld|mold)$")
  find_program(linker_program ld.${LINKER} REQUIRED)
  file(CREATE_LINK ${linker_program} ${WORK}/ld.${LINKER} SYMBOLIC)
  list(APPEND cc -B${WORK}/)
endif()
file(COPY ${links}/divide.c ${links}/program.c ${here}/../support/record.h DESTINATION ${WORK}/src)

if(FORM MATCHES "^ar-")
  run(${cc} -O2 -c ${WORK}/src/divide.c -o ${WORK}/divide.o)
  set(ar ${triplet}-ar rcs)
  set(library ${libdir}/libaeabi_ldiv0.a)
  if(FORM STREQUAL "ar-thin")
    set(ar ${triplet}-ar rcsT)
  elseif(FORM STREQUAL "ar-object")
    set(library ${OBJECT})
  endif()
  run(${ar} ${WORK}/libfat.a ${WORK}/divide.o ${library})
  run(${cc} -O2 -I${WORK}/src ${WORK}/src/program.c ${TRACE} -L${WORK} -lfat -o ${WORK}/program)
  run(${cc} -O2 -static -I${WORK}/src ${WORK}/src/program.c ${TRACE} -L${WORK} -lfat -o ${WORK}/program-static)
elseif(FORM MATCHES "^libtool-")
  file(COPY ${here}/libtool/ DESTINATION ${WORK}/src)
  run(autoreconf -i ${WORK}/src)
  if(FORM STREQUAL "libtool-path")
    set(libadd ${libdir}/libaeabi_ldiv0.a)
  else()
    set(libadd "-L${libdir} -laeabi_ldiv0")
  endif()
  list(JOIN cc " " cc_line)
  execute_process(COMMAND sh ${WORK}/src/configure --host=${triplet} "CC=${cc_line}" CFLAGS=-O2
                          "LDIV0_LIBADD=${libadd}" SUPPORT=${WORK}/src
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configure failed (${status})")
  endif()
  run_and_keep(built make -C ${WORK} V=1)
  file(CREATE_LINK ${WORK}/.libs/libdivide.so.0.0.0 ${WORK}/libdivide SYMBOLIC)
  file(CREATE_LINK ${WORK}/.libs/libwhole.so.0.0.0 ${WORK}/libwhole SYMBOLIC)
elseif(FORM STREQUAL "cmake-static")
  file(COPY ${here}/cmake/CMakeLists.txt DESTINATION ${WORK}/src)
  run(${CMAKE_COMMAND} -S ${WORK}/src -B ${WORK}/build
      -DCMAKE_TOOLCHAIN_FILE=${SOURCE}/cmake/toolchains/${triplet}.cmake -DCMAKE_FIND_ROOT_PATH=${PREFIX}
      "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=${LINKER} ${TRACE}")
  run(${CMAKE_COMMAND} --build ${WORK}/build --verbose)
  file(CREATE_LINK ${WORK}/build/program ${WORK}/program SYMBOLIC)
elseif(FORM STREQUAL "meson-static")
  file(COPY ${here}/meson/meson.build DESTINATION ${WORK}/src)
  file(WRITE ${WORK}/cross.ini "[binaries]
c = '${triplet}-gcc'
ar = '${triplet}-ar'
pkgconfig = 'pkg-config'

[built-in options]
c_link_args = ['-fuse-ld=${LINKER}', '${TRACE}']

[properties]
pkg_config_libdir = ['${libdir}/pkgconfig']

[host_machine]
system = 'linux'
cpu_family = 'arm'
cpu = 'armv4'
endian = 'little'
")
  run(meson setup --cross-file ${WORK}/cross.ini ${WORK}/build ${WORK}/src)
  run(meson compile -C ${WORK}/build -v)
  file(CREATE_LINK ${WORK}/build/program ${WORK}/program SYMBOLIC)
else()
  message(FATAL_ERROR "unknown FORM '${FORM}'")
endif()

# Each file's answer, and only then, for what carries the routine, a run.
string(REPLACE "," ";" wants "${WANT}")
set(answers "")
foreach(want IN LISTS wants)
  string(REPLACE ":" ";" want "${want}")
  list(GET want 0 file)
  list(GET want 1 answer)
  execute_process(COMMAND ${CHECK} ${WORK}/${file} OUTPUT_VARIABLE verdict RESULT_VARIABLE checked)
  message("${verdict}")
  if(NOT checked EQUAL answer)
    message(FATAL_ERROR "aeabi-ldiv0-check says ${checked} of ${file}, not ${answer}")
  endif()
  list(APPEND answers "${file} ${checked}")
  if(answer EQUAL 1)
    if(NOT verdict MATCHES "does not carry this routine: its 64-bit divisions reach the toolchain's")
      message(FATAL_ERROR "${file} answers 1, but not for taking the toolchain's routine")
    endif()
    continue()
  endif()
  require_ours(${WORK}/${file})
  if(answer EQUAL 0)
    run(qemu-arm -L /usr/${triplet} ${WORK}/${file})
  endif()
endforeach()
list(JOIN answers ", " answers)
message("figure: archives: ${FORM}, ${USERLAND}, ${LINKER}: ${answers}")
