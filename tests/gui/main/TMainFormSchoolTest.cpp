/*
 * Triggers the window's school commands as a user would from the menu and checks what they do to
 * dialogs, sections and members. Each test builds its sections and members in the shared
 * databases, creates a TMainForm, triggers an action, then reads the results from the recorded
 * messages and questions, the dialog log and the section pointers. The databases are singletons,
 * so the fixture empties them around each test. An answer put in ui.answers serves one question;
 * with none left, a question counts as confirmed.
 */
#include "main/TMainForm.h"

#include "main/support/MainFormFixture.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "records/AnalysisFactory.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A section that counts the school tools' calls on it.
class CountingSection final : public SectionFlyweight {
public:
    explicit CountingSection(std::string tag, std::string typeWord = "RC_RECTANGULAR_SECTION")
        : SectionFlyweight(std::move(tag), std::move(typeWord))
    {
    }
    void InitProperties() override {}
    void BuildOutline() override {}
    void ComputeProperties() override {}
    void Write(std::ostream&) const override {}
    // The two tools only count here, so calling a tool twice on one shared section shows up as 2.
    void MakeElastic() override { ++elastic; }
    void RemoveShearFailure() override { ++withoutShear; }
    int elastic = 0;
    int withoutShear = 0;
};

// Supplies three nodes and builders for members and sections: from a to b is a 3 high column, from
// b to c a 6 long beam, and from a to c the diagonal.
class MainFormSchoolTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        SectionFlyweightFactory::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
        AnalysisFactory::Instance()->Clear();
        a = Node_(0, 0, 0);
        b = Node_(0, 3, 0);
        c = Node_(6, 3, 0);
    }
    void TearDown() override
    {
        // Line elements point to nodes and sections, so they are cleared before either of these.
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
        MainFormTest::TearDown();
    }

    Node* Node_(float x, float y, float z)
    {
        // The number is raised before use, so nodes count from 1. The database takes over the
        // node, and the returned pointer is good until the database is cleared.
        return NodeDB::Instance()->AdoptNode(std::make_unique<Node>(++nodeNumber, x, y, z));
    }
    static LineElement* Member(Node* i, Node* j, ElementType kind, SectionFlyweight* section)
    {
        LineElement* e = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kind, i, j));
        if (section != nullptr) e->SetSection(section);
        return e;
    }
    static CountingSection* Section(const std::string& tag, const std::string& parent = SectionFlyweight::NoParentTag,
                                    const std::string& typeWord = "RC_RECTANGULAR_SECTION")
    {
        auto* section = new CountingSection(tag, typeWord);
        // The parent is linked by tag, not by pointer, so a test can name one that was not added.
        section->parentTag = parent;
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        return section;
    }

    int nodeNumber = 0;
    Node *a = nullptr, *b = nullptr, *c = nullptr;
};

}  // namespace

// With ModelBasePath empty both commands stop at the message. The dialog is registered so that an
// empty log means the command did not try to open it.
TEST_F(MainFormSchoolTest, VoskAndPlerimeNeedASavedModel)
{
    RegisterStandIn(DialogNames::TSetSchoolHingePropertyForm);
    TMainForm form;
    form.Vosk1->trigger();
    form.Plerime1->trigger();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please save as an input file and then run it again!",
                                                     "Please save as an input file and then run it again!"}));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(dialogLog.empty());
}

TEST_F(MainFormSchoolTest, VoskHandsTheForceGroupsToTheHingeDialog)
{
    RegisterStandIn(DialogNames::TSetSchoolHingePropertyForm);
    TMainForm form;
    // Any non-empty path counts as a saved model here; the folder need not exist.
    form.ModelBasePath = "/nonexistent/school";
    form.Vosk1->trigger();
    ForceGpDB::Instance()->AddGroup("FG_1F");
    ForceGpDB::Instance()->AddGroup("FG_2F");
    form.Vosk1->trigger();
    std::vector<std::string> calls;
    for (const std::string& call : dialogLog)
        if (call.find("SetForceGroupItems") != std::string::npos) calls.push_back(call);
    // The first trigger ran before any group was added and so hands over an empty list; the second
    // lists both groups in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"TSetSchoolHingePropertyForm SetForceGroupItems | ",
                                               "TSetSchoolHingePropertyForm SetForceGroupItems FG_1F FG_2F | "}));
    ASSERT_EQ(standIns.size(), 2U);
    EXPECT_EQ(standIns[1]->context, &form);
    EXPECT_TRUE(standIns[1]->isVisible());
}

TEST_F(MainFormSchoolTest, DurnalOpensTheGroundAccelerationWindowOnTheModel)
{
    RegisterStandIn(DialogNames::TPGA_CALCULATE_Form);
    TMainForm form;
    form.ModelBasePath = "/work/models/school";
    // Saving is switched off first, so that the enabled button below proves the command switched
    // it on.
    form.SetSaveEnabled(false);
    form.Durnal1->trigger();
    EXPECT_TRUE(form.SpeedButton27->isEnabled());
    EXPECT_EQ(dialogLog,
              (std::vector<std::string>{"TPGA_CALCULATE_Form Create", "TPGA_CALCULATE_Form SetPushoverDirection NONE",
                                        "TPGA_CALCULATE_Form SetAnimationMemoryBudget 700000",
                                        "TPGA_CALCULATE_Form SetModelBasePath /work/models/school",
                                        "TPGA_CALCULATE_Form Prepare"}));
    ASSERT_EQ(standIns.size(), 1U);
    EXPECT_TRUE(standIns[0]->isVisible());
}

// Covers each outcome for a member: moved to the parent section, or left alone because of its
// kind, a section without a parent, or a parent that is not there.
TEST_F(MainFormSchoolTest, PlerimePutsTheDerivedMembersBackOnTheirParentSections)
{
    CountingSection* parent = Section("C60X60");
    CountingSection* derived = Section("C60X60_H1", "C60X60");
    CountingSection* wall = Section("W20", SectionFlyweight::NoParentTag, "RC_BRICKWALL_SECTION");
    CountingSection* strut = Section("W20_H1", "W20", "RC_BRICKWALL_SECTION");
    CountingSection* plain = Section("B30X60");
    // No section is tagged GONE, so the lookup of this parent finds nothing and the member must
    // keep its section.
    CountingSection* orphan = Section("B40_H1", "GONE");
    LineElement* column = Member(a, b, kBeamColumn, derived);
    LineElement* beam = Member(b, c, kBeamColumn, derived);
    LineElement* brace = Member(a, c, kTruss, strut);
    // The damper shares its derived section with the column and the beam but stays on it: the kind
    // of member decides, not the section alone.
    LineElement* damper = Member(c, Node_(6, 0, 0), kDamper, derived);
    LineElement* other = Member(a, Node_(0, 0, 5), kBeamColumn, plain);
    LineElement* lost = Member(b, Node_(0, 3, 5), kBeamColumn, orphan);
    TMainForm form;
    form.ModelBasePath = "/work/models/school";

    // The refused question must leave every section pointer as it was and give no success message.
    ui.answers = {false};
    form.Plerime1->trigger();
    EXPECT_EQ(column->section, derived);
    EXPECT_TRUE(ui.messages.empty());

    form.New1Click();
    // Drops what was asked so far, so that the count below covers the second run alone.
    ui.questions.clear();
    form.Plerime1->trigger();
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Return to the original state without the setting of Hinge Properties?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    EXPECT_EQ(column->section, parent);
    EXPECT_EQ(beam->section, parent);
    EXPECT_EQ(brace->section, wall);
    EXPECT_EQ(damper->section, derived);
    EXPECT_EQ(other->section, plain);
    EXPECT_EQ(lost->section, orphan);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Restore Successfully!"}));
    // A busy cursor set during the run must have been taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainFormSchoolTest, ElasticAndWithoutShearFailureRunOnTheSelectedMembersSections)
{
    CountingSection* shared = Section("C50");
    LineElement* first = Member(a, b, kBeamColumn, shared);
    LineElement* second = Member(b, c, kBeamColumn, shared);
    LineElement* bare = Member(a, c, kBeamColumn, nullptr);
    TMainForm form;

    // Nothing selected: no question.
    form.Elastic1->trigger();
    EXPECT_TRUE(ui.questions.empty());

    // The member without a section stands between the other two, so it has to be skipped without
    // ending the loop.
    form.SelectedLineElements = {first, bare, second};
    ui.answers = {false};
    form.Elastic1->trigger();
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Do you want to modify the RC Section?");
    EXPECT_EQ(ui.questions[0].caption, "Please note");
    EXPECT_EQ(shared->elastic, 0);

    form.Elastic1->trigger();
    // The tool runs once for each selected member that has a section, not once for each distinct
    // section: two members on one section give 2.
    EXPECT_EQ(shared->elastic, 2);
    form.WOShearFailure1->trigger();
    EXPECT_EQ(shared->withoutShear, 2);
    EXPECT_EQ(shared->elastic, 2);
    EXPECT_EQ(ui.questions.size(), 3U);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainFormSchoolTest, SetBuildingOptionsOpensTheDisplayDialogOnce)
{
    RegisterStandIn(DialogNames::TSetDisplayItemForm);
    TMainForm form;
    form.SetBuildingOptions1->trigger();
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"TSetDisplayItemForm Create", "TSetDisplayItemForm Fill"}));
    EXPECT_EQ(standIns[0]->context, &form);
    // The first dialog is still open, so the second trigger makes no new one and only reports it.
    form.SetBuildingOptions1->trigger();
    EXPECT_EQ(standIns.size(), 1U);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"SetDisplayItemForm exist"}));
}
