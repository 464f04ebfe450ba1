# The floors of the graphical program: every include under gui/ names a folder its own folder may
# use, however it is spelt (quotes or brackets, "#  include", a path climbing up with "..",
# continued over lines), since gui/ is an include root (the reading of the includes is shared
# with the engine's check, scripts/floors-common.cmake). Run as
#
#   cmake [-DGUI_DIR=<folder>] -P scripts/check-gui-floors.cmake
#
# (GUI_DIR defaults to this tree's gui/). Each include outside the table below is reported as
# "<file>:<line>: #include <include>: <folder> may not include <folder>"; the script then fails.
#
# Bottom to top: base (Qt Core helpers: platform layer, units, number and text helpers, paths,
# the exception wall) - records - model - school - files - results - widgets (shared Qt widgets)
# - views - plots - dialogs - main (with the picture programs in tools/). A folder includes
# itself and the folders listed for it; the file-contract library (Format/) is open to all.
cmake_minimum_required(VERSION 3.22)

if(NOT GUI_DIR)
  get_filename_component(GUI_DIR "${CMAKE_CURRENT_LIST_DIR}/../gui" ABSOLUTE)
endif()
get_filename_component(GUI_DIR "${GUI_DIR}" ABSOLUTE)
# The engine's sources, the program's other include root, stand beside gui/.
get_filename_component(SRC_DIR "${GUI_DIR}/../Src" ABSOLUTE)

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

include(${CMAKE_CURRENT_LIST_DIR}/floors-common.cmake)
# The file-contract library (Format/) is open to all.
set(open_folders Format)
korval_check_floors(TREE "${GUI_DIR}" SHOWN gui ROOTS "${GUI_DIR}" "${SRC_DIR}" FLOORS ${floors} RESULT faults)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) under ${GUI_DIR} run outside the floors")
endif()
