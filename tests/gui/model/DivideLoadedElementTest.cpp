// Dividing an element that carries element loads of its own span, as the main window divides the
// selected line elements: the loads belong to the span, and none of the pieces would carry them,
// so a selection that holds such an element divides nothing. The message names the element and its
// load cases; the model, its save, the selection and the undo history stay as they were. Floor
// areas' shares and zero loads are no loads of the element's own: such elements divide.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A cantilever E1 with a point load (DL) and a uniform load (LL) of its own, and a truss T1 with a
// load of its own (DL), as the program saves them beside their engine lines; and an unloaded beam
// E2.
const char* const kLoaded =
    "KORVAL\nA cantilever with element loads\nkN\nm\n"
    "Node  N1 0 0 0\nNode  N2 4 0 0\nNode  N3 0 3 0\nNode  N4 8 0 0\n"
    "DOF  N1 -1 -1 -1 -1 -1 -1\nDOF  N3 -1 -1 -1 -1 -1 -1\n"
    "LoadPattern  NodalLoad  DEAD N2 0 -1 0 0 0 0\n"
    "Material  Elastic STEEL 2e+08 0.3\n"
    "Section BCSection S1 STEEL 0 0.01 1e-04 1e-04 1e-04 1e-04 1e-04 0.005 0.005\n"
    "GUI_LoadCase  DL\nGUI_LoadCase  LL\n"
    "Element  BeamColumn  E1 N1 N2 S1 0 0 1 E1_ElemCase 1\n"
    "Element  BeamColumn  E2 N2 N4 S1 0 0 1 0 0\n"
    "Element  Truss  T1 N3 N2 STEEL 0.01 0 1 T1_ElemCase 1\n"
    "GUI_ElementLoad FEF DL  T1    User_Define_FEF  USER_DEFINED_IN_LOCAL -1  0  0  0  0  0  -1  0  0  0  0  0\n"
    "ElemLoadCase  T1_ElemCase  T1_DL  1\n"
    "ElementLoad  FEF  T1_DL  0  -1  0  0  0  0  0  -1  0  0  0  0  0\n"
    "GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4  0.5\n"
    "GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.5\n"
    "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1\n"
    "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2\n"
    "ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2\n"
    "GUI_Analysis  Gravity  G1  DEAD  1  DL  1  LL  1  ON\n"
    "Analysis  Gravity  DEAD  1\n"
    "Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n";

class DivideLoadedElementTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

TEST_F(DivideLoadedElementTest, AnElementWithLoadsOfItsOwnDividesNothingInEitherOrder)
{
    struct Row {
        std::vector<std::string> names;
        const char* message;
    };
    const std::string e1 = "Element E1 carries element loads of load cases DL and LL, which belong to its span and "
                           "would pass to none of its pieces; remove them first, then assign them to the pieces\n"
                           "No element was divided.";
    const Row rows[] = {
        {{"E1"}, e1.c_str()},
        {{"E2", "E1"}, e1.c_str()},
        {{"E1", "E2"}, e1.c_str()},
        {{"T1"},
         "Element T1 carries element loads of load case DL, which belong to its span and would pass to none of its "
         "pieces; remove them first, then assign them to the pieces\nNo element was divided."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.names.front() + (row.names.size() > 1 ? " " + row.names.back() : ""));
        OpenText(kLoaded);
        const std::string before = SaveText("before.ipt");
        ui.messages.clear();
        PushEdit();  // an edit the user may still undo
        std::vector<LineElement*> chosen;
        for (const std::string& name : row.names) chosen.push_back(Element(name));
        selection.SelectedLineElements = chosen;
        actions.DivisionCount = 2;
        actions.DivisionRatio = 1.0F;
        EXPECT_FALSE(actions.Divide());
        EXPECT_EQ(ui.messages, (std::vector<std::string>{row.message}));
        EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 3U);
        EXPECT_EQ(selection.SelectedLineElements, chosen);
        EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1U);
        EXPECT_EQ(SaveText(), before);
    }
    // The unloaded beam alone divides.
    OpenText(kLoaded);
    ui.messages.clear();
    selection.SelectedLineElements = {Element("E2")};
    actions.DivisionCount = 2;
    actions.DivisionRatio = 1.0F;
    EXPECT_TRUE(actions.Divide());
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 4U);
}

}  // namespace
