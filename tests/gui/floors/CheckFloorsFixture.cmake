# The include check on a small tree (fixture/): a widget header that includes a view is the one
# include outside the floors; its allowed neighbours (a record's listed reference to the model, a
# dialog's views and plots, the picture programs, Format/ everywhere) pass. The check must fail
# and name the file, the line and the include, and nothing else.
execute_process(COMMAND ${CMAKE_COMMAND} -DGUI_DIR=${CMAKE_CURRENT_LIST_DIR}/fixture
                        -P ${CMAKE_CURRENT_LIST_DIR}/../../../scripts/check-gui-floors.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "gui/widgets/PreviewFrame.h:4: #include \"views/ViewHost.h\": widgets may not include views")
if(status EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with a forbidden include:\n${out}${err}")
endif()
string(FIND "${err}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The check did not name the forbidden include (\"${expected}\"):\n${err}")
endif()
string(REGEX MATCHALL "may not include" reported "${err}")
list(LENGTH reported count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "The check reported ${count} includes, one expected:\n${err}")
endif()
message(STATUS "The check refused the one forbidden include:\n${expected}")
