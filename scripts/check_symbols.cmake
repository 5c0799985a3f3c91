# The one-definition check of the solver's libraries: lists with nm the global symbols that the object
# files of the static libraries LIBS (a ;-separated list) define, and fails on a symbol defined in
# two object files, which a program linking both could not link.
#   cmake -DNM=<nm> -DLIBS="<lib.a>;<lib.a>" -P scripts/check_symbols.cmake
# Weak definitions (inline functions, templates, vtables) may be repeated; every other global
# definition (text, data, read-only data, common and zero-filled data) is counted once a program.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED NM OR NOT DEFINED LIBS)
  message(FATAL_ERROR "check_symbols: give -DNM=<nm> and -DLIBS=<libraries>")
endif()

set(faults 0)
set(count 0)
foreach(lib IN LISTS LIBS)
  execute_process(COMMAND ${NM} -A --defined-only ${lib} RESULT_VARIABLE r OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "check_symbols: ${NM} failed on ${lib}: ${err}")
  endif()
  get_filename_component(libname "${lib}" NAME)
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line IN LISTS lines)
    # archive:object: address type name
    if(NOT line MATCHES "^[^:]*:([^:]+): *[0-9a-fA-F]* ([TDBRCG]) (.+)$")
      continue()
    endif()
    set(obj "${libname}(${CMAKE_MATCH_1})")
    set(sym "${CMAKE_MATCH_3}")
    string(MAKE_C_IDENTIFIER "${sym}" key)
    if(DEFINED def_${key} AND sym_${key} STREQUAL sym)
      message("${sym}: defined in ${def_${key}} and in ${obj}")
      math(EXPR faults "${faults} + 1")
    else()
      set(def_${key} "${obj}")
      set(sym_${key} "${sym}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "check_symbols: ${faults} symbol(s) defined twice")
endif()
message("check_symbols: ${count} global symbols, each defined once")
