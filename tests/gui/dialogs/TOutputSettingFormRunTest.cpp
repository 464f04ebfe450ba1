// The examples' portal frame under its lateral load of 42 kN at the left joint, run by the engine
// after the output and division dialogs changed the model: the relative response the dialog asked
// for, and the same sway after the beam is divided.
#include "dialogs/TDivideElemForm.h"
#include "dialogs/TOutputSettingForm.h"

#include "dialogs/support/PortalRun.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The words of the last line of a result table that holds any.
Strings LastRow(const std::string& table)
{
    Strings words;
    std::istringstream rows(table);
    for (std::string row; std::getline(rows, row);) {
        std::istringstream in(row);
        Strings found;
        for (std::string word; in >> word;) found.push_back(word);
        if (!found.empty()) words = found;
    }
    return words;
}

// The example (kN, m): columns h = 4 with E Ic = 4.0e4, beam L = 6 with E Ib = 6.0e4, fixed
// bases; the sway stiffness 24 E Ic / h^3 (1 + 6r) / (4 + 6r) = 10500 kN/m with r = 1, so the
// 42 kN of load case WIND at the left joint sway the beam by 4.0e-3 m.
class OutputSettingFormRun : public PortalRunTest {
protected:
    OutputSettingFormRun()
    {
        Register<TAnalysisSettingForm>();
        Register<TOutputSettingForm>();
        Register<TDivideElemForm>();
    }

    void SetUp() override
    {
        PortalRunTest::SetUp();
        if (HasFatalFailure()) return;
        for (Node* node : NodeDB::Instance()->primaryNodes) {
            if (node->x == 0.0F && node->y == 0.0F && node->z == 0.0F) base = node;
            if (node->x == 0.0F && node->y == 4.0F && node->z == 0.0F) joint = node;
            if (node->x == 6.0F && node->y == 4.0F && node->z == 0.0F) beamEnd = node;
        }
        ASSERT_NE(base, nullptr);
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(beamEnd, nullptr);
        ASSERT_EQ(joint->nodalLoads.at("WIND"), (std::vector<double>{42, 0, 0, 0, 0, 0}));
        ASSERT_NO_FATAL_FAILURE(MakeStaticCase("LATERAL", "WIND"));
    }

    Node* base = nullptr;     // (0, 0, 0), fixed
    Node* joint = nullptr;    // (0, 4, 0), loaded
    Node* beamEnd = nullptr;  // (6, 4, 0)
};

TEST_F(OutputSettingFormRun, ARelativePairAskedForInTheDialogRecordsTheSway)
{
    form->OutputSettingExecute(nullptr);
    auto* output = Opened<TOutputSettingForm>();
    ASSERT_NE(output, nullptr);
    // Both orders of the pair: the engine records the first node's response less the second's.
    for (const auto& [first, second] : {std::pair{base, joint}, std::pair{joint, base}}) {
        output->ComboBox2->setEditText("UX");
        output->ComboBox3->setEditText(QString::fromStdString(first->name));
        output->ComboBox4->setEditText(QString::fromStdString(second->name));
        output->BitBtn5->click();
    }
    // The example asks for no relative response: its engine lines are off until switched on.
    EXPECT_FALSE(output->CheckBox7->isChecked());
    output->CheckBox7->setChecked(true);
    output->BitBtn1->click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    ASSERT_TRUE(run.HasResult(".NodeRelDisp")) << saved;
    const std::string table = run.ReadText(".NodeRelDisp");
    EXPECT_NE(table.find("-----UX----- -----UX-----"), std::string::npos) << table;
    const Strings last = LastRow(table);
    ASSERT_EQ(last.size(), 3U) << table;
    EXPECT_EQ(last[1], "-4.000E-03") << table;  // base - joint
    EXPECT_EQ(last[2], "4.000E-03") << table;   // joint - base
}

TEST_F(OutputSettingFormRun, TheBeamDividedInTheDialogSwaysAsBefore)
{
    const EngineRun before = SaveAndRun();
    ASSERT_EQ(before.exitStatus, 0) << before.out << before.err << saved;
    EXPECT_EQ(LastStepUX(before.ReadText(".NodeAbsDisp"), joint->name), "4.000E-03");

    // The beam picked in the frame's own plane, X-Y at Z = 0.
    form->ShowPlaneComboBox->setCurrentText("Z - 1");
    form->ShowPlaneComboBoxChange(form->ShowPlaneComboBox);
    // The division points are nodes of their own unless an existing node lies within the
    // duplicate tolerance (two pixels of the view); the offscreen view is small, its pixels long,
    // so the tolerance is a millimetre here.
    NodeDB::Instance()->duplicateTolerance = 1e-3F;
    ASSERT_NE(SelectBeam("B1"), nullptr);
    form->DivideElemClick(nullptr);
    auto* divide = Opened<TDivideElemForm>();
    ASSERT_NE(divide, nullptr);
    divide->LabeledEdit1->setText("4");
    divide->LabeledEdit2->setText("1");
    divide->BitBtn1->click();
    ASSERT_EQ(ui.messages, (Strings{"Done!"}));
    // Four beams of 1.5 between the joints, each on three new nodes or the joints.
    const std::vector<LineElement*>& beams = ElementDB::Instance()->beams;
    ASSERT_EQ(beams.size(), 4U);
    for (const LineElement* piece : beams) EXPECT_NEAR(piece->Length(), 1.5, 1e-6);
    EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), 7U);

    const EngineRun after = SaveAndRun();
    ASSERT_EQ(after.exitStatus, 0) << after.out << after.err << saved;
    const std::string table = after.ReadText(".NodeAbsDisp");
    EXPECT_EQ(LastStepUX(table, joint->name), "4.000E-03") << table;
    EXPECT_EQ(LastStepUX(table, beamEnd->name), "4.000E-03") << table;
}

}  // namespace
