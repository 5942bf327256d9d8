# SPDX-License-Identifier: 0BSD
# Run by CPack after it built its packages.  Every package, .deb and
# tarball, gets the modes Debian's tools give (folders and programs 0755,
# other files 0644, whatever the builder's umask) and root as owner.  Each
# .deb is finished as Debian's own tools (debhelper, dh_*) would have, by
# unpacking it with dpkg-deb and building it again:
#   - "Multi-Arch: same", which CPack cannot write, and each package's own
#     synopsis (CPack gives every package of a project the same one);
#   - /usr/share/doc/<package>/copyright (machine-readable, with the licence)
#     and changelog.gz, in place of the licence file;
#   - manual pages compressed with gzip -9n;
#   - a lintian override for libaeabi_ldiv0.a, a linker script that lintian
#     would read as an ar archive;
#   - the routine's object stripped of debug information and of the
#     .comment and .note sections (what dh_strip does to an archive), the
#     shared object of all it does not need to run, which also takes the
#     build path out;
#   - for the shared object, the shlibs and symbols files that let other
#     packages depend on it, and the trigger that runs ldconfig;
#   - the .pc file with the package's own prefix, so that its paths are
#     canonical (/usr/include, not .../pkgconfig/../../../include);
#   - md5sums and Installed-Size for the files as they now are;
#   - with SOURCE_DATE_EPOCH set, that date on every file, so that two builds
#     of the same source, wherever they ran, give the same bytes.
# The tarball is packed again, its members in name order, with those modes,
# owner 0 and, with SOURCE_DATE_EPOCH set, that date.
cmake_minimum_required(VERSION 3.19)

# Modes as Debian's tools set them: folders and what lies in a bin/ folder
# 0755, everything else 0644 (shared objects too); links as they are.
function(normalise_modes tree)
  execute_process(COMMAND find ${tree} -type d -exec chmod 0755 {} + COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND find ${tree} -type f -exec chmod 0644 {} + COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE programs LIST_DIRECTORIES false ${tree}/*/bin/*)
  foreach(program IN LISTS programs)
    if(NOT IS_SYMLINK ${program})
      file(CHMOD ${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                        WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endfunction()

function(date_files tree)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find ${tree} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endfunction()

# The licence as a DEP-5 copyright file: the text indented by one space,
# each empty line a lone ".".
function(write_copyright out)
  file(STRINGS ${CPACK_AEABI_LDIV0_LICENSE} lines)
  set(text "")
  set(copyright "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^Copyright \\(C\\) (.*)$")
      set(copyright "${CMAKE_MATCH_1}")
    endif()
    if(line STREQUAL "")
      string(APPEND text " .\n")
    else()
      string(APPEND text " ${line}\n")
    endif()
  endforeach()
  file(WRITE ${out} "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}

Files: *
Copyright: ${copyright}
License: 0BSD
${text}")
endfunction()

function(gzip_file file)
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.tar\\.gz$")
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    file(MAKE_DIRECTORY ${tree})
    execute_process(COMMAND tar -xzf ${package} -C ${tree} COMMAND_ERROR_IS_FATAL ANY)
    normalise_modes(${tree})
    date_files(${tree})
    execute_process(COMMAND tar --sort=name --owner=0 --group=0 --numeric-owner -cf - .
                    COMMAND gzip -9n
                    WORKING_DIRECTORY ${tree} OUTPUT_FILE ${package} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
    continue()
  elseif(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb -R ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX MATCH "Package: ([^\n]*)" name "${control}")
  set(name ${CMAKE_MATCH_1})
  string(REGEX MATCH "Version: ([^\n]*)" version "${control}")
  set(version ${CMAKE_MATCH_1})

  # The licence is in copyright; the project's doc folder held nothing else.
  file(REMOVE_RECURSE ${tree}/usr/${CPACK_AEABI_LDIV0_DOCDIR})
  set(doc ${tree}/usr/share/doc/${name})
  file(MAKE_DIRECTORY ${doc})
  write_copyright(${doc}/copyright)
  string(REGEX REPLACE "_" "-" source "${CPACK_PACKAGE_NAME}")
  file(WRITE ${doc}/changelog "\
${source} (${version}) unstable; urgency=medium

  * Release ${version}.

 -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${CPACK_AEABI_LDIV0_RELEASE_DATE}
")
  gzip_file(${doc}/changelog)

  # libaeabi_ldiv0.a is a linker script, as libc.so is, which lintian's ar
  # cannot read: said once, with the reason, where lintian looks, in the
  # same words for every architecture (Multi-Arch: same packages share the
  # file).
  file(GLOB_RECURSE scripts RELATIVE ${tree} ${tree}/usr/lib/*libaeabi_ldiv0.a)
  if(scripts)
    set(overrides "")
    foreach(script IN LISTS scripts)
      string(REGEX REPLACE "^usr/lib/[^/]+/" "usr/lib/*/" script "${script}")
      string(APPEND overrides "\
# ${script} is a GNU ld script, not an ar archive (as libc.so is not a shared
# object): it links the routine's object, which an archive's member would not
# be, since the toolchain's run-time library defines __aeabi_ldiv0 too.
${name}: unpack-message-for-deb-data ar failed for ${script}
")
    endforeach()
    file(MAKE_DIRECTORY ${tree}/usr/share/lintian/overrides)
    file(WRITE ${tree}/usr/share/lintian/overrides/${name} "${overrides}")
  endif()

  file(GLOB_RECURSE pages ${tree}/usr/share/man/*)
  foreach(page IN LISTS pages)
    if(NOT page MATCHES "\\.gz$")
      gzip_file(${page})
    endif()
  endforeach()

  # (libaeabi_ldiv0.a is the linker script: the object is what is stripped.)
  file(GLOB_RECURSE link_objects ${tree}/usr/lib/*.o)
  foreach(object IN LISTS link_objects)
    execute_process(COMMAND ${CPACK_AEABI_LDIV0_STRIP} --strip-debug --remove-section=.comment
                            --remove-section=.note ${object}
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()

  file(GLOB_RECURSE objects ${tree}/usr/lib/*.so.*)
  foreach(object IN LISTS objects)
    if(IS_SYMLINK ${object})
      continue()
    endif()
    execute_process(COMMAND ${CPACK_AEABI_LDIV0_STRIP} --strip-unneeded --remove-section=.comment
                            --remove-section=.note ${object}
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(GLOB_RECURSE sonames ${tree}/usr/lib/*.so.[0-9])
  foreach(soname IN LISTS sonames)
    get_filename_component(soname ${soname} NAME)
    string(REGEX REPLACE "\\.so\\.([0-9]+)$" " \\1" shlib "${soname}")
    file(WRITE ${tree}/DEBIAN/shlibs "${shlib} ${name} (>= ${version})\n")
    file(WRITE ${tree}/DEBIAN/symbols "${soname} ${name} #MINVER#\n"
                                      "* Build-Depends-Package: libaeabi-ldiv0-dev\n"
                                      " __aeabi_ldiv0@Base ${version}\n")
    file(WRITE ${tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
  endforeach()

  file(GLOB_RECURSE pc_files ${tree}/usr/lib/*.pc)
  foreach(pc IN LISTS pc_files)
    file(READ ${pc} text)
    string(REGEX REPLACE "\nprefix=[^\n]*" "\nprefix=/usr" text "\n${text}")
    string(SUBSTRING "${text}" 1 -1 text)
    file(WRITE ${pc} "${text}")
  endforeach()

  # md5sums and Installed-Size (KiB, as dpkg-gencontrol counts) anew.
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  list(SORT files)
  set(sums "")
  set(kib 0)
  foreach(file IN LISTS files)
    if(IS_SYMLINK ${tree}/${file})
      continue()
    endif()
    file(MD5 ${tree}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
    file(SIZE ${tree}/${file} bytes)
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
  if(NOT control MATCHES "\nMulti-Arch:")
    string(REGEX REPLACE "(Architecture: [^\n]*\n)" "\\1Multi-Arch: same\n" control "${control}")
  endif()
  if(DEFINED CPACK_AEABI_LDIV0_SYNOPSIS_${name})
    string(REGEX REPLACE "\nDescription: [^\n]*" "\nDescription: ${CPACK_AEABI_LDIV0_SYNOPSIS_${name}}"
           control "${control}")
  endif()
  file(WRITE ${tree}/DEBIAN/control "${control}")

  normalise_modes(${tree})
  date_files(${tree})
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
