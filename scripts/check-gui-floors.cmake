# The floors of the graphical program: every `#include "<folder>/..."` under gui/ names a folder
# its own folder may use. Run as
#
#   cmake [-DGUI_DIR=<folder>] -P scripts/check-gui-floors.cmake
#
# (GUI_DIR defaults to this tree's gui/). Each include outside the table below is reported as
# "<file>:<line>: <include>: <folder> may not include <folder>"; the script then fails.
#
# Bottom to top: base (Qt Core helpers: platform layer, units, number and text helpers, paths,
# the exception wall) - records - model - school - files - results - widgets (shared Qt widgets)
# - views - plots - dialogs - main (with the picture programs in tools/). A folder includes
# itself and the folders listed for it; the file-contract library (Format/) is open to all.
cmake_minimum_required(VERSION 3.22)

if(NOT GUI_DIR)
  get_filename_component(GUI_DIR "${CMAKE_CURRENT_LIST_DIR}/../gui" ABSOLUTE)
endif()

set(floors base records model school files results widgets views plots dialogs main)
set(uses_base "")
set(uses_records base)
set(uses_model records base)
set(uses_school model records base)
set(uses_files school model records base)
set(uses_results model base)
set(uses_widgets base)
set(uses_views model records widgets base)
set(uses_plots results model widgets base)
set(uses_dialogs plots views widgets results files school model records base)
set(uses_main ${floors})
# Folders that stand on another floor.
set(floor_of_tools main)

# The records that refer back to the model elements they describe (file -> include).
set(exceptions
    "records/JointElementProperties.cpp -> model/JointElement.h"
    "records/PanelElementProperties.cpp -> model/PanelElement.h"
    "records/SectionFlyweight.cpp -> model/LineElement.h"
    "records/StaticAnalysisCommands.cpp -> model/LoadCaseFactory.h")

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${GUI_DIR}" "${GUI_DIR}/*.h" "${GUI_DIR}/*.cpp")
list(SORT sources)
set(faults 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(source STREQUAL folder)
    continue()  # a file at the top of gui/ (none today) stands on no floor
  endif()
  set(floor ${folder})
  if(DEFINED floor_of_${folder})
    set(floor ${floor_of_${folder}})
  endif()
  if(NOT floor IN_LIST floors)
    message("gui/${source}: folder ${folder} is on no floor of scripts/check-gui-floors.cmake")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS "${GUI_DIR}/${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(([A-Za-z0-9_]+)/[^\"]*)\"")
      continue()
    endif()
    set(include "${CMAKE_MATCH_1}")
    set(target "${CMAKE_MATCH_2}")
    if(target STREQUAL "Format" OR target STREQUAL folder OR target IN_LIST uses_${floor})
      continue()
    endif()
    if("${source} -> ${include}" IN_LIST exceptions)
      continue()
    endif()
    message("gui/${source}:${number}: #include \"${include}\": ${folder} may not include ${target}")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) under ${GUI_DIR} run outside the floors")
endif()
