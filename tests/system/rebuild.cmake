# SPDX-License-Identifier: 0BSD
# Real Debian source packages cross-built for ARCHITECTURE as a distribution
# builds them, in a Debian root of their own (ROOT, a tarball that
# scripts/debian-root.sh made with their build dependencies and sources),
# with this library installed there from its own Debian packages: each once
# as Debian builds it, and once with the library turned on for every link
# as docs/SYSTEM.md says.  Then every ELF file the second build's packages
# ship is audited with their debug files (the -dbgsym packages): each must
# answer 0, but for a C++ shared library, whose divisions are
# libgcc_s.so.1's (2, as documented); and no C shared library may export
# the routine.  Nothing built here is run.
#   cmake -DROOT=<tarball> -DPACKAGES=<folder of this library's .debs> -DSOURCES=<source;...>
#         -DARCHITECTURE=armel -DCHECK=<aeabi-ldiv0-check> -DWORK=<dir> -P rebuild.cmake
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
file(REMOVE_RECURSE ${WORK})
set(root ${WORK}/root)
file(MAKE_DIRECTORY ${root})
run(tar -xf ${ROOT} -C ${root})
file(GLOB debs ${PACKAGES}/libaeabi-ldiv0-1_*_${ARCHITECTURE}.deb ${PACKAGES}/libaeabi-ldiv0-dev_*_${ARCHITECTURE}.deb)
list(LENGTH debs count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "no libaeabi-ldiv0-1 and libaeabi-ldiv0-dev for ${ARCHITECTURE} in ${PACKAGES}")
endif()
file(COPY ${debs} ${here}/rebuild.sh DESTINATION ${root}/build)
list(TRANSFORM debs REPLACE ".*/" "/build/")
run(chroot ${root} dpkg -i ${debs})

foreach(source IN LISTS SOURCES)
  foreach(mode before after)
    # In a clean environment, as a buildd's (none of this test's LDFLAGS).
    execute_process(COMMAND chroot ${root} env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8
                            sh /build/rebuild.sh ${ARCHITECTURE} ${mode} ${source}
                    RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
      file(READ ${root}/build/${mode}/${source}.log log)
      string(LENGTH "${log}" length)
      if(length GREATER 6000)
        math(EXPR from "${length} - 6000")
        string(SUBSTRING "${log}" ${from} -1 log)
      endif()
      message(FATAL_ERROR "${source} (${mode}) did not build (${built}); the end of its log:\n${log}")
    endif()
  endforeach()
endforeach()

# What each build's packages ship, unpacked as a system holds them, and
# what the checker says of each ELF file there.
function(audit mode out)
  file(GLOB built ${root}/build/${mode}/*.deb)
  foreach(deb IN LISTS built)
    run(dpkg-deb -x ${deb} ${WORK}/${mode})
  endforeach()
  execute_process(COMMAND ${CHECK} --elf-only --json --root ${WORK}/${mode} OUTPUT_VARIABLE said)
  string(REGEX MATCHALL "[^\n]+" lines "${said}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
audit(before before)
audit(after after)

set(faults "")
set(counts_before "0;0;0;0")
set(counts_after "0;0;0;0")
set(files 0)
set(added 0)
set(smallest "")
set(largest 0)
foreach(mode before after)
  foreach(line IN LISTS ${mode})
    string(JSON file GET "${line}" file)
    string(JSON status GET "${line}" status)
    string(JSON verdict GET "${line}" verdict)
    list(GET counts_${mode} ${status} n)
    math(EXPR n "${n} + 1")
    list(REMOVE_AT counts_${mode} ${status})
    list(INSERT counts_${mode} ${status} ${n})
    if(mode STREQUAL "before")
      continue()
    endif()
    math(EXPR files "${files} + 1")
    string(REPLACE "${WORK}/after" "" path "${file}")
    execute_process(COMMAND arm-linux-gnueabi-readelf -dW ${file} OUTPUT_VARIABLE dynamic)
    set(cxx FALSE)
    if(dynamic MATCHES "\\[libstdc\\+\\+\\.so\\.6\\]")
      set(cxx TRUE)
    endif()
    # 0; or 2 for a C++ shared library, which keeps its copy to itself.
    if(NOT status EQUAL 0 AND NOT (status EQUAL 2 AND cxx AND dynamic MATCHES "\\(SONAME\\)"
                                   AND verdict MATCHES "keeps it to itself"))
      list(APPEND faults "${path}: ${status}, ${verdict}")
    endif()
    if(dynamic MATCHES "\\(SONAME\\)" AND NOT cxx)
      execute_process(COMMAND arm-linux-gnueabi-readelf --dyn-syms -W ${file} OUTPUT_VARIABLE exported)
      if(exported MATCHES " [0-9]+ +FUNC +[A-Z]+ +DEFAULT +[0-9]+ __aeabi_ldiv0\n")
        list(APPEND faults "${path}: a C shared library that exports __aeabi_ldiv0")
      endif()
    endif()
    if(EXISTS ${WORK}/before${path})
      file(SIZE ${file} after_size)
      file(SIZE ${WORK}/before${path} before_size)
      math(EXPR grew "${after_size} - ${before_size}")
      math(EXPR added "${added} + ${grew}")
      if(smallest STREQUAL "" OR grew LESS smallest)
        set(smallest ${grew})
      endif()
      if(grew GREATER largest)
        set(largest ${grew})
      endif()
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${root})
foreach(mode before after)
  list(JOIN counts_${mode} "/" counts_${mode})
endforeach()
list(JOIN SOURCES ", " sources)
message("figure: system: Debian's ${sources} cross-built for ${ARCHITECTURE}: ${files} ELF files; statuses 0/1/2/3 "
        "${counts_before} as Debian builds them, ${counts_after} with the specs file; "
        "${added} bytes added in all, ${smallest} to ${largest} a file")
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "files that do not take this routine as they should:\n  ${faults}")
endif()
if(files EQUAL 0)
  message(FATAL_ERROR "the packages ship no ELF file to audit")
endif()
