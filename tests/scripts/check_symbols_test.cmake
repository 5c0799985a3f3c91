# Test of the one-definition check on libraries of its own: a routine defined in two object files
# fails the check, which names it and both files; inline functions, templates and file-local
# routines repeated in several files pass.
#   cmake -DCHECK=scripts/check_symbols.cmake -DCXX=<c++> -DAR=<ar> -DNM=<nm> -DWORK=<scratch> -P tests/scripts/check_symbols_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(shared "inline int twice(int x) { return 2 * x; }\ntemplate <class T> T thrice(T x) { return 3 * x; }\nnamespace { int local() { return 1; } }\n")
file(WRITE "${WORK}/a.cpp" "${shared}int routine() { return twice(1) + thrice(1) + local(); }\n")
file(WRITE "${WORK}/b.cpp" "${shared}int other() { return twice(2) + thrice(2) + local(); }\n")
file(WRITE "${WORK}/c.cpp" "${shared}int routine() { return 7 + local(); }\n")

function(make_lib name)
  set(objs "")
  foreach(src IN LISTS ARGN)
    execute_process(COMMAND ${CXX} -c -O0 "${WORK}/${src}.cpp" -o "${WORK}/${name}_${src}.o" RESULT_VARIABLE r
                    ERROR_VARIABLE e)
    if(NOT r EQUAL 0)
      message(FATAL_ERROR "check_symbols_test: cannot compile ${src}.cpp: ${e}")
    endif()
    list(APPEND objs "${WORK}/${name}_${src}.o")
  endforeach()
  execute_process(COMMAND ${AR} rcs "${WORK}/lib${name}.a" ${objs} RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "check_symbols_test: cannot archive lib${name}.a")
  endif()
endfunction()

function(run_check libs result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} "-DLIBS=${libs}" -P ${CHECK} RESULT_VARIABLE r
                  OUTPUT_VARIABLE o ERROR_VARIABLE o)
  set(${result} "${r}" PARENT_SCOPE)
  set(${output} "${o}" PARENT_SCOPE)
endfunction()

set(failures 0)
make_lib(one a b)
make_lib(two c)
# One library whose files repeat only inline, template and file-local code.
run_check("${WORK}/libone.a" r o)
if(NOT r EQUAL 0)
  message("inline, template and file-local repeats fail the check:\n${o}")
  math(EXPR failures "${failures} + 1")
endif()
# The routine of a.cpp defined again in another library.
run_check("${WORK}/libone.a;${WORK}/libtwo.a" r o)
if(r EQUAL 0 OR NOT o MATCHES "_Z7routinev: defined in libone.a\\(one_a.o\\) and in libtwo.a\\(two_c.o\\)")
  message("a routine defined twice: the check gave status ${r} and said\n${o}")
  math(EXPR failures "${failures} + 1")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "check_symbols_test: ${failures} failure(s)")
endif()
message("check_symbols_test: repeats of inline code pass, a routine defined twice fails")
