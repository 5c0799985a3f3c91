# The layering check: reads every #include "..." (and every Qt header include) of the product code
# under solver/, gui/ and platform/ and of the benchmarks under bench/ of the tree ROOT and fails on
# an edge the layer table forbids. The benchmarks may include the product, Qt and fixtures/, never
# tests/.
#   cmake -DROOT=<tree> -P scripts/check_layers.cmake
# Every forbidden edge is reported as "file:line: includes "header": reason"; the exit status is
# non-zero when there is one. Rules that hold for every file: the solver and the pre/post-processor
# (gui/, platform/) include nothing of each other, platform/ includes nothing of gui/, nothing
# includes bench/ or tests/, and only gui/qt includes Qt. A file of a folder in the table below may
# include only its own unit and the units listed for it; the older/ rooms of the solver's core layers
# (below) are units of their own.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_layers: give the tree with -DROOT=<folder>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# unit | the units it may include.
set(layer_table
  # Solver: the step driver in control on top of the passes it calls; what every pass shares in
  # step, under them; the element families side by side on the element library.
  "solver/base|"
  "solver/linalg|solver/base"
  "solver/step|solver/base solver/linalg"
  "solver/elements/library|solver/base"
  "solver/elements/flow2d|solver/base solver/linalg solver/step solver/elements/library"
  "solver/elements/tet3d|solver/base solver/linalg solver/step solver/elements/library"
  "solver/elements/hex3d|solver/base solver/linalg solver/step solver/elements/library"
  "solver/output|solver/base solver/linalg solver/step solver/elements/library"
  "solver/coupling|solver/base solver/linalg solver/step solver/elements/library solver/output"
  "solver/control|solver/base solver/linalg solver/step solver/elements/library solver/elements/flow2d solver/elements/tet3d solver/elements/hex3d solver/output solver/coupling"
  "solver/tools|solver/base"
  # Pre/post-processor.
  "platform/core|platform/dialog"
  "platform/dialog|platform/core"
  "platform/gl|platform/core platform/dialog"
  "platform/video|platform/core platform/dialog"
  # The pre/post-processor's floors, each on the ones below it: the analysis model, the modelling
  # document on it, the application document with what travels with it, the examples, the dialogs,
  # the scene drawing on an abstract target, then the frame and views; the window layer on top.
  "gui/math|platform/core platform/dialog"
  "gui/analysis|gui/math platform/core platform/dialog"
  "gui/model|gui/analysis gui/math platform/core platform/dialog"
  "gui/document|gui/model gui/analysis gui/math platform/core platform/dialog"
  "gui/examples|gui/document gui/model gui/analysis gui/math platform/core platform/dialog"
  "gui/dialogs|gui/examples gui/document gui/model gui/analysis gui/math platform/core platform/dialog platform/gl platform/video"
  "gui/app/render|gui/document gui/model gui/analysis gui/math platform/core platform/dialog platform/gl"
  "gui/app|gui/app/render gui/dialogs gui/examples gui/document gui/model gui/analysis gui/math platform/core platform/dialog platform/gl platform/video"
  "gui/qt|gui/app gui/app/render gui/dialogs gui/examples gui/document gui/model gui/analysis gui/math platform/core platform/dialog platform/gl platform/video")

set(units "")
foreach(row IN LISTS layer_table)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 unit)
  list(LENGTH parts n)
  set(allowed "")
  if(n GREATER 1)
    list(GET parts 1 allowed)
    separate_arguments(allowed UNIX_COMMAND "${allowed}")
  endif()
  list(APPEND units ${unit})
  set(allowed_${unit} ${unit} ${allowed})
endforeach()

# The older/ rooms: the routines of a core layer that no card reaches, in the target vykf_extras that
# only the tests link. A room may include what its layer may, and the rooms of those layers; nothing
# outside the rooms includes them.
set(core_layers solver/step solver/linalg solver/elements/library solver/elements/flow2d solver/elements/tet3d
    solver/elements/hex3d solver/output solver/coupling solver/control)
foreach(unit IN LISTS core_layers)
  set(room_allowed ${allowed_${unit}})
  foreach(a IN LISTS allowed_${unit})
    list(FIND core_layers "${a}" core)
    if(core GREATER_EQUAL 0)
      list(APPEND room_allowed "${a}/older")
    endif()
  endforeach()
  list(APPEND units "${unit}/older")
  set(allowed_${unit}/older "${unit}/older" ${room_allowed})
endforeach()

# OUT := the unit of a path relative to ROOT (the longest unit folder it lies in), "" for none.
function(unit_of path out)
  set(best "")
  string(LENGTH "" best_len)
  foreach(u IN LISTS units)
    string(LENGTH "${u}" len)
    if(path STREQUAL u OR "${path}" MATCHES "^${u}/")
      if(len GREATER best_len)
        set(best ${u})
        set(best_len ${len})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(top_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

set(faults 0)
set(files "")
foreach(top solver gui platform bench)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  list(APPEND files ${found})
endforeach()
list(SORT files)

foreach(f IN LISTS files)
  unit_of("${f}" from)
  top_of("${f}" from_top)
  get_filename_component(dir "${f}" DIRECTORY)
  file(STRINGS "${ROOT}/${f}" lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    # The model and analysis floors return what they have to tell; the floors above show it.
    if(from MATCHES "^gui/(model|analysis)$" AND line MATCHES "AfxMessageBox[ \t]*\\(" AND
       NOT line MATCHES "^[ \t]*//")
      message("${f}:${n}: shows a message box: ${from} returns its notices for the floors above to show")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(kind "${CMAKE_MATCH_1}")
    set(inc "${CMAKE_MATCH_2}")
    set(close "\"")
    if(kind STREQUAL "<")
      set(close ">")
    endif()
    set(why "")
    if(kind STREQUAL "<")
      # Qt's headers: QWidget, QtCore/..., qopenglfunctions.h
      if(inc MATCHES "^(Q[A-Za-z0-9]+|Qt[A-Za-z]*/.*|q[a-z0-9_]*\\.h)$" AND NOT from STREQUAL "gui/qt" AND
         NOT from_top STREQUAL "bench")
        set(why "only gui/qt includes Qt")
      endif()
    else()
      # Headers are named from the root of the tree; a name found beside the file counts as that file.
      set(target "${inc}")
      if(NOT EXISTS "${ROOT}/${inc}" AND EXISTS "${ROOT}/${dir}/${inc}")
        file(RELATIVE_PATH target "${ROOT}" "${ROOT}/${dir}/${inc}")
      endif()
      unit_of("${target}" to)
      top_of("${target}" to_top)
      if(to_top STREQUAL "tests" OR
         ((to_top STREQUAL "bench" OR to_top STREQUAL "fixtures") AND NOT from_top STREQUAL "bench"))
        set(why "nothing includes ${to_top}/")
      elseif(from_top STREQUAL "solver" AND (to_top STREQUAL "gui" OR to_top STREQUAL "platform"))
        set(why "the solver and the pre/post-processor share no code")
      elseif((from_top STREQUAL "gui" OR from_top STREQUAL "platform") AND to_top STREQUAL "solver")
        set(why "the solver and the pre/post-processor share no code")
      elseif(from_top STREQUAL "platform" AND to_top STREQUAL "gui")
        set(why "platform/ never includes gui/")
      elseif(from AND to)
        list(FIND allowed_${from} "${to}" at)
        if(at LESS 0)
          if(to MATCHES "^solver/.*/older$" AND NOT from MATCHES "^solver/.*/older$")
            set(why "vykf_core and vykf include nothing of the older/ rooms, which only the tests link")
          elseif(to STREQUAL "solver/control")
            set(why "nothing below the step driver includes solver/control")
          elseif((from STREQUAL "solver/elements/hex3d" AND to STREQUAL "solver/elements/tet3d") OR
                 (from STREQUAL "solver/elements/tet3d" AND to STREQUAL "solver/elements/hex3d"))
            set(why "the brick and tetrahedral families include nothing of each other")
          else()
            set(why "${from} does not depend on ${to}")
          endif()
        endif()
      endif()
    endif()
    if(why)
      message("${f}:${n}: includes ${kind}${inc}${close}: ${why}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files nfiles)
if(faults GREATER 0)
  message(FATAL_ERROR "check_layers: ${faults} forbidden include(s) in ${nfiles} files of ${ROOT}")
endif()
message("check_layers: ${nfiles} files of ${ROOT}, no forbidden include")
