// Sections defined and edited in "Define Sections" on a model open in the window, saved by the
// window and run by the engine of this build: the engine takes what the dialog wrote.
#include "dialogs/TSectionDefineForm.h"

#include "dialogs/TModifyParametersForm.h"
#include "dialogs/support/PortalRun.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>

namespace {

class SectionDefineFormRunTest : public PortalRunTest {
protected:
    SectionDefineFormRunTest() { Register<TSectionDefineForm>(); }

    // "Define Section" in the tool bar.
    TSectionDefineForm* OpenDialog() { return OpenFromToolBar<TSectionDefineForm>(form->SpeedButton2); }

    template <class Control>
    static Control* Find(QWidget* dialog, const char* name)
    {
        auto* control = dialog->findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
};

// The columns' Iz doubled on the beam-column page: r = kb / kc = 0.5 and the sway of the
// closed form k = 24 E Ic / h³ (1 + 6r) / (4 + 6r) is H / k = 42 / 17142.86 = 2.450E-03 m.
TEST_F(SectionDefineFormRunTest, DoublingTheColumnsIzGivesTheClosedFormSway)
{
    TSectionDefineForm* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->RadioGroup1->Button(2)->click();  // Edit/Show Section
    auto* list = Find<QComboBox>(dialog, "SectionComboBox");
    list->setEditText("COLUMN");
    emit list->textActivated("COLUMN");
    auto* iz = Find<QLineEdit>(dialog, "edt_0Iz");
    ASSERT_EQ(iz->text(), "2.000E-04");
    iz->setText("4.0e-4");
    Find<QPushButton>(dialog, "BitBtn1")->click();
    ASSERT_FALSE(ui.questions.empty());
    EXPECT_EQ(ui.questions.back().text, "Modify COLUMN?");

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // The example's load-control case (WIND, 1.0, 4 steps) is kept.
    EXPECT_NE(saved.find("\nAnalysis  LoadControl  WIND  1  4\n"), std::string::npos) << saved;
    for (const char* node : {"2", "3"})
        EXPECT_NEAR(LastNodeResponse(run, 4, NodeIndex(node), 0), 42.0 / (24 * 2.0e8 * 4.0e-4 / 64 * 4.0 / 7.0), 1e-8)
            << node;
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// An I-shape made on "4.I/W" with STEEL in "Mat-P-T" (filling all nine hinge boxes) and its Iz
// factor halved through "Property", given to the beam: the engine reads a BCSection03 with STEEL in
// every slot, A = 0.0097 and Iz = 0.5 × 2.6466E-04.
TEST_F(SectionDefineFormRunTest, AnIShapeWithAHalvedIzFactorReachesTheEngine)
{
    TSectionDefineForm* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->RadioGroup1->Button(0)->click();  // Add New Section
    dialog->PageControl1->setCurrentIndex(3);
    Find<QLineEdit>(dialog, "Edit_1_Tag")->setText("W300");
    const char* dimensions[][2] = {{"edt_1t3", "0.4"},  {"edt_1t2", "0.2"},  {"edt_1tf", "0.015"},
                                   {"edt_1tw", "0.01"}, {"edt_1t2b", "0.2"}, {"edt_1tfb", "0.015"}};
    for (const auto& [name, value] : dimensions) Find<QLineEdit>(dialog, name)->setText(value);
    auto* axial = Find<QComboBox>(dialog, "ComboBox1_Mat_P_T");
    axial->setCurrentIndex(axial->findText("STEEL"));
    emit axial->textActivated("STEEL");  // as the user picks it from the list
    ASSERT_EQ(Find<QComboBox>(dialog, "ComboBox1_Mat_Vz_j")->currentText(), "STEEL");

    // No I-shape is current: "Property" edits the factors the next section takes.
    Find<QPushButton>(dialog, "Button3")->click();
    TModifyParametersForm* factors = dialog->FactorForm;
    ASSERT_NE(factors, nullptr);
    EXPECT_FALSE(factors->GroupBox1->isEnabled());
    factors->FactorEdits[SectionFlyweight::Iz]->setText("0.5");
    factors->BitBtn1->click();
    EXPECT_EQ(ui.messages.back(), "Parameters have been modifid successfully!");
    ui.messages.clear();

    Find<QPushButton>(dialog, "BitBtn1")->click();
    ASSERT_FALSE(ui.questions.empty());
    EXPECT_EQ(ui.questions.back().text, "Add New Section ");
    SectionFlyweight* w300 = SectionFlyweightFactory::Instance()->Find("W300");
    ASSERT_NE(w300, nullptr) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_EQ(w300->propertyFactors[SectionFlyweight::Iz], 0.5);
    LineElement* beam = ElementDB::Instance()->FindLineElementByName("B1");
    ASSERT_NE(beam, nullptr);
    beam->SetSection(w300);

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const std::string echo = run.ReadText(".Echo");
    const std::size_t at = echo.find("W300");
    ASSERT_NE(at, std::string::npos) << echo;
    const std::string entry = echo.substr(at, 600);
    EXPECT_NE(entry.find("BCSection03"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Mat.= STEEL, STEEL, STEEL, STEEL, STEEL, STEEL, STEEL, STEEL, STEEL\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("A=9.700E-03 Iz=1.323E-04"), std::string::npos) << entry;
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

}  // namespace
