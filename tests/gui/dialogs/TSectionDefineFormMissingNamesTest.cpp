// A section that names a material or an interaction surface the model file does not define keeps
// the names through "Define Sections": its page shows them, and a Modify that changes a number, or
// an Add Copy of it, writes them back, so the saved model names them as the file did and the
// engine stops on the save as it stops on the file.
#include "dialogs/TSectionDefineForm.h"

#include "dialogs/support/PortalRun.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "support/EngineRun.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The portal frame of two columns and a beam; the columns' section line is the case's.
std::string Portal(const std::string& columnSection)
{
    return "KORVAL\nA portal whose column section names what the file does not define\nkN\nm\n"
           "Node 1 0 0 0\nNode 2 0 4 0\nNode 3 6 4 0\nNode 4 6 0 0\n"
           "DOF 1 -1 -1 -1 -1 -1 -1\nDOF 4 -1 -1 -1 -1 -1 -1\n"
           "DOF 2  0  0 -1 -1 -1  0\nDOF 3  0  0 -1 -1 -1  0\n"
           "Material Elastic STEEL 2.0e8 0.3\n" +
           columnSection +
           "Section BCSection BEAM STEEL 0 1000 3.0e-4 3.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
           "Element BeamColumn C1 1 2 COLUMN\nElement BeamColumn B1 2 3 BEAM\nElement BeamColumn C2 4 3 COLUMN\n"
           "LoadPattern NodalLoad WIND 2 42 0 0\nAnalysis LoadControl WIND 1.0 4\nSTOP\n";
}

struct MissingNameCase {
    const char* title;
    std::string section;     // the columns' section line of the file
    int page;                // the page that shows it
    const char* izEdit;      // the page's Iz edit
    std::string written;     // the start of the section's line in the save, names as the file gave them
    std::string engineStop;  // what the engine's stop on the file and on the save says
};

const std::vector<MissingNameCase> kCases = {
    {"material and surface of a BCSection", "Section BCSection COLUMN M1 IS1 1000 2.0e-4 2.0e-4 1e-4 1e-3 1e-3 0 0\n",
     TSectionDefineForm::BCSectionPage, "edt_0Iz", "Section BCSection COLUMN M1 IS1 1000 4e-05 ",
     "Material assigned error in Section COLUMN!"},
    {"an action material of a BCSection02",
     "Section BCSection02 COLUMN STEEL STEEL M2 STEEL STEEL 0 1000 2.0e-4 2.0e-4 1e-4 1e-3 1e-3 0 0\n",
     TSectionDefineForm::BCSection02Page, "edit1_7Iz",
     "Section BCSection02 COLUMN STEEL STEEL M2 STEEL STEEL 0 1000 4e-05 ",
     "Material assigned error in Section COLUMN!"},
    {"a hinge material and the surface of a BCSection03",
     "Section BCSection03 COLUMN STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL <M 3> <IS 3> 1000 2.0e-4 2.0e-4 "
     "1e-4 1e-3 1e-3 0 0\n",
     TSectionDefineForm::BCSection03Page, "Edit_12_Iz",
     "Section BCSection03 COLUMN STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL <M 3> <IS 3> 1000 4e-05 ",
     "Material assigned error in Section COLUMN!"},
};

class SectionMissingNamesTest : public PortalRunTest, public ::testing::WithParamInterface<MissingNameCase> {
protected:
    SectionMissingNamesTest() : PortalRunTest("PORTAL.ipt") { Register<TSectionDefineForm>(); }

    std::string OpenedText() const override { return Portal(GetParam().section); }

    // "Define Section" from the tool bar, "Click to:" set and COLUMN chosen in the list as the user
    // picks it.
    TSectionDefineForm* ShowColumn(TSectionDefineForm::Mode mode)
    {
        auto* dialog = OpenFromToolBar<TSectionDefineForm>(form->SpeedButton2);
        if (dialog == nullptr) return nullptr;
        dialog->RadioGroup1->Button(mode)->click();
        auto* list = dialog->findChild<QComboBox*>("SectionComboBox");
        list->setEditText("COLUMN");
        emit list->textActivated("COLUMN");
        return dialog;
    }

    // Iz typed over with key events, then OK.
    static void TypeIzAndPressOk(TSectionDefineForm& dialog, const char* edit)
    {
        auto* iz = dialog.findChild<QLineEdit*>(edit);
        ASSERT_NE(iz, nullptr) << edit;
        iz->setFocus();
        iz->selectAll();
        QTest::keyClicks(iz, "4e-5");
        ASSERT_EQ(iz->text(), "4e-5");
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    }
};

// Modify with one number changed: the section's line names what the file named, the new Iz with it.
TEST_P(SectionMissingNamesTest, AModifyKeepsTheNames)
{
    const MissingNameCase& c = GetParam();
    TSectionDefineForm* dialog = ShowColumn(TSectionDefineForm::EditMode);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->PageControl1->currentIndex(), c.page);
    ASSERT_NO_FATAL_FAILURE(TypeIzAndPressOk(*dialog, c.izEdit));
    ASSERT_FALSE(ui.questions.empty());
    EXPECT_EQ(ui.questions.back().text, "Modify COLUMN?");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("COLUMN")->properties[SectionFlyweight::Iz], 4e-5);

    Save();
    EXPECT_NE(saved.find("\n" + c.written), std::string::npos) << saved;
    const EngineRun original = EngineRun::Run(OpenedText(), "PORTAL");
    const EngineRun run = EngineRun::Run(saved, "PORTAL");
    EXPECT_NE(original.exitStatus, 0);
    EXPECT_EQ(run.exitStatus, original.exitStatus) << run.err;
    EXPECT_NE(original.err.find(c.engineStop), std::string::npos) << original.err;
    EXPECT_EQ(run.LastErrorLine(), original.LastErrorLine());
}

// Add Copy of the section: the copy names what the section names.
TEST_P(SectionMissingNamesTest, ACopyKeepsTheNames)
{
    const MissingNameCase& c = GetParam();
    TSectionDefineForm* dialog = ShowColumn(TSectionDefineForm::AddCopyMode);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->PageControl1->currentIndex(), c.page);
    ASSERT_NO_FATAL_FAILURE(TypeIzAndPressOk(*dialog, c.izEdit));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(SectionFlyweightFactory::Instance()->GetSections().size(), 3U);
    const SectionFlyweight* copy = SectionFlyweightFactory::Instance()->GetSections().back();
    EXPECT_EQ(copy->MissingNames(), SectionFlyweightFactory::Instance()->Find("COLUMN")->MissingNames());

    Save();
    std::string written = c.written;
    written.replace(written.find("COLUMN"), 6, copy->GetTag());
    EXPECT_NE(saved.find("\n" + written), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(Slots, SectionMissingNamesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MissingNameCase>& info) {
                             return std::to_string(info.index);
                         });

}  // namespace
