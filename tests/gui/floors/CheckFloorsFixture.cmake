# The include check on a small tree (fixture/): a widget that includes a view, a plot or a dialog,
# in every spelling the compiler takes (quotes, brackets, a path climbing up with "..", a dotted
# name the compiler finds below the include root rather than beside the including file, spaces
# around "#" and "include", a line continued by a backslash, an include below a line with an
# unclosed bracket), in a header of another suffix (widgets/Bridge.hpp) and through a linked
# folder that lands among the views (widgets/shown), makes the only includes outside the floors;
# its allowed neighbours (a record's listed reference to the model, a dialog's views and plots,
# the picture programs, a folder's own subfolder, Format/ everywhere, system and Qt headers, an
# include in a comment) pass. The check must fail and name each file, line and include, and
# nothing else.
include(${CMAKE_CURRENT_LIST_DIR}/../../support/ExpectFloorCheckRefuses.cmake)
expect_floor_check_refuses(
    ${CMAKE_CURRENT_LIST_DIR}/../../../scripts/check-gui-floors.cmake
    GUI_DIR ${CMAKE_CURRENT_LIST_DIR}/fixture "forbidden includes"
    "gui/widgets/GLPreview.cpp:7: #include <views/GLSetup.h>: widgets may not include views"
    "gui/widgets/GLPreview.cpp:8: #include \"../views/TOpenGLForm.h\": widgets may not include views"
    "gui/widgets/GLPreview.cpp:9: #include \"plots/PlotPanel.h\": widgets may not include plots"
    "gui/widgets/GLPreview.cpp:10: #include \"dialogs/PreviewForm.h\": widgets may not include dialogs"
    "gui/widgets/PreviewFrame.h:4: #include \"views/ViewHost.h\": widgets may not include views"
    "gui/widgets/PreviewFrame.h:8: #include \"base/../views/GLSetup.h\": widgets may not include views"
    "gui/widgets/Bridge.hpp:4: #include \"views/ViewHost.h\": widgets may not include views"
    "gui/widgets/ShownFrame.h:4: #include \"widgets/shown/GLSetup.h\": widgets may not include views")
