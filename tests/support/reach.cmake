# SPDX-License-Identifier: 0BSD
# Where a division by zero in a program, or in a shared library it loads,
# goes, worked out from the links and readelf alone, before anything runs:
# for the scripts that build programs of many shapes (shapes/, links/).
# They set, before calling destination(): READELF, ROOT (the userland's
# root, whose lib/ holds its shared objects), SHARED (the shared object to
# preload), `program`, and OBJECT or PREFIX (steps.cmake's ours()).

# The start of a script that links programs for one USERLAND and works out
# where their divisions go, with nothing preloaded: start_work(), and the
# userland's root and readelf.
macro(start_reach)
  start_work()
  set(ROOT /usr/${triplet})
  set(READELF ${triplet}-readelf)
  set(SHARED "")
endmacro()

# What readelf says of a module: `what` is symtab (-s), dynsym (--dyn-syms),
# relocations (-r) or dynamic (-d).
function(read_module out module what)
  set(option_symtab -sW)
  set(option_dynsym --dyn-syms -W)
  set(option_relocations -rW)
  set(option_dynamic -dW)
  execute_process(COMMAND ${READELF} ${option_${what}} ${module} OUTPUT_VARIABLE text
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} ${option_${what}} ${module} failed")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# True if the table lists `symbol` as defined (a section index, not UND).
function(defines out table symbol)
  if(table MATCHES "[0-9]+ +(FUNC|NOTYPE) +[A-Z]+ +[A-Z]+ +[0-9]+ ${symbol}(@[^\n]*)?\n")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The shared objects a module needs, found beside the program (a library
# the test built) or in the userland's root.
function(needed out module)
  read_module(dynamic ${module} dynamic)
  string(REGEX MATCHALL "Shared library: \\[[^\n]*\\]" names "${dynamic}")
  get_filename_component(beside ${program} DIRECTORY)
  set(found "")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "Shared library: \\[([^\n]*)\\]" "\\1" name "${name}")
    foreach(folder ${beside} ${ROOT}/lib)
      if(EXISTS ${folder}/${name})
        list(APPEND found ${folder}/${name})
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Where a division by zero in `module` (the program, or the plugin) goes:
# "reached", or the name of the object whose own __aeabi_ldiv0 it reaches;
# with `preloaded` TRUE, SHARED is looked in right after the program, and
# reaching it is "reached (preloaded)".
function(destination out module preloaded)
  get_filename_component(module_name ${module} NAME)
  ours(verdict ${module})
  if(verdict STREQUAL "TRUE")
    set(ours TRUE)
  else()
    set(ours FALSE)
  endif()
  read_module(symtab ${module} symtab)
  read_module(relocations ${module} relocations)
  defines(divides_here "${symtab}" __aeabi_ldivmod)
  if(divides_here AND NOT relocations MATCHES "__aeabi_ldiv0")
    # The division routine is in the module and calls __aeabi_ldiv0 there,
    # bound at link time.
    if(ours)
      set(${out} reached PARENT_SCOPE)
    else()
      set(${out} "the toolchain's copy linked into ${module_name}" PARENT_SCOPE)
    endif()
    return()
  endif()
  # Looked up at run time (from the module, or from libgcc_s.so.1 where the
  # division routine lives): the program first, then what it needs, in
  # order, then the libraries those need; a plugin loaded with RTLD_LOCAL
  # last, in its own scope.
  needed(first ${program})
  set(second "")
  foreach(library IN LISTS first)
    needed(more ${library})
    list(APPEND second ${more})
  endforeach()
  set(scope ${program})
  if(preloaded)
    list(APPEND scope ${SHARED})
  endif()
  list(APPEND scope ${first} ${second})
  if(NOT module STREQUAL program)
    list(APPEND scope ${module})
  endif()
  list(REMOVE_DUPLICATES scope)
  foreach(object IN LISTS scope)
    read_module(dynsym ${object} dynsym)
    defines(exports "${dynsym}" __aeabi_ldiv0)
    if(NOT exports)
      continue()
    endif()
    get_filename_component(object_name ${object} NAME)
    if(object STREQUAL program)
      ours(program_ours ${program})
      if(program_ours STREQUAL "TRUE")
        set(${out} reached PARENT_SCOPE)
        return()
      endif()
    elseif(object STREQUAL module AND ours)
      set(${out} reached PARENT_SCOPE)
      return()
    elseif(object STREQUAL SHARED)
      set(${out} "reached (preloaded)" PARENT_SCOPE)
      return()
    endif()
    set(${out} "${object_name}'s own" PARENT_SCOPE)
    return()
  endforeach()
  set(${out} "no __aeabi_ldiv0 at all" PARENT_SCOPE)
endfunction()

# Runs `program` under qemu-arm, once the link and readelf have shown that
# its divisions reach this routine: its handler must be handed the record.
function(run_reached program)
  execute_process(COMMAND qemu-arm -L ${ROOT} ${program} OUTPUT_VARIABLE said ERROR_VARIABLE said
                  RESULT_VARIABLE status)
  message("${said}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the link says the divisions reach this library, but the run says not (${status})")
  endif()
endfunction()
