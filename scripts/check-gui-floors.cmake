# The floors of the graphical program: every include under gui/ names a folder its own folder may
# use, however it is spelt (quotes or brackets, "#  include", a path climbing up with "..",
# continued over lines), since gui/ is an include root. Run as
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
  file(READ "${GUI_DIR}/${source}" text)
  get_filename_component(source_dir "${GUI_DIR}/${source}" DIRECTORY)
  # The file is read whole and cut into lines here: the characters CMake's lists treat specially
  # (";", "[", "]", "\\") become spaces first, so an unclosed bracket or a trailing backslash in
  # the code cannot join lines. A line continued by a backslash is marked before that and joined
  # to the next below, as the preprocessor joins it; it is reported at its first line.
  string(ASCII 1 continued)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\\\n" "${continued}\n" text "${text}")
  foreach(special ";" "[" "]" "\\")
    string(REPLACE "${special}" " " text "${text}")
  endforeach()
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  set(joined "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(joined STREQUAL "")
      set(first ${number})
    endif()
    string(APPEND joined "${line}")
    if(joined MATCHES "${continued}$")
      string(REPLACE "${continued}" "" joined "${joined}")
      continue()
    endif()
    set(line "${joined}")
    set(joined "")
    # Every spelling the compiler takes: spaces around "#" and "include", quotes or brackets.
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(\"([^\"]*)\"|<([^>]*)>)")
      continue()
    endif()
    if(CMAKE_MATCH_2)
      set(written "\"${CMAKE_MATCH_2}\"")
      set(path "${CMAKE_MATCH_2}")
      set(quoted TRUE)
    else()
      set(written "<${CMAKE_MATCH_3}>")
      set(path "${CMAKE_MATCH_3}")
      set(quoted FALSE)
    endif()
    # Where the compiler finds it: a quoted name first beside the including file, a name with
    # "." or ".." in it resolved from there (or from gui/ when bracketed), any other name below
    # an include root, gui/ or Src/, named by its first folder.
    set(dotted FALSE)
    if(path MATCHES "(^|/)\\.\\.?(/|$)")
      set(dotted TRUE)
    endif()
    if(quoted AND (dotted OR EXISTS "${source_dir}/${path}"))
      cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE found)
    elseif(dotted)
      cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${GUI_DIR}" NORMALIZE OUTPUT_VARIABLE found)
    else()
      if(NOT path MATCHES "^([^/]+)/")
        continue()  # a system header or a file beside the including one
      endif()
      set(include "${path}")
      set(target "${CMAKE_MATCH_1}")
      # A bracketed name is a system or Qt header unless it names a folder of gui/ or Src/.
      if(NOT quoted AND NOT target IN_LIST floors AND NOT IS_DIRECTORY "${GUI_DIR}/${target}"
         AND NOT IS_DIRECTORY "${SRC_DIR}/${target}")
        continue()
      endif()
    endif()
    if(DEFINED found)
      cmake_path(IS_PREFIX GUI_DIR "${found}" NORMALIZE in_gui)
      cmake_path(IS_PREFIX SRC_DIR "${found}" NORMALIZE in_src)
      if(in_gui)
        file(RELATIVE_PATH include "${GUI_DIR}" "${found}")
      elseif(in_src)
        file(RELATIVE_PATH include "${SRC_DIR}" "${found}")
      else()
        set(include "${path}")  # climbed out of both roots: refused below
      endif()
      unset(found)
      if(NOT in_gui AND NOT in_src)
        set(target "${path}")
      elseif(include MATCHES "^([^/]+)/")
        set(target "${CMAKE_MATCH_1}")
      else()
        continue()  # a file at the top of a root stands on no floor
      endif()
    endif()
    if(target STREQUAL "Format" OR target STREQUAL folder OR target IN_LIST uses_${floor})
      continue()
    endif()
    if("${source} -> ${include}" IN_LIST exceptions)
      continue()
    endif()
    message("gui/${source}:${first}: #include ${written}: ${folder} may not include ${target}")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) under ${GUI_DIR} run outside the floors")
endif()
