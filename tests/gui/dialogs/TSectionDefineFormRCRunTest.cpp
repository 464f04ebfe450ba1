// A reinforced-concrete column of a saved model, opened, edited on the rectangular page of
// "Define Sections", saved and run by the engine of this build; the file opened again gives the
// edited section and its bars back.
#include "dialogs/TSectionDefineForm.h"
#include "dialogs/support/RecordingContext.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/Rebar.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCRectangularSection.h"
#include "support/EngineRun.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class SectionFormRCRunTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        LineElement::ResetCounters();
        UnitControlCenter::Instance()->Read("kgf", "cm");
    }

    // A 300 cm cantilever of a 40 x 40 column C1 (f'c 280, fyl 4200, cover 4, #3 hoops of two
    // legs at 15, six #8 bars at Top 6 and 34, Left 6, 20 and 34), pushed at the tip; saved.
    std::string SaveColumnModel()
    {
        auto* column = new RCRectangularSection("C1", 40.0, 40.0, 280.0);
        column->fyl = 4200.0f;
        column->cover = 4.0f;
        column->hoop = 3.0f;
        column->spacing = 15.0f;
        column->num_hoop = 2;
        for (float top : {34.0f, 6.0f})
            for (float left : {6.0f, 20.0f, 34.0f}) column->AddRebar(Rebar("#8", top, left, 4200.0f));
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(column));
        GridDB* grid = GridDB::Instance();
        grid->gridLines[ViewPlaneYZ] = {0, 500};
        grid->gridLines[ViewPlaneZX] = {0, 300};
        grid->gridLines[ViewPlaneXY] = {0, 500};
        NodeDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
        Node* base = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(1, 0.0f, 0.0f, 0.0f));
        Node* top = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(2, 0.0f, 300.0f, 0.0f));
        base->dofFlags.assign({-1, -1, -1, -1, -1, -1});
        base->UpdateRestraintType();
        ElementDB::Instance()
            ->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, base, top))
            ->SetSection(column);
        LoadCaseFactory::Instance()->AddLoadCase("TIP");
        top->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("TIP"), {1000, 0, 0, 0, 0, 0});
        auto push = std::make_unique<LoadControlNLSAnalysisCommand>();
        push->name = "PUSH";
        push->patternFactors["TIP"] = 1.0F;
        push->loadSteps = 1;
        EXPECT_TRUE(AnalysisFactory::Instance()->Add(std::move(push)));
        const std::string path = (directory / "MODEL.ipt").string();
        EXPECT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
        return path;
    }

    static std::vector<std::pair<float, float>> Bars(const SectionFlyweight& section)
    {
        std::vector<std::pair<float, float>> bars;
        for (const auto& bar : section.rebars) bars.emplace_back(bar->top, bar->left);
        return bars;
    }

    RecordingUi ui;
    RecordingContext context;
};

// Depth 40 -> 50 and spacing 15 -> 10 on page 11: the engine reads C1 with its nine hinge
// materials and A = 50 · 40 = 2000 cm², Iz = 0.35 · 40 · 50³ / 12 = 1.458E+05 cm⁴,
// Iy = 0.35 · 50 · 40³ / 12 = 9.333E+04 cm⁴ (the cracked factors of the record); the model file keeps the typed values
// and the bars, ordered by Top, then Left.
TEST_F(SectionFormRCRunTest, AColumnEditedOnItsPageRunsAndReopensAsEdited)
{
    const std::string path = SaveColumnModel();
    ModelFile::ClearModel(session);
    ModelFile::OpenResult opened = ModelFile::Open(session, path);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;

    {
        TSectionDefineForm d(context);
        d.RadioGroup1->Button(TSectionDefineForm::EditMode)->click();
        d.SectionComboBox->setEditText("C1");
        emit d.SectionComboBox->textActivated("C1");
        ASSERT_EQ(d.PageControl1->currentIndex(), 11);
        ASSERT_EQ(d.LabeledEdit_spacing->text(), "15.");
        d.Edit_11_t3->setText("50");
        d.LabeledEdit_spacing->setText("10");
        d.BitBtn1->click();
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].text, "Modify C1?");
    }
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    const std::string saved = ReadWhole(path);
    EXPECT_NE(saved.find(" 50 40 280 4200 2800 4 3 10 2 0 GUI_PARENT_SECTION_NONE\n"), std::string::npos) << saved;

    const EngineRun run = EngineRun::Run(saved);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const std::string echo = run.ReadText(".Echo");
    const std::size_t at = echo.find("BCSection03");
    ASSERT_NE(at, std::string::npos) << echo;
    const std::string entry = echo.substr(at, 600);
    // The engine echoes names in capitals.
    EXPECT_NE(entry.find("Mat.= C1_MAT_MZ_I, C1_MAT_MZ_J, C1_MAT_MY_I, C1_MAT_MY_J, C1_MAT_VY_I, C1_MAT_VY_J, "
                         "C1_MAT_VZ_I, C1_MAT_VZ_J, C1_MAT_P_T\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("A=2.000E+03 Iz=1.458E+05 Iy=9.333E+04"), std::string::npos) << entry;

    ModelFile::ClearModel(session);
    ModelFile::OpenResult again = ModelFile::Open(session, path);
    ASSERT_TRUE(again.read.completed) << again.read.message;
    auto* read = dynamic_cast<RCRectangularSection*>(SectionFlyweightFactory::Instance()->Find("C1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->t3, 50.0);
    EXPECT_EQ(read->t2, 40.0);
    EXPECT_EQ(read->spacing, 10.0f);
    EXPECT_EQ(read->hoop, 3.0f);
    EXPECT_EQ(read->num_hoop, 2);
    EXPECT_EQ(Bars(*read),
              (std::vector<std::pair<float, float>>{
                  {6.0f, 6.0f}, {6.0f, 20.0f}, {6.0f, 34.0f}, {34.0f, 6.0f}, {34.0f, 20.0f}, {34.0f, 34.0f}}));
    ASSERT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 1u);
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().front()->section, read);
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

}  // namespace
