# SPDX-License-Identifier: 0BSD
# Configures and builds the autotools project in autotools/ against the
# installed tree, cross-compiling as a distribution would; every check of
# its configure must come out as it would without the library, and the
# program must take this routine, once, and be handed the record.
#   cmake -DORDER=check-lib-first|pkg-config-first -DUSERLAND=armel|armhf -DPREFIX=<install tree>
#         -DCHECK=<aeabi-ldiv0-check> -DWORK=<dir> -P autotools.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
start_work()

# configure is made here from configure.ac, as a packager's autoreconf does.
file(COPY ${here}/autotools/ ${here}/program.c ${here}/divide.c DESTINATION ${WORK}/src)
run(autoreconf -i ${WORK}/src)
set(ENV{PKG_CONFIG_LIBDIR} ${PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
execute_process(COMMAND sh ${WORK}/src/configure --host=${triplet} CC=${triplet}-gcc CFLAGS=-O2
                        "LDFLAGS=-L${PREFIX}/lib $ENV{LDFLAGS}" ORDER=${ORDER}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
message("${said}")
if(NOT status EQUAL 0)
  file(READ ${WORK}/config.log log)
  message("${log}")
  message(FATAL_ERROR "configure failed (${status}): config.log is above")
endif()
file(READ ${WORK}/config.log log)
foreach(answer ac_cv_lib_aeabi_ldiv0___aeabi_ldiv0 ac_cv_func_strdup ac_cv_func_sigaction ac_cv_lib_m_cos)
  if(NOT log MATCHES "\n${answer}=yes\n")
    message(FATAL_ERROR "configure did not answer yes for ${answer}")
  endif()
endforeach()

run(make -C ${WORK} SUPPORT=${here}/../support)
set(program ${WORK}/program)
require_ours(${program})
execute_process(COMMAND ${CHECK} ${program} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "aeabi-ldiv0-check says ${checked} of the program, not 0: not run")
endif()
run(qemu-arm -L /usr/${triplet} ${program})
