# The engine's include check on a small tree (fixture/): includes that run back up the floors (the
# bottom folder into the model, the recorder into the model, an element into the analyses and the
# analyst), in every spelling the compiler takes (quotes, brackets, a path climbing up with "..",
# spaces around "#" and "include", a line continued by a backslash), are the only includes outside
# the floors; their allowed neighbours (an element's nodes, sections, materials and loads, the
# model's elements and parts, the top object's analyst and builder, a file beside its includer,
# Format/ everywhere, system headers, an include in a comment) pass. The check must fail and name
# each file, line and include, and nothing else.
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${CMAKE_CURRENT_LIST_DIR}/fixture
                        -P ${CMAKE_CURRENT_LIST_DIR}/../../scripts/check-engine-floors.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected
    "Src/Element/Truss.cpp:7: #include <AnalysisMethod/OSigCategory.h>: Element may not include AnalysisMethod"
    "Src/Element/Truss.cpp:8: #include \"../Model/GroupData.h\": Element may not include Model"
    "Src/Element/Truss.cpp:9: #include \"Analyst/Analyst.h\": Element may not include Analyst"
    "Src/Recorder/Recorder.cpp:5: #include \"Model/Model.h\": Recorder may not include Model"
    "Src/Utility/Seeker.h:4: #include \"Model/NamedList.h\": Utility may not include Model")
if(status EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with includes running back up:\n${out}${err}")
endif()
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not name an include running back up (\"${line}\"):\n${err}")
  endif()
endforeach()
string(REGEX MATCHALL "may not include" reported "${err}")
list(LENGTH reported count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "The check reported ${count} includes, ${wanted} expected:\n${err}")
endif()
list(JOIN expected "\n" named)
message(STATUS "The check refused the ${wanted} includes running back up:\n${named}")
