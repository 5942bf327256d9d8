# SPDX-License-Identifier: 0BSD
# Links a program that divides by zero the way FORM says people link a
# library, by one driver and one linker, in one MODE, against the installed
# tree; decides from the link's trace and readelf (reach.cmake) and from
# aeabi-ldiv0-check where its divisions go, and only when that is this
# library's routine runs it under qemu-arm, whose handler must then be handed
# the record.  Fails when they go anywhere else.
#   cmake -DFORM=<form> -DMODE=<mode> -DDRIVER=gcc|g++|clang|clang++ -DLINKER=bfd|gold|lld|mold
#         -DUSERLAND=armel|armhf -DPREFIX=<install tree>
#         -DCHECK=<aeabi-ldiv0-check> -DWORK=<dir> -P link.cmake
# FORM:  l-after (-laeabi_ldiv0 after the objects), l-before (before them),
#        a-path, so-path (the file's path, as find_library gives it),
#        l-colon-a (-l:libaeabi_ldiv0.a), pc, pc-static, pc-only-l (pkg-config
#        --libs, --libs --static, --libs-only-L and -l apart), undefined (the
#        --undefined line of the 1.2.0 documentation); and named twice, as
#        build systems that gather a library from several dependencies do:
#        l-twice, l-and-a (-l and the archive's path), a-and-so (both
#        paths), pc-twice (two pkg-config --libs joined), before-and-after,
#        l-colon-twice (-l:libaeabi_ldiv0.a -l:libaeabi_ldiv0.so),
#        group-twice (inside --start-group), pc-private (a package that has
#        the library in both Requires.private and Libs.private, --static),
#        partial (an ld -r of the divisions that took the library, linked
#        again with it)
# MODE:  pie, no-pie, static, as-needed, gc-sections, exclude-libs, shared-library
#        (the form links a shared library that divides; the program links
#        that library alone)
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/reach.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
start_reach()
set(libdir ${PREFIX}/lib)

# The driver, compiling C or C++ (record.h and the sources are both).
if(DRIVER MATCHES "^clang")
  string(REPLACE "clang" "" plus "${DRIVER}")
  set(cc clang${plus} --target=${triplet})
else()
  set(cc ${triplet}-${DRIVER})
endif()
set(language c)
if(DRIVER MATCHES "\\+\\+$")
  set(language c++)
endif()
# gcc finds ld.lld and ld.mold only in its own program path.
set(linker -fuse-ld=${LINKER})
if(LINKER MATCHES "^(lld|mold)$" AND NOT DRIVER MATCHES "^clang")
  find_program(linker_program ld.${LINKER} REQUIRED)
  file(CREATE_LINK ${linker_program} ${WORK}/ld.${LINKER} SYMBOLIC)
  list(APPEND linker -B${WORK}/)
endif()

# The library as the form links it.
set(ENV{PKG_CONFIG_LIBDIR} ${libdir}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# pkg_config(out option... [PACKAGE package]): what pkg-config says, as a
# list; of aeabi_ldiv0 unless another package is named.
function(pkg_config out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PACKAGE" "")
  if(NOT arg_PACKAGE)
    set(arg_PACKAGE aeabi_ldiv0)
  endif()
  execute_process(COMMAND pkg-config ${arg_UNPARSED_ARGUMENTS} ${arg_PACKAGE} OUTPUT_VARIABLE words
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(words UNIX_COMMAND "${words}")
  set(${out} ${words} PARENT_SCOPE)
endfunction()
set(before "")
if(FORM STREQUAL "l-after")
  set(after -L${libdir} -laeabi_ldiv0)
elseif(FORM STREQUAL "l-before")
  set(before -L${libdir} -laeabi_ldiv0)
  set(after "")
elseif(FORM STREQUAL "a-path")
  set(after ${libdir}/libaeabi_ldiv0.a)
elseif(FORM STREQUAL "so-path")
  set(after ${libdir}/libaeabi_ldiv0.so)
elseif(FORM STREQUAL "l-colon-a")
  set(after -L${libdir} -l:libaeabi_ldiv0.a)
elseif(FORM STREQUAL "pc")
  pkg_config(after --libs)
elseif(FORM STREQUAL "pc-static")
  pkg_config(after --libs --static)
elseif(FORM STREQUAL "pc-only-l")
  pkg_config(before --libs-only-L)
  pkg_config(after --libs-only-l)
elseif(FORM STREQUAL "undefined")
  set(after -Wl,--undefined=__aeabi_ldiv0 -L${libdir} -l:libaeabi_ldiv0.a)
elseif(FORM STREQUAL "l-twice")
  set(after -L${libdir} -laeabi_ldiv0 -laeabi_ldiv0)
elseif(FORM STREQUAL "l-and-a")
  set(after -L${libdir} -laeabi_ldiv0 ${libdir}/libaeabi_ldiv0.a)
elseif(FORM STREQUAL "a-and-so")
  set(after ${libdir}/libaeabi_ldiv0.a ${libdir}/libaeabi_ldiv0.so)
elseif(FORM STREQUAL "pc-twice")
  pkg_config(once --libs)
  set(after ${once} ${once})
elseif(FORM STREQUAL "before-and-after")
  set(before -L${libdir} -laeabi_ldiv0)
  set(after -L${libdir} -laeabi_ldiv0)
elseif(FORM STREQUAL "l-colon-twice")
  set(after -L${libdir} -l:libaeabi_ldiv0.a -l:libaeabi_ldiv0.so)
elseif(FORM STREQUAL "group-twice")
  set(after -L${libdir} -Wl,--start-group -laeabi_ldiv0 -laeabi_ldiv0 -Wl,--end-group)
elseif(FORM STREQUAL "pc-private")
  # A library of someone else's whose .pc names ours both ways, as .pc files
  # written by hand often do.
  file(WRITE ${WORK}/pkgconfig/downstream.pc "Name: downstream
Description: a library that links aeabi_ldiv0
Version: 1.0
Requires.private: aeabi_ldiv0
Libs: -L${libdir}
Libs.private: -laeabi_ldiv0
")
  set(ENV{PKG_CONFIG_LIBDIR} "${libdir}/pkgconfig:${WORK}/pkgconfig")
  pkg_config(after --libs --static PACKAGE downstream)
  set(named ${after})
  list(FILTER named INCLUDE REGEX "^-laeabi_ldiv0$")
  list(LENGTH named count)
  if(count LESS 2)
    message(FATAL_ERROR "pkg-config named the library ${count} times, not twice: ${after}")
  endif()
elseif(FORM STREQUAL "partial")
  set(after -L${libdir} -laeabi_ldiv0)
else()
  message(FATAL_ERROR "unknown FORM '${FORM}'")
endif()

# mold looks for a script's INPUT in the library path alone, not beside the
# script: named by its path with no -L, the library fails to link, saying
# so (the README says why), and links once the folder is on the path.
if(LINKER STREQUAL "mold" AND FORM MATCHES "^(a-path|so-path|a-and-so)$")
  execute_process(COMMAND ${cc} ${linker} -O2 -I${here}/../support -x ${language} ${here}/program.c
                          ${here}/divide.c -x none ${after} -o ${WORK}/unlinked
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("${said}")
  if(status EQUAL 0 OR NOT said MATCHES "library not found: aeabi_ldiv0/__aeabi_ldiv0\\.o")
    message(FATAL_ERROR "mold, the library by its path alone: not the failure the README states (${status})")
  endif()
  message("figure: links: mold, the library by its path with no -L: fails, saying the object is not found")
  list(PREPEND after -L${libdir})
endif()

set(flags -O2)
if(MODE STREQUAL "pie")
  list(APPEND flags -fPIE -pie)
elseif(MODE STREQUAL "no-pie")
  list(APPEND flags -fno-PIE -no-pie)
elseif(MODE STREQUAL "static")
  list(APPEND flags -static)
elseif(MODE STREQUAL "as-needed")
  list(APPEND flags -Wl,--as-needed)
elseif(MODE STREQUAL "gc-sections")
  list(APPEND flags -ffunction-sections -fdata-sections -Wl,--gc-sections)
elseif(MODE STREQUAL "exclude-libs")
  list(APPEND flags -Wl,--exclude-libs,ALL)
elseif(NOT MODE STREQUAL "shared-library")
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

set(program ${WORK}/program)
set(source ${here}/divide.c)
set(divisions "")
if(FORM STREQUAL "partial")
  # The divisions and the library, linked into one relocatable object first
  # (position-independent, for every mode).
  set(divisions ${WORK}/partial.o)
  run(${cc} ${linker} -O2 -fPIC -nostdlib -r -I${here}/../support -x ${language} ${here}/divide.c -x none
      ${after} -o ${divisions})
  require_ours(${divisions})
  set(source "")
endif()
set(compile ${cc} ${linker} ${flags} -I${here}/../support -x ${language})
if(MODE STREQUAL "shared-library")
  set(module ${WORK}/libdivide.so)
  run_and_keep(module_trace ${compile} -fPIC -shared -Wl,-soname,libdivide.so ${before} ${source} -x none ${divisions} ${after}
                            ${TRACE} -o ${module})
  run_and_keep(program_trace ${compile} ${here}/program.c -x none ${module} -Wl,-rpath,${WORK}
                             ${TRACE} -o ${program})
else()
  set(module ${program})
  run_and_keep(program_trace ${compile} ${before} ${here}/program.c ${source} -x none ${divisions} ${after}
                             ${TRACE} -o ${program})
  set(module_trace "${program_trace}")
endif()
require_ours(${module})

# Where its divisions go, from the link, and what the checker says of the
# file that divides: that it carries this routine, reached where it is
# (0), or, for a shared library, at run time, where the process finds it
# first (2).
destination(outcome ${module} FALSE)
execute_process(COMMAND ${CHECK} ${module} OUTPUT_VARIABLE verdict RESULT_VARIABLE checked)
string(STRIP "${verdict}" verdict)
message("${verdict}")
if(MODE STREQUAL "shared-library")
  set(want_check 2)
else()
  set(want_check 0)
endif()
if(NOT outcome STREQUAL "reached" OR NOT checked EQUAL want_check OR NOT verdict MATCHES ": carries this routine")
  message(FATAL_ERROR "not run: the division goes to ${outcome}; aeabi-ldiv0-check says ${checked}, not ${want_check}")
endif()

run_reached(${program})
