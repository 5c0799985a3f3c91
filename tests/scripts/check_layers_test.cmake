# Test of the layering check on a small tree of its own: the tree as the layer table allows passes,
# and each planted forbidden include fails the check with its reason, naming the file and line.
#   cmake -DCHECK=scripts/check_layers.cmake -DWORK=<scratch folder> -P tests/scripts/check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")

# A tree with one file in each of a few units, every include allowed.
set(clean_files
  "solver/base/run.h|#pragma once"
  "solver/step/step_data.h|#include \"solver/base/run.h\""
  "solver/elements/library/hex_shape.h|#include \"solver/base/run.h\""
  "solver/elements/hex3d/g3hex8.cpp|#include \"solver/step/step_data.h\"\n#include \"solver/elements/library/hex_shape.h\"\n#include <vector>"
  "solver/elements/tet3d/g3tetr.cpp|#include \"solver/step/step_data.h\""
  "solver/control/step_driver.cpp|#include \"solver/elements/hex3d/g3hex8.h\"\n#include \"solver/elements/tet3d/g3tetr.h\""
  "solver/elements/hex3d/older/g3hexe.cpp|#include \"solver/elements/hex3d/g3hex8.h\"\n#include \"solver/step/step_data.h\""
  "solver/control/older/older_step_driver.cpp|#include \"solver/elements/hex3d/older/g3hexe.h\"\n#include \"solver/control/step_driver.h\""
  "solver/tools/hex_split.cpp|#include \"solver/base/run.h\""
  "platform/core/archive.h|#include <string>"
  "gui/model/fem_doc.h|#include \"platform/core/archive.h\""
  "gui/analysis/unv_import.h|#include \"platform/core/archive.h\""
  "gui/document/tesk_doc.h|#include \"gui/model/fem_doc.h\""
  "gui/examples/canal.h|#include \"gui/document/tesk_doc.h\""
  "gui/dialogs/canal_bar.h|#include \"gui/examples/canal.h\""
  "gui/app/render/model_scene.cpp|#include \"gui/document/tesk_doc.h\""
  "gui/app/view/tesk_gl_view.h|#include \"gui/app/render/model_scene.h\""
  "gui/app/main_frame.cpp|#include \"gui/dialogs/canal_bar.h\"\n#include \"gui/app/view/tesk_gl_view.h\""
  "gui/qt/main_window.cpp|#include <QMainWindow>\n#include \"gui/model/fem_doc.h\""
  "fixtures/canal_document.h|#include \"gui/model/fem_doc.h\""
  "bench/scene_bench.cpp|#include <QApplication>\n#include \"fixtures/canal_document.h\"\n#include \"bench/child_run.h\"\n#include \"solver/base/run.h\""
  "bench/child_run.h|#include <string>")

function(write_tree root)
  foreach(entry IN LISTS clean_files)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} path)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${entry}" ${from} -1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${root}/${path}" "${text}\n")
  endforeach()
endfunction()

function(run_check root result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK} RESULT_VARIABLE r OUTPUT_VARIABLE o
                  ERROR_VARIABLE o)
  set(${result} "${r}" PARENT_SCOPE)
  set(${output} "${o}" PARENT_SCOPE)
endfunction()

set(failures 0)
write_tree("${WORK}/clean")
run_check("${WORK}/clean" r o)
if(NOT r EQUAL 0)
  message("the allowed tree fails the check:\n${o}")
  math(EXPR failures "${failures} + 1")
endif()

# file | the include planted as its second line | what the check must say
set(planted
  "solver/elements/hex3d/g3hex8.cpp|#include \"solver/control/step_driver.h\"|solver/elements/hex3d/g3hex8.cpp:2: includes \"solver/control/step_driver.h\": nothing below the step driver includes solver/control"
  "solver/elements/hex3d/g3hex8.cpp|#include \"solver/elements/tet3d/g3tetr.h\"|g3hex8.cpp:2: includes \"solver/elements/tet3d/g3tetr.h\": the brick and tetrahedral families include nothing of each other"
  "solver/elements/hex3d/g3hex8.cpp|#include \"solver/elements/hex3d/older/g3hexe.h\"|g3hex8.cpp:2: includes \"solver/elements/hex3d/older/g3hexe.h\": vykf_core and vykf include nothing of the older/ rooms, which only the tests link"
  "solver/control/step_driver.cpp|#include \"solver/control/older/older_step_driver.h\"|step_driver.cpp:2: includes \"solver/control/older/older_step_driver.h\": vykf_core and vykf include nothing of the older/ rooms"
  "solver/elements/hex3d/older/g3hexe.cpp|#include \"solver/control/older/older_step_driver.h\"|g3hexe.cpp:2: includes \"solver/control/older/older_step_driver.h\": solver/elements/hex3d/older does not depend on solver/control/older"
  "solver/step/step_data.h|#include \"solver/elements/library/hex_shape.h\"|step_data.h:2: includes \"solver/elements/library/hex_shape.h\": solver/step does not depend on solver/elements/library"
  "solver/tools/hex_split.cpp|#include \"solver/step/step_data.h\"|hex_split.cpp:2: includes \"solver/step/step_data.h\": solver/tools does not depend on solver/step"
  "solver/base/run.h|#include \"tests/solver/scratch_dir.h\"|run.h:2: includes \"tests/solver/scratch_dir.h\": nothing includes tests/"
  "gui/model/fem_doc.h|#include \"bench/child_run.h\"|fem_doc.h:2: includes \"bench/child_run.h\": nothing includes bench/"
  "bench/scene_bench.cpp|#include \"tests/solver/elements/flow2d/flow2d_model.h\"|scene_bench.cpp:2: includes \"tests/solver/elements/flow2d/flow2d_model.h\": nothing includes tests/"
  "gui/model/fem_doc.h|#include \"fixtures/canal_document.h\"|fem_doc.h:2: includes \"fixtures/canal_document.h\": nothing includes fixtures/"
  "gui/model/fem_doc.h|#include \"solver/base/run.h\"|fem_doc.h:2: includes \"solver/base/run.h\": the solver and the pre/post-processor share no code"
  "solver/control/step_driver.cpp|#include \"gui/model/fem_doc.h\"|step_driver.cpp:2: includes \"gui/model/fem_doc.h\": the solver and the pre/post-processor share no code"
  "platform/core/archive.h|#include \"gui/model/fem_doc.h\"|archive.h:2: includes \"gui/model/fem_doc.h\": platform/ never includes gui/"
  "gui/model/fem_doc.h|#include <QString>|fem_doc.h:2: includes <QString>: only gui/qt includes Qt"
  "gui/model/fem_doc.h|#include \"gui/qt/main_window.h\"|fem_doc.h:2: includes \"gui/qt/main_window.h\": gui/model does not depend on gui/qt"
  "gui/dialogs/canal_bar.h|#include \"gui/app/main_frame.h\"|canal_bar.h:2: includes \"gui/app/main_frame.h\": gui/dialogs does not depend on gui/app"
  "gui/app/render/model_scene.cpp|#include \"gui/app/view/tesk_gl_view.h\"|model_scene.cpp:2: includes \"gui/app/view/tesk_gl_view.h\": gui/app/render does not depend on gui/app"
  "gui/examples/canal.h|#include \"gui/dialogs/canal_bar.h\"|canal.h:2: includes \"gui/dialogs/canal_bar.h\": gui/examples does not depend on gui/dialogs"
  "gui/document/tesk_doc.h|#include \"gui/app/render/model_scene.h\"|tesk_doc.h:2: includes \"gui/app/render/model_scene.h\": gui/document does not depend on gui/app/render"
  "gui/analysis/unv_import.h|#include \"gui/model/fem_doc.h\"|unv_import.h:2: includes \"gui/model/fem_doc.h\": gui/analysis does not depend on gui/model"
  "gui/model/fem_doc.h|    AfxMessageBox(\"refused\")|fem_doc.h:2: shows a message box: gui/model returns its notices"
  "gui/analysis/unv_import.h|    AfxMessageBox (text, MB_OK)|unv_import.h:2: shows a message box: gui/analysis returns its notices")

set(k 0)
foreach(row IN LISTS planted)
  math(EXPR k "${k} + 1")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 path)
  list(GET parts 1 include)
  list(GET parts 2 expect)
  set(root "${WORK}/planted${k}")
  write_tree("${root}")
  # The planted include becomes the file's second line.
  file(READ "${root}/${path}" text)
  string(FIND "${text}" "\n" eol)
  math(EXPR rest "${eol} + 1")
  string(SUBSTRING "${text}" 0 ${rest} first)
  string(SUBSTRING "${text}" ${rest} -1 tail)
  file(WRITE "${root}/${path}" "${first}${include}\n${tail}")
  run_check("${root}" r o)
  string(FIND "${o}" "${expect}" at)
  if(r EQUAL 0 OR at LESS 0)
    message("planted ${include} in ${path}: the check gave status ${r} and said\n${o}\nexpected: ${expect}")
    math(EXPR failures "${failures} + 1")
  endif()
  # The one planted edge is the only fault found.
  string(REGEX MATCHALL ":[0-9]+: (includes [\"<]|shows a message box)" said "${o}")
  list(LENGTH said count)
  if(NOT count EQUAL 1)
    message("planted ${include} in ${path}: ${count} faults reported instead of 1:\n${o}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
if(failures GREATER 0)
  message(FATAL_ERROR "check_layers_test: ${failures} failure(s)")
endif()
message("check_layers_test: the allowed tree passes, ${k} planted includes fail")
