# SPDX-License-Identifier: 0BSD
# The library as other people's builds take it.  Run by CTest, a STEP each:
#   man        -DGROFF=<groff> -DPAGE=<man page>: renders without a warning
#   subproject -DSOURCE=<tree> -DWORK=<dir> -DTOOLCHAIN=<file> -DEMULATOR=<cmd>:
#              a downstream project add_subdirectory()s a copy of the tree
#   library    -DSOURCE -DWORK -DTOOLCHAIN -DPREFIX [-DOPTIONS=<a;b>] [-DMAINTAINER=<who>]:
#              a build of the library alone, configured with OPTIONS, installed
#              in PREFIX
#   components -DSOURCE -DWORK -DTOOLCHAIN: each install component alone (a
#              build for ARM, which has the shared object)
#   reproducible -DSOURCE -DWORK -DTOOLCHAIN -DMAINTAINER: copies of the tree
#              at several paths, built under umask 022, 002 and 077 and as
#              another user, give the same .debs and tarball, byte for byte,
#              with Debian's modes and root as owner
#   recipes    -DSOURCE -DVERSION: dist/'s recipes match the tree
#   checker-alone -DSOURCE -DVERSION -DWORK -DFILE=<an ARM file carrying the routine>:
#              the recipes' build-machine builds install the checker alone
#   debian-source -DSOURCE -DWORK -DARCHITECTURE -DMAINTAINER: dist/debian built
#              with dpkg-buildpackage for ARCHITECTURE, in WORK/packages
#   dist       -DSOURCE -DWORK: scripts/dist.sh in fresh clones: the same tarball,
#              which the recipes at the release's tag name, and the clone unchanged
#   cmake4     -DSOURCE -DWORK -DCMAKE4=<cmake 4> [-DTOOLCHAIN]: the library,
#              and without a toolchain the whole suite, with CMake 4
#   yocto      -DSOURCE -DWORK -DCXX=<compiler> -DCXXFLAGS -DLDFLAGS -DTARGET_ROOT=<dir>:
#              configured the way Yocto's and Buildroot's toolchain files do
#              it, built, and staged with DESTDIR in WORK/stage
#   deb        -DBUILD=<a `library` build> -DWORK -DARCHITECTURE=<armel...> -DLIBDIR=<libdir>
#              -DMAINTAINER -DREADELF: the .deb and the tarball, checked and
#              unpacked in WORK/deb, WORK/tgz
#   lintian    -DLINTIAN=<lintian> -DPACKAGES=<the deb step's WORK/packages>: lintian --pedantic finds nothing
#   dpkg       -DPACKAGES -DWORK -DARCHITECTURE -DLIBDIR -DTOOLCHAIN -DEMULATOR -DCONSUME=<consumers'
#              run.cmake>: installed with dpkg, found with the toolchain file alone
#   demo       -DSOURCE -DWORK: scripts/demo.sh, as the README gives it, in a copy of
#              the tree
#   meson      -DMESON=<meson> -DPREFIX=<install tree> -DWORK -DCXX -DCXXFLAGS -DLDFLAGS -DAR -DEMULATOR
#              -DPROGRAM=<consumer program>: a meson project finds it both ways
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/steps.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})

# `text` must match `pattern`, or the step fails saying `what`.
function(expect text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}")
  endif()
endfunction()

# What the Buildroot package sets `variable` to (make's lines joined).
function(buildroot_options out variable)
  file(READ ${SOURCE}/dist/buildroot/aeabi-ldiv0/aeabi-ldiv0.mk mk)
  if(NOT mk MATCHES "\n${variable} = (([^\n]*\\\\\n)*[^\n]*)")
    message(FATAL_ERROR "the Buildroot package sets no ${variable}")
  endif()
  string(REPLACE "\\\n" " " options "${CMAKE_MATCH_1}")
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

# The same date for every package built here, as a reproducible build sets it.
set(ENV{SOURCE_DATE_EPOCH} 1766534400)

if(STEP STREQUAL "package-source")
  # CPack's source package of a tree that has been built in: one tarball of
  # the source alone.
  file(REMOVE_RECURSE ${WORK})
  file(COPY ${SOURCE}/ DESTINATION ${WORK}/src PATTERN .git EXCLUDE PATTERN build EXCLUDE)
  file(MAKE_DIRECTORY ${WORK}/src/build/armel)
  file(WRITE ${WORK}/src/build/armel/CMakeCache.txt "# a build of someone's\n")
  run(${CMAKE_COMMAND} -S ${WORK}/src -B ${WORK}/src/build/packages -DCMAKE_BUILD_TYPE=Release)
  run(${CMAKE_COMMAND} --build ${WORK}/src/build/packages --target package_source)
  file(GLOB tarballs ${WORK}/src/build/packages/*.tar*)
  list(LENGTH tarballs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "package_source made ${count} files, not one tarball: ${tarballs}")
  endif()
  execute_process(COMMAND tar -tzf ${tarballs} OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
  if(entries MATCHES "(^|\n)[^\n]*/build/" OR NOT entries MATCHES "/aeabi/__aeabi_ldiv0\\.cpp\n")
    message(FATAL_ERROR "the source tarball holds a build folder, or not the source:\n${entries}")
  endif()
  message("figure: package_source: one tarball, the source alone")
  return()
endif()

if(STEP STREQUAL "versions")
  # Every place that states the version or the release date says what
  # project(VERSION) and cmake/packaging.cmake say.
  file(READ ${SOURCE}/cmake/packaging.cmake packaging)
  if(NOT packaging MATCHES "set\\(CPACK_AEABI_LDIV0_RELEASE_DATE \"[A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "no release date in cmake/packaging.cmake")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1")
  if(month LESS 10)
    set(month 0${month})
  endif()
  string(REGEX MATCH "CPACK_AEABI_LDIV0_RELEASE_DATE \"([^\"]+)\"" _ "${packaging}")
  set(released "${CMAKE_MATCH_1}")
  set(date ${year}-${month}-${day})
  string(REPLACE "." "\\." version "${VERSION}")
  set(faults "")
  # The Debian changelog's newest entry: this version, dated the release.
  file(STRINGS ${SOURCE}/dist/debian/changelog changelog LIMIT_COUNT 5)
  list(GET changelog 0 head)
  if(NOT head MATCHES "^aeabi-ldiv0 \\(${version}-[0-9]+\\) ")
    list(APPEND faults "dist/debian/changelog's newest entry is not ${VERSION}: ${head}")
  endif()
  file(READ ${SOURCE}/dist/debian/changelog text)
  string(REGEX MATCH "\n -- [^\n]*>  ([^\n]+)\n" _ "${text}")
  if(NOT CMAKE_MATCH_1 STREQUAL released)
    list(APPEND faults "dist/debian/changelog's newest entry is dated ${CMAKE_MATCH_1}, not ${released}")
  endif()
  # The man pages: the release and its date in .TH, and every release they name.
  foreach(page man/__aeabi_ldiv0.3 man/aeabi-ldiv0-check.1)
    file(READ ${SOURCE}/${page} text)
    if(NOT text MATCHES "\n\\.TH [^ ]+ [0-9] ${date} \"aeabi_ldiv0 ${version}\"")
      list(APPEND faults "${page}'s .TH is not ${date}, aeabi_ldiv0 ${VERSION}")
    endif()
    string(REGEX MATCHALL "aeabi_ldiv0 [0-9]+\\.[0-9]+\\.[0-9]+" named "${text}")
    list(REMOVE_DUPLICATES named)
    list(REMOVE_ITEM named "aeabi_ldiv0 ${VERSION}")
    if(named)
      list(APPEND faults "${page} names ${named}")
    endif()
  endforeach()
  # The docs' examples of what a release and its packages are called.
  file(READ ${SOURCE}/docs/PACKAGING.md text)
  string(REGEX MATCHALL "(aeabi[-_]ldiv0[-_]|ldiv0-(dev|1)_|Release |tag -a v|aeabi_ldiv0 |release\\.sh )[0-9]+\\.[0-9]+\\.[0-9]+" named "${text}")
  foreach(name IN LISTS named)
    if(NOT name MATCHES "${version}$")
      list(APPEND faults "docs/PACKAGING.md names ${name}")
    endif()
  endforeach()
  # What a build past it says, and the release command with its date.
  string(REGEX MATCHALL "[0-9]+\\.[0-9]+\\.[0-9]+\\+git|release\\.sh [0-9.]+ [0-9-]+" named "${text}")
  list(REMOVE_DUPLICATES named)
  list(REMOVE_ITEM named "${VERSION}+git" "release.sh ${VERSION} ${date}")
  if(named)
    list(APPEND faults "docs/PACKAGING.md names ${named}")
  endif()
  # CHANGELOG.md's newest section: the release's, in the release; past it,
  # "Unreleased" (what the next release brings), then the release's.
  file(STRINGS ${SOURCE}/CHANGELOG.md headings REGEX "^## ")
  file(READ ${SOURCE}/CMakeLists.txt top)
  set(want_headings "## ${VERSION}")
  if(top MATCHES "\nset\\(AEABI_LDIV0_RELEASED FALSE\\)")
    set(want_headings "## Unreleased;## ${VERSION}")
  endif()
  list(LENGTH want_headings count)
  list(SUBLIST headings 0 ${count} newest)
  if(NOT newest STREQUAL want_headings)
    list(APPEND faults "CHANGELOG.md's newest headings are ${newest}, not ${want_headings}")
  endif()
  if(faults)
    string(REPLACE ";" "\n  " faults "${faults}")
    message(FATAL_ERROR "not all of the tree says ${VERSION} of ${released}:\n  ${faults}")
  endif()
  message("figure: versions: the Debian changelog, the man pages, the docs' examples and CHANGELOG.md's "
          "headings say ${VERSION} of ${date}")
  return()
endif()

if(STEP STREQUAL "release")
  # scripts/release.sh in a fresh clone: it refuses a tree with something
  # uncommitted; then the next patch release is one commit after which the
  # whole tree says the new version, the clone is clean, and scripts/dist.sh
  # finds the release by its subject and the recipes' hash in it.
  file(REMOVE_RECURSE ${WORK})
  set(clone ${WORK}/clone)
  run(git clone --quiet ${SOURCE} ${clone})
  run(git -C ${clone} config user.name "Release Tester")
  run(git -C ${clone} config user.email tester@example.org)
  file(APPEND ${clone}/README.md "\nuncommitted\n")
  execute_process(COMMAND bash scripts/release.sh 9.9.9 WORKING_DIRECTORY ${clone} RESULT_VARIABLE refused
                  OUTPUT_QUIET ERROR_VARIABLE said)
  if(refused EQUAL 0 OR NOT said MATCHES "uncommitted")
    message(FATAL_ERROR "release.sh did not refuse an uncommitted tree (${refused}): ${said}")
  endif()
  run(git -C ${clone} checkout -- README.md)
  string(REGEX MATCH "^([0-9]+\\.[0-9]+)\\.([0-9]+)$" _ "${VERSION}")
  math(EXPR patch "${CMAKE_MATCH_2} + 1")
  set(next ${CMAKE_MATCH_1}.${patch})
  # Nor a CHANGELOG.md that says nothing of the release.
  file(READ ${clone}/CHANGELOG.md changes)
  string(REPLACE "\n## Unreleased\n" "\n## Someday\n" unsaid "${changes}")
  file(WRITE ${clone}/CHANGELOG.md "${unsaid}")
  run(git -C ${clone} commit -q -a -m "No Unreleased section")
  execute_process(COMMAND bash scripts/release.sh ${next} WORKING_DIRECTORY ${clone} RESULT_VARIABLE refused
                  OUTPUT_QUIET ERROR_VARIABLE said)
  if(refused EQUAL 0 OR NOT said MATCHES "no \"## Unreleased\" section")
    message(FATAL_ERROR "release.sh did not refuse a CHANGELOG.md with no section for the release (${refused}): ${said}")
  endif()
  run(git -C ${clone} reset -q --hard HEAD~1)
  # Then the release as docs/PACKAGING.md gives it, line by line, for the
  # next patch release.
  file(READ ${SOURCE}/docs/PACKAGING.md text)
  string(REGEX MATCH "\n```sh\n(scripts/release\\.sh [^`]*)```" _ "${text}")
  string(REGEX MATCHALL "[^\n]+" steps "${CMAKE_MATCH_1}")
  list(LENGTH steps count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "docs/PACKAGING.md's release has ${count} lines, not release.sh, the tag and dist.sh: ${steps}")
  endif()
  string(REPLACE "." "\\." version "${VERSION}")
  execute_process(COMMAND git -C ${clone} rev-list --count HEAD OUTPUT_VARIABLE before)
  foreach(step IN LISTS steps)
    string(REGEX REPLACE " +#.*" "" step "${step}")
    string(REGEX REPLACE "${version}" "${next}" step "${step}")
    string(REGEX REPLACE "release\\.sh ${next} [0-9-]+" "release.sh ${next} 2031-01-02" step "${step}")
    if(step MATCHES "^scripts/dist\\.sh")
      break()  # (after the checks below)
    endif()
    execute_process(COMMAND sh -c "${step}" WORKING_DIRECTORY ${clone} COMMAND_ECHO STDERR COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  execute_process(COMMAND git -C ${clone} rev-list --count HEAD OUTPUT_VARIABLE after)
  execute_process(COMMAND git -C ${clone} log -n 1 --format=%s OUTPUT_VARIABLE subject OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND git -C ${clone} status --porcelain OUTPUT_VARIABLE changed)
  math(EXPR made "${after} - ${before}")
  execute_process(COMMAND git -C ${clone} log -n 1 --skip 1 --format=%s OUTPUT_VARIABLE released
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT made EQUAL 2 OR NOT released STREQUAL "Release ${next}" OR NOT subject MATCHES "^Past ${next}:"
     OR NOT changed STREQUAL "")
    message(FATAL_ERROR "release.sh made ${made} commits (\"${released}\", \"${subject}\"), leaving: ${changed}")
  endif()
  # The release itself is the release; the tree after it is past it.
  execute_process(COMMAND git -C ${clone} show HEAD~1:CMakeLists.txt OUTPUT_VARIABLE at_release)
  file(READ ${clone}/CMakeLists.txt after_release)
  if(NOT at_release MATCHES "\nset\\(AEABI_LDIV0_RELEASED TRUE\\)" OR NOT after_release MATCHES "\nset\\(AEABI_LDIV0_RELEASED FALSE\\)")
    message(FATAL_ERROR "the release commit is not the release, or the tree after it is not past it")
  endif()
  if(NOT EXISTS ${clone}/dist/yocto/recipes-devtools/aeabi-ldiv0/aeabi-ldiv0_${next}.bb OR EXISTS ${clone}/dist/yocto/recipes-devtools/aeabi-ldiv0/aeabi-ldiv0_${VERSION}.bb)
    message(FATAL_ERROR "the Yocto recipe was not renamed to ${next}")
  endif()
  run(${CMAKE_COMMAND} -DSTEP=versions -DSOURCE=${clone} -DVERSION=${next} -P ${CMAKE_CURRENT_LIST_FILE})
  run(${CMAKE_COMMAND} -DSTEP=recipes -DSOURCE=${clone} -DVERSION=${next} -P ${CMAKE_CURRENT_LIST_FILE})
  # The docs' last line: dist.sh finds the release by the tag they made.
  execute_process(COMMAND bash scripts/dist.sh WORKING_DIRECTORY ${clone} RESULT_VARIABLE made
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("${said}")
  if(NOT made EQUAL 0 OR said MATCHES "no tag")
    message(FATAL_ERROR "scripts/dist.sh after the docs' steps (${made}), by the tag v${next}: ${said}")
  endif()
  message("figure: release.sh ${next}: the docs' steps in a clone: the release as one commit, the whole tree says "
          "it, dist.sh finds it by the tag; the tree past it after, with a new Unreleased section")
  return()
endif()

if(STEP STREQUAL "toolchain-copy")
  # The README's way to another cross compiler: the toolchain files copied
  # and the names changed.  Here the "other" toolchain is Debian's under
  # another prefix, on PATH ahead of everything: the build must find its
  # binutils by that prefix, and need nothing else of the machine's.
  file(REMOVE_RECURSE ${WORK})
  set(prefix armv4-mine-linux-gnueabi)
  file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/toolchains)
  foreach(tool gcc g++ ar ranlib nm objdump readelf strip)
    file(CREATE_LINK /usr/bin/arm-linux-gnueabi-${tool} ${WORK}/bin/${prefix}-${tool} SYMBOLIC)
  endforeach()
  foreach(file arm-linux-gnueabi.cmake debian-cross.cmake)
    file(READ ${SOURCE}/cmake/toolchains/${file} text)
    string(REPLACE "set(gnu_prefix arm-linux-gnueabi)" "set(gnu_prefix ${prefix})" text "${text}")
    file(WRITE ${WORK}/toolchains/${file} "${text}")
  endforeach()
  set(ENV{PATH} "${WORK}/bin:$ENV{PATH}")
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DCMAKE_TOOLCHAIN_FILE=${WORK}/toolchains/arm-linux-gnueabi.cmake
      -DCMAKE_BUILD_TYPE=Release)
  file(STRINGS ${WORK}/build/CMakeCache.txt tools REGEX "^CMAKE_(STRIP|READELF|AR|NM):")
  foreach(tool IN LISTS tools)
    if(NOT tool MATCHES "=${WORK}/bin/${prefix}-")
      message(FATAL_ERROR "the copied toolchain file took another toolchain's binutils: ${tool}")
    endif()
  endforeach()
  run(${CMAKE_COMMAND} --build ${WORK}/build)
  run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/prefix --strip)
  execute_process(COMMAND ${WORK}/bin/${prefix}-readelf -h ${WORK}/prefix/lib/aeabi_ldiv0/__aeabi_ldiv0.o
                  OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
  expect("${header}" "Machine: +ARM\n" "the copied toolchain built no ARM object")
  message("figure: a copy of the toolchain files for another prefix (${prefix}) builds, finds its own binutils, "
          "and installs stripped")
  return()
endif()

if(STEP STREQUAL "recipes")
  file(MD5 ${SOURCE}/LICENSE md5)
  file(SHA256 ${SOURCE}/LICENSE sha256)
  set(recipe ${SOURCE}/dist/yocto/recipes-devtools/aeabi-ldiv0/aeabi-ldiv0_${VERSION}.bb)
  if(NOT EXISTS ${recipe})
    message(FATAL_ERROR "no Yocto recipe for ${VERSION}: ${recipe}")
  endif()
  file(READ ${recipe} bb)
  expect("${bb}" "LIC_FILES_CHKSUM = \"file://LICENSE;md5=${md5}\"" "the Yocto recipe's LIC_FILES_CHKSUM is not LICENSE's md5 (${md5})")
  expect("${bb}" "\nCOMPATIBLE_HOST = \"arm-" "the Yocto recipe's COMPATIBLE_HOST is not little-endian ARM alone")
  # OE-core from whinlatter on refuses an S under WORKDIR; BP serves every
  # release.
  if(bb MATCHES "\n *S *[?:]?= *\"\\\$\\{WORKDIR\\}")
    message(FATAL_ERROR "the Yocto recipe sets S under WORKDIR, which OE-core refuses since whinlatter")
  endif()
  expect("${bb}" "\nBP = \"aeabi_ldiv0-\\\$\\{PV\\}\"" "the Yocto recipe does not name the tarball's folder by BP")
  # What the CMake package names is in the package that holds the package.
  expect("${bb}" "\nFILES:\\\$\\{PN\\}-dev \\+= \"[^\"]*libaeabi_ldiv0\\.a" "the Yocto recipe leaves libaeabi_ldiv0.a to -staticdev")
  # dist/yocto is a layer, as yocto-check-layer reads one: its layer.conf
  # names the collection, what it depends on and the releases it serves, and
  # its README (a maintainer, where patches go, an address) and SECURITY.md
  # (how to report, an address) are there.
  set(layer ${SOURCE}/dist/yocto)
  file(READ ${layer}/conf/layer.conf conf)
  foreach(line "BBFILE_COLLECTIONS \\+= \"aeabi-ldiv0\"" "BBFILE_PATTERN_aeabi-ldiv0 = " "LAYERDEPENDS_aeabi-ldiv0 = \"core\""
               "LAYERSERIES_COMPAT_aeabi-ldiv0 = \"[a-z ]+\"" "BBFILES \\+= \"\\$\\{LAYERDIR\\}/recipes-")
    expect("${conf}" "\n${line}" "the layer's conf/layer.conf has no ${line}")
  endforeach()
  file(READ ${layer}/README readme)
  string(TOLOWER "${readme}" readme)
  file(READ ${layer}/SECURITY.md security)
  string(TOLOWER "${security}" security)
  foreach(word maintainer patch "[^@ ]+@[^@ ]+")
    expect("${readme}" "${word}" "the layer's README does not say ${word}")
  endforeach()
  foreach(word security report "[^@ ]+@[^@ ]+")
    expect("${security}" "${word}" "the layer's SECURITY.md does not say ${word}")
  endforeach()
  set(br ${SOURCE}/dist/buildroot/aeabi-ldiv0)
  file(READ ${br}/aeabi-ldiv0.hash hashes)
  expect("${hashes}" "sha256  ${sha256}  LICENSE\n" "the Buildroot .hash has not LICENSE's sha256 (${sha256})")
  file(READ ${br}/aeabi-ldiv0.mk mk)
  expect("${mk}" "\nAEABI_LDIV0_VERSION = ${VERSION}\n" "the Buildroot package is not for ${VERSION}")
  file(READ ${br}/Config.in config)
  expect("${config}" "depends on BR2_INSTALL_LIBSTDCPP" "the Buildroot package does not ask for C++")
  expect("${config}" "depends on BR2_TOOLCHAIN_GCC_AT_LEAST_7" "the Buildroot package does not ask for a C++17 compiler")
  expect("${config}" "\n\n\t  https?://[^\n]+\n\ncomment" "the Buildroot help does not end with the upstream URL after a blank line")
  expect("${mk}" "-DAEABI_LDIV0_PKGCONFIG_RELOCATABLE=OFF" "the Buildroot package's .pc would find its prefix from its place")
  # The checker for the build machine: Yocto's -native, Buildroot's host
  # package (what they build, the checker-alone step builds); on a Yocto
  # target, Perl and each module the checker uses.
  expect("${bb}" "\nBBCLASSEXTEND = \"[^\"]*native" "the Yocto recipe has no -native for the checker")
  expect("${bb}" "\nCOMPATIBLE_HOST:class-native = \".\\*\"" "the Yocto recipe's -native is for ARM build machines alone")
  string(REGEX MATCH "\nRDEPENDS:\\$\\{PN\\}-dev:append:class-target = \"([^\"]*)\"" _ "${bb}")
  set(rdepends " ${CMAKE_MATCH_1} ")
  file(STRINGS ${SOURCE}/tools/aeabi-ldiv0-check uses REGEX "^use [A-Za-z:]+")
  set(needs perl)
  foreach(use IN LISTS uses)
    string(REGEX REPLACE "^use ([A-Za-z:]+).*" "\\1" module "${use}")
    string(TOLOWER "perl-module-${module}" package)
    string(REPLACE "::" "-" package "${package}")
    list(APPEND needs ${package})
  endforeach()
  # %! loads Errno by itself.
  file(STRINGS ${SOURCE}/tools/aeabi-ldiv0-check errno REGEX "\\$!\\{|%!")
  if(errno)
    list(APPEND needs perl-module-errno)
  endif()
  foreach(package IN LISTS needs)
    if(NOT rdepends MATCHES " ${package} ")
      message(FATAL_ERROR "the Yocto recipe's -dev, which holds the checker, does not RDEPEND on ${package}")
    endif()
  endforeach()
  file(READ ${br}/Config.in.host host_config)
  expect("${host_config}" "^config BR2_PACKAGE_HOST_AEABI_LDIV0\n\tbool \"host aeabi-ldiv0\"\n" "the Buildroot host package has no option")
  expect("${host_config}" "\n\n\t  https?://[^\n]+\n$" "the Buildroot host package's help does not end with the upstream URL")
  expect("${mk}" "\n\\$\\(eval \\$\\(host-cmake-package\\)\\)\n" "the Buildroot package makes no host package")
  expect("${mk}" "\nAEABI_LDIV0_CONF_OPTS = [^\n]*(\\\\\n[^\n]*)*-DAEABI_LDIV0_CHECKER=OFF"
         "the Buildroot package puts the checker in staging, not in the host package")
  message("figure: recipes: LICENSE md5 ${md5} and sha256 ${sha256} as dist/ says; version ${VERSION}; "
          "the checker's needs on a Yocto target: ${needs}")
  return()
endif()

if(STEP STREQUAL "dist")
  # scripts/dist.sh in fresh clones, at two paths and under two umasks: the
  # same tarball, which the recipes committed at the release's tag name, and
  # no file of the clone changed.
  file(REMOVE_RECURSE ${WORK})
  set(sums "")
  foreach(each "a;022" "b/deeper;077")
    list(GET each 0 where)
    list(GET each 1 mask)
    set(clone ${WORK}/${where})
    run(git clone --quiet ${SOURCE} ${clone})
    execute_process(COMMAND sh -c "umask ${mask} && bash scripts/dist.sh" WORKING_DIRECTORY ${clone}
                    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    message("${said}")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "scripts/dist.sh failed (${status})")
    endif()
    execute_process(COMMAND git status --porcelain WORKING_DIRECTORY ${clone} OUTPUT_VARIABLE changed)
    if(NOT changed STREQUAL "")
      message(FATAL_ERROR "scripts/dist.sh changed the clone:\n${changed}")
    endif()
    file(GLOB tarball ${clone}/build/dist/*.tar.gz)
    file(SHA256 ${tarball} sum)
    list(APPEND sums ${sum})
  endforeach()
  list(REMOVE_DUPLICATES sums)
  list(LENGTH sums kinds)
  if(NOT kinds EQUAL 1)
    message(FATAL_ERROR "two clones made two tarballs: ${sums}")
  endif()
  execute_process(COMMAND tar -tvzf ${tarball} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  if(listing MATCHES "/dist/" OR NOT listing MATCHES " 0/0 ")
    message(FATAL_ERROR "the tarball holds dist/, or members not owned by 0:\n${listing}")
  endif()
  message("figure: release tarball: sha256 ${sums}, the same from two clones; the recipes name it")
  return()
endif()

if(STEP STREQUAL "man")
  execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE} RESULT_VARIABLE status
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "groff -man -ww -z ${PAGE} (${status}):\n${said}")
  endif()
  message("figure: man page ${PAGE}: no warnings from groff -man -ww")
  return()
endif()

if(STEP STREQUAL "lintian")
  file(GLOB debs ${PACKAGES}/*.deb)
  execute_process(COMMAND ${LINTIAN} --pedantic --display-info --allow-root ${debs}
                  OUTPUT_VARIABLE said ERROR_VARIABLE errors RESULT_VARIABLE status)
  message("${said}${errors}")
  if(NOT status EQUAL 0 OR said MATCHES "(^|\n)[EWIPX]: ")
    message(FATAL_ERROR "lintian --pedantic has something to say of ${debs} (${status})")
  endif()
  string(REGEX REPLACE "[^;]*/" "" names "${debs}")
  message("figure: lintian --pedantic --display-info: nothing to say of ${names}")
  return()
endif()

if(STEP STREQUAL "machine")
  # What the machine's package manager keeps, as it was before the tests
  # that run dpkg (MODE before) and after them (MODE after): they work in
  # roots of their own, and must leave these as they were, the logs too.
  set(kept /var/lib/dpkg/status /var/lib/dpkg/arch /var/log/dpkg.log /var/log/apt/history.log
           /var/log/apt/term.log /etc/ld.so.cache)
  set(state "")
  foreach(file IN LISTS kept)
    if(EXISTS ${file})
      file(SHA256 ${file} sum)
      string(APPEND state "${file} ${sum}\n")
    else()
      string(APPEND state "${file} none\n")
    endif()
  endforeach()
  if(MODE STREQUAL "before")
    file(WRITE ${WORK}/before "${state}")
    message("the machine's package state, before: ${state}")
    return()
  endif()
  file(READ ${WORK}/before before)
  if(NOT state STREQUAL before)
    message(FATAL_ERROR "the tests that run dpkg changed the machine's own files:\nbefore:\n${before}after:\n${state}")
  endif()
  list(JOIN kept ", " kept)
  message("figure: packaging: the machine's ${kept} as they were before the tests that run dpkg")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")

if(STEP STREQUAL "subproject")
  # A copy, as FetchContent or a vendored tree would have it, and no
  # GoogleTest where we would look for it.
  file(COPY ${SOURCE}/ DESTINATION ${WORK}/src
       PATTERN .git EXCLUDE PATTERN build EXCLUDE)
  run(${CMAKE_COMMAND} -S ${here}/subproject -B ${WORK}/build
      -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
      -DAEABI_LDIV0_SOURCE=${WORK}/src -DCONSUMER_PROGRAM=${SOURCE}/tests/consumers/program.cpp
      -DAEABI_LDIV0_GOOGLETEST_DIR=${WORK}/no-googletest)
  run_and_keep(built ${CMAKE_COMMAND} --build ${WORK}/build --verbose)
  require_ours(${WORK}/build/consumer)
  file(GLOB_RECURSE ours ${WORK}/build/aeabi_ldiv0_tests ${WORK}/build/*/aeabi_ldiv0_tests
       ${WORK}/build/*/demo ${WORK}/build/*/no_heap)
  if(ours)
    message(FATAL_ERROR "the downstream build built our own programs: ${ours}")
  endif()
  run_and_keep(listed ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/build -N)
  expect("${listed}" "Total Tests: 1\n" "the downstream ctest lists more than its own test")
  expect("${listed}" "downstream\\.consumer" "the downstream ctest lacks its own test")
  run(${emulator} ${WORK}/build/consumer)
  return()
endif()

# A build of the library alone from `source` in `build`, with the options
# given after the two.
function(build_library source build)
  set(who "")
  if(DEFINED MAINTAINER)
    set(who "-DAEABI_LDIV0_DEB_MAINTAINER=${MAINTAINER}")
  endif()
  run(${CMAKE_COMMAND} -S ${source} -B ${build} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
      -DCMAKE_BUILD_TYPE=Release ${who} ${ARGN})
  run(${CMAKE_COMMAND} --build ${build})
endfunction()

# A copy of the tree, as a release tarball or a vendored copy has it.
function(copy_tree to)
  file(COPY ${SOURCE}/ DESTINATION ${to} PATTERN .git EXCLUDE PATTERN build EXCLUDE)
endfunction()

if(STEP STREQUAL "demo")
  # The script runs the demo only once the finished program shows this
  # library's routine; then once with a handler and once at the default
  # disposition.
  copy_tree(${WORK}/src)
  run_and_keep(said bash ${WORK}/src/scripts/demo.sh)
  expect("${said}" "the demo's link took its __aeabi_ldiv0" "demo.sh did not show the demo's link")
  expect("${said}" "handler: si_signo 8 \\(SIGFPE\\), si_code 1 \\(FPE_INTDIV\\)"
         "the demo's handler was not handed SIGFPE with FPE_INTDIV")
  expect("${said}" "exit status [0-9]+: ended by SIGFPE" "at the default disposition the demo was not ended by SIGFPE")
  message("figure: demo.sh: the link took this library's routine; a handler was handed the record, "
          "and at the default disposition SIGFPE ended the demo")
  return()
endif()

if(STEP STREQUAL "library")
  build_library(${SOURCE} ${WORK}/build ${OPTIONS})
  if(DEFINED PREFIX)
    run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${PREFIX})
  endif()
  return()
endif()

if(STEP STREQUAL "components")
  build_library(${SOURCE} ${WORK}/build)
  set(Development lib/libaeabi_ldiv0.a lib/libaeabi_ldiv0.so lib/aeabi_ldiv0/__aeabi_ldiv0.o
                  include/aeabi_ldiv0.h lib/cmake/aeabi_ldiv0/aeabi_ldiv0Config.cmake
                  lib/pkgconfig/aeabi_ldiv0.pc bin/aeabi-ldiv0-check)
  set(Documentation share/man/man3/__aeabi_ldiv0.3 share/man/man1/aeabi-ldiv0-check.1
                    share/doc/aeabi_ldiv0/LICENSE)
  set(Runtime lib/libaeabi_ldiv0.so.1)
  foreach(component Development Documentation Runtime)
    set(prefix ${WORK}/${component})
    run(${CMAKE_COMMAND} --install ${WORK}/build --component ${component} --prefix ${prefix})
    file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
    foreach(name IN LISTS Development Documentation Runtime)
      list(FIND ${component} ${name} wanted)
      if(wanted GREATER_EQUAL 0 AND NOT name IN_LIST installed)
        message(FATAL_ERROR "--component ${component} did not install ${name}")
      elseif(wanted LESS 0 AND name IN_LIST installed)
        message(FATAL_ERROR "--component ${component} installed ${name}, which is not its")
      endif()
    endforeach()
    list(JOIN installed ", " installed)
    message("figure: component ${component}: ${installed}")
  endforeach()
  return()
endif()

if(STEP STREQUAL "checker-alone")
  # The build-machine builds the recipes make, each with the options its
  # recipe passes: Yocto's aeabi-ldiv0-native (EXTRA_OECMAKE and its
  # class-native append) and Buildroot's host-aeabi-ldiv0 (HOST_..._CONF_OPTS).
  # Each needs no compiler and compiles nothing, installs the checker alone,
  # and that checker, which says this tree's release, reads an ARM file
  # built here.
  file(READ ${SOURCE}/dist/yocto/recipes-devtools/aeabi-ldiv0/aeabi-ldiv0_${VERSION}.bb bb)
  string(REGEX MATCH "\nEXTRA_OECMAKE = \"([^\"]*)\"" _ "${bb}")
  set(yocto "${CMAKE_MATCH_1}")
  string(REGEX MATCH "\nEXTRA_OECMAKE:append:class-native = \"([^\"]*)\"" _ "${bb}")
  string(APPEND yocto "${CMAKE_MATCH_1}")
  buildroot_options(buildroot HOST_AEABI_LDIV0_CONF_OPTS)
  #   build            options
  set(builds
    yocto-native     "${yocto}"
    buildroot-host   "${buildroot}")
  set(wanted bin/aeabi-ldiv0-check share/doc/aeabi_ldiv0/LICENSE share/man/man1/aeabi-ldiv0-check.1)
  file(REMOVE_RECURSE ${WORK})
  while(builds)
    list(POP_FRONT builds name options)
    separate_arguments(options UNIX_COMMAND "${options}")
    if(NOT "-DAEABI_LDIV0_LIBRARY=OFF" IN_LIST options)
      message(FATAL_ERROR "${name}: the recipe's options (${options}) build the library for the build machine")
    endif()
    set(build ${WORK}/${name}/build)
    # With no compiler to be found: make alone on PATH, and no CC or CXX.
    file(MAKE_DIRECTORY ${WORK}/tools)
    find_program(make_program make REQUIRED)
    file(CREATE_LINK ${make_program} ${WORK}/tools/make SYMBOLIC)
    set(bare env -u CC -u CXX PATH=${WORK}/tools)
    run_and_keep(configured ${bare} ${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -G "Unix Makefiles"
                 -DCMAKE_INSTALL_PREFIX=/usr ${options})
    if(configured MATCHES "Manually-specified variables were not used|CMake Warning")
      message(FATAL_ERROR "${name}: configure with ${options} warned:\n${configured}")
    endif()
    run(${bare} ${CMAKE_COMMAND} --build ${build})
    file(GLOB_RECURSE objects LIST_DIRECTORIES false ${build}/*.o ${build}/*.so*)
    if(objects)
      message(FATAL_ERROR "${name}: the checker alone compiled ${objects}")
    endif()
    set(ENV{DESTDIR} ${WORK}/${name}/stage)
    run(${CMAKE_COMMAND} --install ${build})
    file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${WORK}/${name}/stage/usr ${WORK}/${name}/stage/*)
    list(SORT installed)
    if(NOT installed STREQUAL wanted)
      message(FATAL_ERROR "${name} installed ${installed}, not ${wanted}")
    endif()
    set(checker ${WORK}/${name}/stage/usr/bin/aeabi-ldiv0-check)
    run_and_keep(said ${checker} --version)
    expect("${said}" "^aeabi-ldiv0-check ${VERSION}(\\+git)?\n$" "${name}: --version said ${said}")
    string(REGEX REPLACE "^aeabi-ldiv0-check |\n$" "" release "${said}")
    execute_process(COMMAND ${checker} ${FILE} RESULT_VARIABLE status OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict)
    string(REPLACE "+" "\\+" release_pattern "${release}")
    if(NOT status EQUAL 0 OR NOT verdict MATCHES "carries this routine \\(aeabi_ldiv0 ${release_pattern}\\)")
      message(FATAL_ERROR "${name}: the checker on ${FILE}: ${status}, ${verdict}")
    endif()
    message("figure: ${name} (${options}): nothing compiled, installed ${installed}; ${verdict}")
  endwhile()
  return()
endif()

if(STEP STREQUAL "reproducible")
  # Each build from a copy of the tree of its own, at a path of its own,
  # under a umask of its own; the last, where this runs as root, by another
  # user (nobody) too.  The packages must not differ by a byte.
  #   where                  umask   user
  set(builds
    a                      022     ""
    b/somewhat/deeper      002     ""
    c                      077     "")
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_program(setpriv setpriv)
  if(uid STREQUAL "0" AND setpriv)
    list(APPEND builds d 022 nobody)
  else()
    message("figure: reproducible: not built as another user (that needs root and setpriv)")
  endif()
  set(first "")
  set(sums "")
  while(builds)
    list(POP_FRONT builds where mask user)
    # Another user's copy lies where that user can reach it, whoever may
    # enter the folders above the build tree: a folder of its own in /tmp,
    # removed afterwards.
    set(base ${WORK})
    set(as "")
    if(user)
      execute_process(COMMAND mktemp -d /tmp/aeabi_ldiv0-reproducible.XXXXXX OUTPUT_VARIABLE base
                      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      execute_process(COMMAND chmod 755 ${base} COMMAND_ERROR_IS_FATAL ANY)
      set(as ${setpriv} --reuid=${user} --regid=nogroup --clear-groups --reset-env)
    endif()
    copy_tree(${base}/${where}/aeabi_ldiv0)
    if(user)
      execute_process(COMMAND chown -R ${user} ${base}/${where} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(build ${base}/${where}/build)
    # The copy's own toolchain file, where the tree's is one of ours.
    set(toolchain ${TOOLCHAIN})
    file(RELATIVE_PATH inside ${SOURCE} ${TOOLCHAIN})
    if(NOT inside MATCHES "^\\.\\./")
      set(toolchain ${base}/${where}/aeabi_ldiv0/${inside})
    endif()
    run(${as} sh -c "umask ${mask} && \"$@\"" sh ${CMAKE_COMMAND} -S ${base}/${where}/aeabi_ldiv0 -B ${build}
        -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
        "-DAEABI_LDIV0_DEB_MAINTAINER=${MAINTAINER}")
    run(${as} sh -c "umask ${mask} && \"$@\"" sh ${CMAKE_COMMAND} --build ${build})
    foreach(generator DEB TGZ)
      run(${as} sh -c "umask ${mask} && SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH} \"$@\"" sh
          cpack --config ${build}/CPackConfig.cmake -B ${base}/${where}/packages -G ${generator})
    endforeach()
    file(GLOB packages RELATIVE ${base}/${where}/packages ${base}/${where}/packages/*.deb
         ${base}/${where}/packages/*.tar.gz)
    list(LENGTH packages count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "cpack made ${packages} under umask ${mask}, not two .debs and a tarball")
    endif()
    if(NOT first)
      set(first ${where})
      foreach(package IN LISTS packages)
        file(SHA256 ${base}/${where}/packages/${package} sum)
        list(APPEND sums "${package} ${sum}")
      endforeach()
      continue()
    endif()
    foreach(package IN LISTS packages)
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${first}/packages/${package}
                              ${base}/${where}/packages/${package} RESULT_VARIABLE differ)
      if(differ)
        if(user)
          file(REMOVE_RECURSE ${base})
        endif()
        message(FATAL_ERROR "${package} built at ${where} under umask ${mask} ${user} differs from ${first}'s")
      endif()
    endforeach()
    if(user)
      file(REMOVE_RECURSE ${base})
    endif()
  endwhile()
  # And what is in them, as Debian's tools make it.
  file(GLOB debs ${WORK}/${first}/packages/*.deb)
  file(GLOB tarball ${WORK}/${first}/packages/*.tar.gz)
  set(listings "")
  foreach(deb IN LISTS debs)
    execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND listings "${listing}")
  endforeach()
  execute_process(COMMAND tar -tvzf ${tarball} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND listings "${listing}")
  string(REGEX MATCHALL "[^\n]+" entries "${listings}")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([-dl][rwx-]+) (root/root|0/0) ")
      message(FATAL_ERROR "not owned by root: ${entry}")
    endif()
    set(mode ${CMAKE_MATCH_1})
    if(mode MATCHES "^d" AND NOT mode STREQUAL "drwxr-xr-x")
      message(FATAL_ERROR "a folder not 0755: ${entry}")
    elseif(mode MATCHES "^-" AND entry MATCHES "/bin/[^/]+$" AND NOT mode STREQUAL "-rwxr-xr-x")
      message(FATAL_ERROR "a program not 0755: ${entry}")
    elseif(mode MATCHES "^-" AND NOT entry MATCHES "/bin/[^/]+$" AND NOT mode STREQUAL "-rw-r--r--")
      message(FATAL_ERROR "a file not 0644: ${entry}")
    endif()
  endforeach()
  list(JOIN sums ", " sum)
  message("figure: packages built at several paths, under umask 022, 002 and 077 and as another user: "
          "the same bytes, folders and programs 0755, files 0644, owned by root: ${sum}")
  return()
endif()

if(STEP STREQUAL "cmake4")
  execute_process(COMMAND ${CMAKE4} --version OUTPUT_VARIABLE version)
  string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" version "${version}")
  # Our files warn about nothing; GoogleTest's own may.
  function(no_warning_of_ours said)
    string(REGEX MATCHALL "CMake [A-Za-z ]*Warning[^\n]* at [^\n:]+" warnings "${said}")
    foreach(warning IN LISTS warnings)
      if(NOT warning MATCHES "googletest")
        message(FATAL_ERROR "CMake ${version}: ${warning}")
      endif()
    endforeach()
  endfunction()
  if(TOOLCHAIN)
    run_and_keep(said ${CMAKE4} -S ${SOURCE} -B ${WORK}/build -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
                 -DCMAKE_BUILD_TYPE=Release)
    no_warning_of_ours("${said}")
    run(${CMAKE4} --build ${WORK}/build)
    message("figure: CMake ${version}: the library configured and built, no warning from our files")
    return()
  endif()
  run_and_keep(said ${CMAKE4} -S ${SOURCE} -B ${WORK}/build -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DAEABI_LDIV0_TESTS=ON -DAEABI_LDIV0_EXAMPLES=ON -DAEABI_LDIV0_BENCHMARK=ON)
  no_warning_of_ours("${said}")
  run(${CMAKE4} --build ${WORK}/build -j 8)
  get_filename_component(bin ${CMAKE4} DIRECTORY)
  run_and_keep(tested ${bin}/ctest --test-dir ${WORK}/build -j 8 -E "^packaging\\.cmake4$")
  string(REGEX MATCH "[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+" summary "${tested}")
  message("figure: CMake ${version}: the suite on the build machine: ${summary}")
  return()
endif()

if(STEP STREQUAL "yocto")
  # A sysroot as those tools lay one out (usr/include, usr/lib), here made of
  # links into the Debian cross toolchain's root.
  set(sysroot ${WORK}/sysroot)
  file(MAKE_DIRECTORY ${sysroot}/usr)
  file(CREATE_LINK ${TARGET_ROOT}/include ${sysroot}/usr/include SYMBOLIC)
  file(CREATE_LINK ${TARGET_ROOT}/lib ${sysroot}/usr/lib SYMBOLIC)
  file(CREATE_LINK ${TARGET_ROOT}/lib ${sysroot}/lib SYMBOLIC)
  # The C library's linker scripts name their files by the root's own path.
  get_filename_component(root_parent ${sysroot}${TARGET_ROOT} DIRECTORY)
  file(MAKE_DIRECTORY ${root_parent})
  file(CREATE_LINK ${TARGET_ROOT} ${sysroot}${TARGET_ROOT} SYMBOLIC)
  # What such a generated toolchain file holds: the compilers and their
  # flags, the sysroot, the search roots.  No emulator.
  file(WRITE ${WORK}/toolchain.cmake "\
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER ${CXX})
set(CMAKE_CXX_FLAGS \"${CXXFLAGS}\" CACHE STRING \"CXXFLAGS\")
set(CMAKE_EXE_LINKER_FLAGS \"${LDFLAGS}\" CACHE STRING \"LDFLAGS\")
set(CMAKE_SYSROOT ${sysroot})
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
")
  # No network, as in those builds: in a network namespace of its own where
  # the kernel lets us make one.
  set(offline "")
  foreach(way "unshare;-n" "unshare;-rn")
    execute_process(COMMAND ${way} true RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(offline ${way})
      break()
    endif()
  endforeach()
  if(offline)
    message("figure: yocto-style build offline (${offline})")
  else()
    message("figure: yocto-style build with the network: no network namespace can be made here")
  endif()
  # Plain cmake -S -B: no test option, no example option.
  # The options the Buildroot package passes, each of which this tree must know.
  buildroot_options(options AEABI_LDIV0_CONF_OPTS)
  separate_arguments(options UNIX_COMMAND "${options}")
  run_and_keep(configured ${offline} ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build
               -DCMAKE_TOOLCHAIN_FILE=${WORK}/toolchain.cmake -DCMAKE_INSTALL_PREFIX=/usr ${options})
  expect("${configured}" "the tests are left out: AEABI_LDIV0_TESTS is off"
         "configure did not say that the tests are left out, and why")
  if(configured MATCHES "Manually-specified variables were not used")
    message(FATAL_ERROR "configure ignored options the recipes pass: ${options}")
  endif()
  # Nor a word of Debian's packages, which such a build does not make.
  if(configured MATCHES "cpack|\\.deb|Maintainer")
    message(FATAL_ERROR "configure spoke of Debian packaging in a build that makes no .deb:\n${configured}")
  endif()
  message("figure: yocto-style build with the recipes' options: ${options}")
  run(${offline} ${CMAKE_COMMAND} --build ${WORK}/build)
  set(ENV{DESTDIR} ${WORK}/stage)
  run(${CMAKE_COMMAND} --install ${WORK}/build)
  file(MAKE_DIRECTORY ${WORK}/host/bin)  # the way Buildroot's tools reach the staging tree
  foreach(name lib/libaeabi_ldiv0.a lib/aeabi_ldiv0/__aeabi_ldiv0.o lib/pkgconfig/aeabi_ldiv0.pc include/aeabi_ldiv0.h
               share/doc/aeabi_ldiv0/LICENSE)
    if(NOT EXISTS ${WORK}/stage/usr/${name})
      message(FATAL_ERROR "nothing staged at ${WORK}/stage/usr/${name}")
    endif()
  endforeach()
  # The checker is the build machine's, from the host package.
  if(EXISTS ${WORK}/stage/usr/bin)
    message(FATAL_ERROR "the checker is staged, in ${WORK}/stage/usr/bin, with the options ${options}")
  endif()
  return()
endif()

if(STEP STREQUAL "yocto-packages")
  # What OE-core's package.bbclass and insane.bbclass make of the recipe:
  # the library built and installed as do_install would (its EXTRA_OECMAKE,
  # prefix /usr, into an image folder), the image's files split into the
  # recipe's packages (OE-core's PACKAGES and FILES, then the recipe's),
  # and their QA: every file shipped (installed-vs-shipped) and no .a in a
  # package that is no -staticdev, -pic or -ptest unless the recipe skips
  # the check there (staticdev, which judges by the name alone).
  file(REMOVE_RECURSE ${WORK})
  file(GLOB recipe ${SOURCE}/dist/yocto/recipes-devtools/aeabi-ldiv0/aeabi-ldiv0_*.bb)
  file(READ ${recipe} bb)
  string(REGEX MATCH "\nEXTRA_OECMAKE = \"([^\"]*)\"" _ "${bb}")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_INSTALL_PREFIX=/usr
      -DCMAKE_INSTALL_LIBDIR=lib ${options})
  run(${CMAKE_COMMAND} --build ${WORK}/build)
  set(ENV{DESTDIR} ${WORK}/image)
  run(${CMAKE_COMMAND} --install ${WORK}/build)
  # OE-core's meta/conf/bitbake.conf: the folders, PACKAGES, and the FILES
  # of each package (those that can hold anything of an install like this).
  set(PN aeabi-ldiv0)
  set(dirs "prefix=/usr;bindir=/usr/bin;sbindir=/usr/sbin;libexecdir=/usr/libexec;libdir=/usr/lib;"
           "includedir=/usr/include;datadir=/usr/share;docdir=/usr/share/doc;mandir=/usr/share/man;"
           "infodir=/usr/share/info;sysconfdir=/etc;localstatedir=/var;sharedstatedir=/com;base_libdir=/lib;"
           "base_bindir=/bin;base_sbindir=/sbin;base_prefix=;BPN=${PN};PN=${PN};SOLIBS=.so.*;SOLIBSDEV=.so")
  set(packages ${PN}-src ${PN}-dbg ${PN}-staticdev ${PN}-dev ${PN}-doc ${PN}-locale ${PN})
  set(files_${PN} "\${bindir}/* \${sbindir}/* \${libexecdir}/* \${libdir}/lib*\${SOLIBS} \${sysconfdir} \${sharedstatedir} \${localstatedir} \${base_bindir}/* \${base_sbindir}/* \${base_libdir}/*\${SOLIBS} \${datadir}/\${BPN} \${libdir}/\${BPN}/*")
  set(files_${PN}-dev "\${includedir} \${libdir}/lib*\${SOLIBSDEV} \${base_libdir}/lib*\${SOLIBSDEV} \${libdir}/*.la \${libdir}/*.o \${libdir}/pkgconfig \${datadir}/pkgconfig \${datadir}/aclocal \${base_libdir}/*.o \${libdir}/cmake \${datadir}/cmake")
  set(files_${PN}-staticdev "\${libdir}/*.a \${base_libdir}/*.a \${libdir}/\${BPN}/*.a")
  set(files_${PN}-doc "\${docdir} \${mandir} \${infodir} \${datadir}/gtk-doc \${datadir}/gnome/help")
  set(files_${PN}-dbg "/usr/lib/debug /usr/src/debug")
  # Then the recipe's: FILES and INSANE_SKIP, set or appended.
  string(REGEX MATCHALL "\n(FILES|INSANE_SKIP):\\$\\{PN\\}([-a-z]*) (\\+?=) \"[^\"]*\"" assignments "${bb}")
  foreach(assignment IN LISTS assignments)
    string(REGEX MATCH "^\n(FILES|INSANE_SKIP):\\$\\{PN\\}([-a-z]*) (\\+?=) \"([^\"]*)\"" _ "${assignment}")
    string(TOLOWER "${CMAKE_MATCH_1}" kind)
    set(variable ${kind}_${PN}${CMAKE_MATCH_2})
    if(CMAKE_MATCH_3 STREQUAL "+=")
      set(${variable} "${${variable}} ${CMAKE_MATCH_4}")
    else()
      set(${variable} "${CMAKE_MATCH_4}")
    endif()
  endforeach()
  file(GLOB_RECURSE left LIST_DIRECTORIES false RELATIVE ${WORK}/image ${WORK}/image/*)
  list(TRANSFORM left PREPEND /)
  set(faults "")
  set(split "")
  foreach(package IN LISTS packages)
    set(patterns "${files_${package}}")
    foreach(pair IN LISTS dirs)
      string(REGEX MATCH "^([^=]+)=(.*)$" _ "${pair}")
      string(REPLACE "\${${CMAKE_MATCH_1}}" "${CMAKE_MATCH_2}" patterns "${patterns}")
    endforeach()
    separate_arguments(patterns UNIX_COMMAND "${patterns}")
    set(shipped "")
    foreach(pattern IN LISTS patterns)
      # A pattern matches a file, or a folder and all below it.
      string(REPLACE "." "\\." regex "${pattern}")
      string(REPLACE "*" "[^/]*" regex "${regex}")
      foreach(path IN LISTS left)
        if(path MATCHES "^${regex}(/.*)?$")
          list(APPEND shipped ${path})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES shipped)
    if(shipped)
      list(REMOVE_ITEM left ${shipped})
      list(LENGTH shipped count)
      list(APPEND split "${package} ${count}")
    endif()
    foreach(path IN LISTS shipped)
      if(path MATCHES "\\.a$" AND NOT package MATCHES "-(staticdev|pic|ptest)$"
         AND NOT " ${insane_skip_${package}} " MATCHES " staticdev ")
        list(APPEND faults "staticdev: non -staticdev package ${package} contains static .a library ${path}")
      endif()
    endforeach()
  endforeach()
  foreach(path IN LISTS left)
    list(APPEND faults "installed-vs-shipped: ${path} is installed but in no package")
  endforeach()
  if(faults)
    list(JOIN faults "\n  " faults)
    message(FATAL_ERROR "OE-core's package QA would stop the recipe:\n  ${faults}")
  endif()
  list(JOIN split ", " split)
  message("figure: yocto: the recipe's packages as OE-core splits them (${split}), its staticdev and "
          "installed-vs-shipped QA passed")
  return()
endif()

if(STEP STREQUAL "deb")
  run(cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}/packages -G DEB)
  run(cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}/packages -G TGZ)
  file(GLOB debs ${WORK}/packages/*.deb)
  list(LENGTH debs count)
  expect("${count}" "^2$" "cpack made ${count} .deb files, not libaeabi-ldiv0-dev and libaeabi-ldiv0-1")
  string(REPLACE "+" "\\+" maintainer "${MAINTAINER}")
  set(version "[0-9]+\\.[0-9]+\\.[0-9]+(\\+git)?")
  # Each package: its control fields and its files (owned by root).
  #   package   section   depends   files (under usr/)
  set(dev_doc share/doc/libaeabi-ldiv0-dev)
  set(runtime_doc share/doc/libaeabi-ldiv0-1)
  set(packages
    libaeabi-ldiv0-dev libdevel "libaeabi-ldiv0-1 \\(= ${version}\\), libc6-dev \\| libc-dev"
      "${LIBDIR}/libaeabi_ldiv0.a,${LIBDIR}/libaeabi_ldiv0.so,${LIBDIR}/aeabi_ldiv0/__aeabi_ldiv0.o,${LIBDIR}/aeabi_ldiv0/hidden/__aeabi_ldiv0.o,${LIBDIR}/aeabi_ldiv0/aeabi_ldiv0.specs,${LIBDIR}/aeabi_ldiv0/aeabi_ldiv0.cfg,${LIBDIR}/pkgconfig/aeabi_ldiv0.pc,${LIBDIR}/cmake/aeabi_ldiv0/aeabi_ldiv0Config.cmake,include/aeabi_ldiv0.h,bin/aeabi-ldiv0-check,${dev_doc}/copyright,${dev_doc}/changelog.gz,share/man/man3/__aeabi_ldiv0.3.gz,share/man/man1/aeabi-ldiv0-check.1.gz"
    libaeabi-ldiv0-1 libs "libc6 \\(>= 2\\.4\\)"
      "${LIBDIR}/libaeabi_ldiv0.so.1,${LIBDIR}/libaeabi_ldiv0.so.1.[0-9.]+,${runtime_doc}/copyright,${runtime_doc}/changelog.gz")
  while(packages)
    list(POP_FRONT packages name section depends files_wanted)
    file(GLOB deb ${WORK}/packages/${name}_*.deb)
    if(NOT deb)
      message(FATAL_ERROR "cpack made no ${name}")
    endif()
    run_and_keep(control dpkg-deb -I ${deb})
    foreach(field "Package: ${name}" "Section: ${section}" "Multi-Arch: same"
                  "Architecture: ${ARCHITECTURE}" "Version: ${version}"
                  "Maintainer: ${maintainer}" "Depends: ${depends}")
      expect("${control}" "\n ${field}\n" "${name}'s control has no \"${field}\"")
    endforeach()
    run_and_keep(files dpkg-deb -c ${deb})
    string(REPLACE "," ";" files_wanted "${files_wanted}")
    foreach(file IN LISTS files_wanted)
      expect("${files}" " root/root +[0-9]+ [-0-9]+ [:0-9]+ \\./usr/${file}( -> [^\n]*)?\n"
             "${name} holds no usr/${file} owned by root")
    endforeach()
    if(files MATCHES "LICENSE|__aeabi_ldiv0\\.3\n|aeabi-ldiv0-check\\.1\n")
      message(FATAL_ERROR "${name} holds a licence file beside copyright, or an uncompressed man page")
    endif()
    run(dpkg-deb -x ${deb} ${WORK}/deb)
  endwhile()
  file(GLOB runtime ${WORK}/packages/libaeabi-ldiv0-1_*.deb)
  run_and_keep(control_files dpkg-deb -I ${runtime})
  foreach(control_file shlibs symbols triggers)
    expect("${control_files}" " [0-9]+ lines +${control_file} " "libaeabi-ldiv0-1 has no ${control_file} file")
  endforeach()
  file(READ ${WORK}/deb/usr/${LIBDIR}/pkgconfig/aeabi_ldiv0.pc pc)
  expect("${pc}" "\nprefix=/usr\n" "the .deb's .pc file does not name /usr as its prefix")
  execute_process(COMMAND ${READELF} -S ${WORK}/deb/usr/${LIBDIR}/aeabi_ldiv0/__aeabi_ldiv0.o OUTPUT_VARIABLE sections)
  if(sections MATCHES "\\.debug_|\\.comment" OR NOT sections MATCHES "\\.aeabi_ldiv0\\.note")
    message(FATAL_ERROR "the .deb's object is not stripped of debug information and .comment, "
                        "or lost the note that marks the programs it goes into")
  endif()

  # The tarball, unpacked elsewhere than any prefix it was built for.
  file(GLOB tarball ${WORK}/packages/*.tar.gz)
  file(MAKE_DIRECTORY ${WORK}/unpacked)
  run(${CMAKE_COMMAND} -E chdir ${WORK}/unpacked ${CMAKE_COMMAND} -E tar xzf ${tarball})
  file(GLOB top ${WORK}/unpacked/*)
  file(RENAME ${top} ${WORK}/tgz)
  return()
endif()

if(STEP STREQUAL "debian-source")
  # dist/debian as its README says: copied to debian/, a maintainer named,
  # then dpkg-buildpackage for the target, in a Debian root of its own
  # (ROOT, a tarball made by scripts/debian-root.sh) unpacked here and used
  # as a chroot: what the build installs and reads is that root's, never the
  # machine's.
  set(root ${WORK}/root)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  run(tar -xf ${ROOT} -C ${root})
  file(MAKE_DIRECTORY ${root}/build)
  copy_tree(${root}/build/src)
  file(COPY ${SOURCE}/dist/debian DESTINATION ${root}/build/src)
  foreach(file control changelog)
    file(READ ${root}/build/src/debian/${file} text)
    string(REPLACE "Your Name <you@example.org>" "${MAINTAINER}" text "${text}")
    file(WRITE ${root}/build/src/debian/${file} "${text}")
  endforeach()
  # The upstream tarball beside it, as a packager has it.
  file(READ ${root}/build/src/debian/changelog changelog)
  string(REGEX MATCH "^aeabi-ldiv0 \\(([^)-]+)-" _ "${changelog}")
  run(tar -czf ${root}/build/aeabi-ldiv0_${CMAKE_MATCH_1}.orig.tar.gz -C ${root}/build --exclude=src/debian src)
  execute_process(COMMAND chroot ${root} sh -c "cd /build/src && dpkg-buildpackage -a${ARCHITECTURE} -Pcross,nocheck -us -uc -b"
                  RESULT_VARIABLE built OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT built EQUAL 0)
    file(REMOVE_RECURSE ${root})
    message(FATAL_ERROR "dpkg-buildpackage failed (${built}):\n${said}")
  endif()
  # Then the source package, from the same tree, on the build machine (for
  # which there is no package to build): its clean leaves nothing behind.
  execute_process(COMMAND chroot ${root} sh -c "cd /build/src && dpkg-buildpackage -S -us -uc -d"
                  RESULT_VARIABLE built OUTPUT_VARIABLE said ERROR_VARIABLE said)
  file(GLOB dsc ${root}/build/*.dsc)
  if(NOT built EQUAL 0 OR NOT dsc)
    file(REMOVE_RECURSE ${root})
    message(FATAL_ERROR "dpkg-buildpackage -S after the binary build failed (${built}):\n${said}")
  endif()
  message("figure: source package: dpkg-buildpackage -S after the binary build, a clean source package")
  # The shared object's package says how to preload it system-wide.
  file(GLOB runtime ${root}/build/libaeabi-ldiv0-1_*.deb)
  execute_process(COMMAND dpkg-deb -c ${runtime} OUTPUT_VARIABLE listing)
  if(NOT listing MATCHES "/usr/share/doc/libaeabi-ldiv0-1/README\\.Debian")
    file(REMOVE_RECURSE ${root})
    message(FATAL_ERROR "libaeabi-ldiv0-1 has no README.Debian:\n${listing}")
  endif()
  file(GLOB debs ${root}/build/*.deb)
  file(COPY ${debs} DESTINATION ${WORK})
  file(REMOVE_RECURSE ${root})
  file(GLOB debs ${WORK}/*.deb)
  string(REGEX REPLACE "[^;]*/" "" names "${debs}")
  foreach(package libaeabi-ldiv0-1 libaeabi-ldiv0-1-dbgsym libaeabi-ldiv0-dev)
    if(NOT names MATCHES "(^|;)${package}_[^;]*_${ARCHITECTURE}\\.deb")
      message(FATAL_ERROR "dpkg-buildpackage made no ${package} (made: ${names})")
    endif()
  endforeach()
  # Each package its own synopsis.
  set(synopses "")
  foreach(deb IN LISTS debs)
    execute_process(COMMAND dpkg-deb -f ${deb} Description OUTPUT_VARIABLE description)
    string(REGEX MATCH "^[^\n]*" synopsis "${description}")
    list(APPEND synopses "${synopsis}")
  endforeach()
  list(REMOVE_DUPLICATES synopses)
  list(LENGTH synopses distinct)
  list(LENGTH debs count)
  if(NOT distinct EQUAL count)
    message(FATAL_ERROR "packages share a synopsis: ${synopses}")
  endif()
  file(MAKE_DIRECTORY ${WORK}/packages)
  file(COPY ${debs} DESTINATION ${WORK}/packages)
  message("figure: source package: dpkg-buildpackage -a${ARCHITECTURE} -Pcross,nocheck made ${names}")
  return()
endif()

if(STEP STREQUAL "co-installable")
  # Every file two packages of the same name hold at the same path, the
  # same bytes.
  list(GET PACKAGES 0 first)
  list(GET PACKAGES 1 second)
  file(GLOB debs RELATIVE ${first} ${first}/*.deb)
  set(shared 0)
  foreach(deb IN LISTS debs)
    string(REGEX REPLACE "_[^_]+_[^_]+\\.deb$" "" name "${deb}")
    file(GLOB other ${second}/${name}_*.deb)
    if(NOT other)
      message(FATAL_ERROR "no ${name} in ${second}")
    endif()
    file(MAKE_DIRECTORY ${WORK}/one ${WORK}/two)
    run(dpkg-deb -x ${first}/${deb} ${WORK}/one/${name})
    run(dpkg-deb -x ${other} ${WORK}/two/${name})
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${WORK}/one/${name} ${WORK}/one/${name}/*)
    foreach(file IN LISTS files)
      if(EXISTS ${WORK}/two/${name}/${file} OR IS_SYMLINK ${WORK}/two/${name}/${file})
        math(EXPR shared "${shared} + 1")
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/one/${name}/${file}
                                ${WORK}/two/${name}/${file} RESULT_VARIABLE differ)
        if(differ)
          message(FATAL_ERROR "${name}'s ${file} differs between the two architectures")
        endif()
      endif()
    endforeach()
  endforeach()
  message("figure: armel's and armhf's packages co-install: the ${shared} files both hold are the same")
  return()
endif()

if(STEP STREQUAL "dpkg")
  # Into a root of the test's own, with its own dpkg database: the
  # machine's packages, architectures and locks are never touched.  The
  # armel and armhf packages together, as one Multi-Arch system holds them;
  # their dependency is the target's C library, which the private root does
  # not have (a cross toolchain provides it under another name).
  set(root ${WORK}/root)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/var/lib/dpkg/info ${root}/var/lib/dpkg/updates ${root}/var/lib/dpkg/triggers)
  file(WRITE ${root}/var/lib/dpkg/status "")
  file(WRITE ${root}/var/lib/dpkg/available "")
  set(debs "")
  set(architectures "")
  foreach(folder IN LISTS PACKAGES)
    file(GLOB found ${folder}/*.deb)
    list(APPEND debs ${found})
    foreach(deb IN LISTS found)
      string(REGEX REPLACE ".*_([^_]+)\\.deb$" "\\1" architecture "${deb}")
      list(APPEND architectures ${architecture})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES architectures)
  string(REPLACE ";" "\n" listed "${architectures}")
  file(WRITE ${root}/var/lib/dpkg/arch "${listed}\n")
  # dpkg --root still logs to the machine's own log unless told where.
  file(MAKE_DIRECTORY ${root}/var/log)
  set(dpkg dpkg --root=${root} --log=${root}/var/log/dpkg.log --force-depends)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT uid STREQUAL "0")
    list(APPEND dpkg --force-not-root)
  endif()
  run(${dpkg} -i ${debs})
  file(STRINGS ${root}/var/log/dpkg.log logged REGEX " install libaeabi-ldiv0")
  if(NOT logged)
    message(FATAL_ERROR "the private root's dpkg.log holds no install of the packages")
  endif()
  # ldconfig over what they installed, as the package's trigger runs it:
  # nothing to say of the library's files.
  file(GLOB libdirs LIST_DIRECTORIES true ${root}/usr/lib/*-linux-*)
  foreach(libdir IN LISTS libdirs)
    ldconfig_quiet(${libdir})
  endforeach()
  execute_process(COMMAND dpkg --root=${root} --audit OUTPUT_VARIABLE audit ERROR_VARIABLE audit)
  if(NOT audit STREQUAL "")
    message(FATAL_ERROR "dpkg --audit of the private root:\n${audit}")
  endif()
  foreach(architecture IN LISTS architectures)
    foreach(package libaeabi-ldiv0-1 libaeabi-ldiv0-dev)
      execute_process(COMMAND dpkg-query --root=${root} -W -f=\${Status} ${package}:${architecture}
                      OUTPUT_VARIABLE status)
      if(NOT status STREQUAL "install ok installed")
        message(FATAL_ERROR "${package}:${architecture} is '${status}' in the private root, not installed")
      endif()
    endforeach()
  endforeach()
  # Found in that root as a cross build finds a package of the target's in
  # a sysroot: the toolchain file, with the root added to its search roots,
  # and pkg-config with the root as its sysroot.
  run(${CMAKE_COMMAND} -DSTEP=find_package -DPREFIX=${root}/usr -DLIBDIR=${LIBDIR} -DPKG_SYSROOT=${root}
      -DWORK=${WORK}/installed -DTOOLCHAIN=${TOOLCHAIN} -DEMULATOR=${EMULATOR} -P ${CONSUME})
  string(REGEX REPLACE "([^;]+)" "libaeabi-ldiv0-1:\\1;libaeabi-ldiv0-dev:\\1" installed "${architectures}")
  run(${dpkg} --purge ${installed})
  file(GLOB_RECURSE left LIST_DIRECTORIES false ${root}/usr/*)
  if(left)
    message(FATAL_ERROR "dpkg --purge left files behind: ${left}")
  endif()
  message("figure: .debs (${architectures}) installed together with dpkg into a private root, its own log "
          "written, ldconfig quiet over them, found there by find_package, purged without a file left")
  return()
endif()

if(STEP STREQUAL "meson")
  file(COPY ${here}/meson/meson.build ${here}/../support/record.h DESTINATION ${WORK}/src)
  file(COPY_FILE ${PROGRAM} ${WORK}/src/consumer.cpp)
  # Meson's cross file: the compiler and its flags, the emulator as the
  # exe_wrapper, and where both ways look for the package.
  function(meson_array out)
    list(JOIN ARGN " " text)
    separate_arguments(words UNIX_COMMAND "${text}")
    list(TRANSFORM words REPLACE "(.+)" "'\\1'")
    list(JOIN words ", " words)
    set(${out} "[${words}]" PARENT_SCOPE)
  endfunction()
  meson_array(cpp ${CXX})
  meson_array(cpp_args ${CXXFLAGS})
  meson_array(cpp_link_args ${CXXFLAGS} ${LDFLAGS} $ENV{LDFLAGS})
  meson_array(wrapper ${EMULATOR})
  file(WRITE ${WORK}/cross.ini "\
[binaries]
cpp = ${cpp}
ar = '${AR}'
pkgconfig = 'pkg-config'
cmake = '${CMAKE_COMMAND}'
exe_wrapper = ${wrapper}

[built-in options]
cpp_args = ${cpp_args}
cpp_link_args = ${cpp_link_args}
cmake_prefix_path = ['${PREFIX}']

[properties]
pkg_config_libdir = ['${PREFIX}/lib/pkgconfig']

[host_machine]
system = 'linux'
cpu_family = 'arm'
cpu = 'armv4'
endian = 'little'
")
  run(${MESON} setup --cross-file ${WORK}/cross.ini ${WORK}/build ${WORK}/src)
  run_and_keep(built ${MESON} compile -C ${WORK}/build -v)
  require_ours(${WORK}/build/consumer-pkg-config ${WORK}/build/consumer-cmake ${WORK}/build/consumer-twice)
  run(${MESON} test -C ${WORK}/build --print-errorlogs)
  return()
endif()

message(FATAL_ERROR "unknown STEP '${STEP}'")
