# The floors of the engine: every include under Src/ names a folder its own folder may use,
# however it is spelt (quotes or brackets, "#  include", a path climbing up with "..", continued
# over lines), since Src/ is the engine's include root (the reading of the includes is shared
# with the graphical program's check, scripts/floors-common.cmake). Run as
#
#   cmake [-DSRC_DIR=<folder>] -P scripts/check-engine-floors.cmake
#
# (SRC_DIR defaults to this tree's Src/). Each include outside the table below is reported as
# "<file>:<line>: #include <include>: <folder> may not include <folder>"; the script then fails.
# It also fails when the table lets a folder include one on its own floor or above: as long as
# every folder may include only floors below its own, no two folders can reach each other.
cmake_minimum_required(VERSION 3.22)

if(NOT SRC_DIR)
  get_filename_component(SRC_DIR "${CMAKE_CURRENT_LIST_DIR}/../Src" ABSOLUTE)
endif()
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

# "<floor> <folder>: <the folders it may include>", bottom to top. A folder includes itself, the
# folders listed for it and the file contracts (Format/, a library of its own that includes
# nothing of the engine), nothing else.
set(table
    # The bottom: the matrix, the console and the small helpers; the links to programs outside
    # the engine (the embedding host with its output-signal tree, the laboratory database).
    "0 Format:"
    "0 Utility:"
    "0 Link:"
    # The messages and result files (the recorder's operations that walk the model stand
    # above it, in Output/), and the model's parts that stand alone.
    "1 Recorder: Utility"
    "1 Material: Utility"
    "1 Node: Link Utility"
    "1 ModelPart: Utility"
    "2 Inputer: Recorder Utility"
    "2 Constraint: Recorder Utility"
    "2 Section: Material Utility"
    "2 LoadPattern: ModelPart Utility"
    "2 SystemEquation: Recorder"
    # The elements, then the model that holds every part.
    "3 Element: Link LoadPattern Material ModelPart Node Recorder Section Utility"
    "3 Solver: Recorder SystemEquation Utility"
    "3 Loader: LoadPattern Node Utility"
    "3 ConstraintHandler: Constraint Node Recorder SystemEquation Utility"
    "4 Model: Constraint Element LoadPattern Material ModelPart Node Recorder Section Utility"
    # What works on the whole model: result records, numbering, assembly, response tracing.
    "5 Output: Element Model Node Recorder Utility"
    "5 DOFNumberer: Constraint Element Model Node Recorder Utility"
    "5 SystemEQBuilder: Element Model Node Recorder SystemEquation Utility"
    "5 ResponseTracer: Element Model Node SystemEquation Utility"
    # The analyses, the analyst that runs them, and the input commands above both.
    "6 AnalysisMethod: Constraint ConstraintHandler DOFNumberer Element Inputer Link LoadPattern Loader Model Node Recorder ResponseTracer Solver SystemEQBuilder SystemEquation Utility"
    "7 Analyst: AnalysisMethod Constraint ConstraintHandler DOFNumberer Element Link LoadPattern Loader Material Model ModelPart Node Recorder Section Solver SystemEQBuilder SystemEquation Utility"
    "8 Commander: AnalysisMethod Analyst Constraint Element Inputer Link LoadPattern Material Model ModelPart Node Recorder Section SystemEquation Utility"
    "9 CommandBroker: Commander Inputer Recorder Utility"
    "10 ModelBuilder: Analyst CommandBroker Inputer Model Node Recorder Utility"
    # The top object and the program's entry point.
    "11 Korval: Analyst Inputer Link Model ModelBuilder Recorder Utility")

# Includes allowed outside the table ("<file> -> <include>"): none.
set(exceptions "")

set(floors "")
set(faults 0)
foreach(row IN LISTS table)
  if(NOT row MATCHES "^([0-9]+) ([A-Za-z]+):(.*)$")
    message(FATAL_ERROR "scripts/check-engine-floors.cmake: a row of the table reads \"${row}\"")
  endif()
  set(folder ${CMAKE_MATCH_2})
  set(level_of_${folder} ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_3}" uses)
  separate_arguments(uses_${folder} UNIX_COMMAND "${uses}")
  list(APPEND floors ${folder})
endforeach()
foreach(folder IN LISTS floors)
  foreach(used IN LISTS uses_${folder})
    if(NOT DEFINED level_of_${used})
      message("Src/${folder} may include ${used}, which is on no floor")
      math(EXPR faults "${faults} + 1")
    elseif(NOT level_of_${used} LESS level_of_${folder})
      message("Src/${folder} (floor ${level_of_${folder}}) may include ${used} (floor ${level_of_${used}}), "
              "which is not below it")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/floors-common.cmake)
set(open_folders Format)
korval_check_floors(TREE "${SRC_DIR}" SHOWN Src ROOTS "${SRC_DIR}" FLOORS ${floors} RESULT include_faults)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} folder(s) of the table may include one not below them")
endif()
if(include_faults GREATER 0)
  message(FATAL_ERROR "${include_faults} include(s) under ${SRC_DIR} run outside the floors")
endif()
