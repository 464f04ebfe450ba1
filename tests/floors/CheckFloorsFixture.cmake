# The engine's include check on a small tree (fixture/): includes that run back up the floors (the
# bottom folder into the model, the recorder into the model, an element into the analyses and the
# analyst), in every spelling the compiler takes (quotes, brackets, a path climbing up with "..",
# a dotted name the compiler finds below the include root rather than beside the including file,
# spaces around "#" and "include", a line continued by a backslash), in a header of another suffix
# (Utility/Bridge.hpp) and a file of any name it includes (Utility/Steps.table), and through a
# linked folder of the bottom floor that lands in the model (Utility/Shared), are the only
# includes outside the floors; their allowed neighbours (an element's nodes, sections, materials
# and loads, the model's elements and parts, the top object's analyst and builder, also through a
# linked folder, a file beside its includer, Format/ everywhere, system headers, an include in a
# comment) pass. The check must fail and name each file, line and include, and nothing else.
include(${CMAKE_CURRENT_LIST_DIR}/../support/ExpectFloorCheckRefuses.cmake)
expect_floor_check_refuses(
    ${CMAKE_CURRENT_LIST_DIR}/../../scripts/check-engine-floors.cmake
    SRC_DIR ${CMAKE_CURRENT_LIST_DIR}/fixture "includes running back up"
    "Src/Element/Truss.cpp:7: #include <AnalysisMethod/OSigCategory.h>: Element may not include AnalysisMethod"
    "Src/Element/Truss.cpp:8: #include \"../Model/GroupData.h\": Element may not include Model"
    "Src/Element/Truss.cpp:9: #include \"Analyst/Analyst.h\": Element may not include Analyst"
    "Src/Recorder/Recorder.cpp:5: #include \"Model/Model.h\": Recorder may not include Model"
    "Src/Utility/Console.h:5: #include \"Element/../Analyst/Analyst.h\": Utility may not include Analyst"
    "Src/Utility/Seeker.h:4: #include \"Model/NamedList.h\": Utility may not include Model"
    "Src/Utility/Bridge.hpp:5: #include \"Model/Model.h\": Utility may not include Model"
    "Src/Utility/Steps.table:1: #include \"Analyst/Analyst.h\": Utility may not include Analyst"
    "Src/Utility/Tally.h:4: #include \"Utility/Shared/Groups.h\": Utility may not include Model"
    "Src/Utility/Tally.h:5: #include \"Shared/Groups.h\": Utility may not include Model")
