# The include check on a small tree (fixture/): a widget that includes a view, a plot or a dialog,
# in every spelling the compiler takes (quotes, brackets, a path climbing up with "..", spaces
# around "#" and "include", a line continued by a backslash, an include below a line with an
# unclosed bracket), makes the only includes outside the floors; its allowed neighbours (a
# record's listed reference to the model, a dialog's views and plots, the picture programs, a
# folder's own subfolder, Format/ everywhere, system and Qt headers, an include in a comment)
# pass. The check must fail and name each file, line and include, and nothing else.
execute_process(COMMAND ${CMAKE_COMMAND} -DGUI_DIR=${CMAKE_CURRENT_LIST_DIR}/fixture
                        -P ${CMAKE_CURRENT_LIST_DIR}/../../../scripts/check-gui-floors.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected
    "gui/widgets/GLPreview.cpp:7: #include <views/GLSetup.h>: widgets may not include views"
    "gui/widgets/GLPreview.cpp:8: #include \"../views/TOpenGLForm.h\": widgets may not include views"
    "gui/widgets/GLPreview.cpp:9: #include \"plots/PlotPanel.h\": widgets may not include plots"
    "gui/widgets/GLPreview.cpp:10: #include \"dialogs/PreviewForm.h\": widgets may not include dialogs"
    "gui/widgets/PreviewFrame.h:4: #include \"views/ViewHost.h\": widgets may not include views")
if(status EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with forbidden includes:\n${out}${err}")
endif()
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not name a forbidden include (\"${line}\"):\n${err}")
  endif()
endforeach()
string(REGEX MATCHALL "may not include" reported "${err}")
list(LENGTH reported count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "The check reported ${count} includes, ${wanted} expected:\n${err}")
endif()
list(JOIN expected "\n" named)
message(STATUS "The check refused the ${wanted} forbidden includes:\n${named}")
