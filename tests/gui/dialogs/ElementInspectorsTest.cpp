// The information windows of one line, joint or panel element: what each shows for elements of
// every kind and assignment, the fixed-end forces of a picked load case, and a window whose
// element is gone.
#include "dialogs/TJointDataForm.h"
#include "dialogs/TLineDataForm.h"
#include "dialogs/TPanelDataForm.h"
#include "dialogs/support/ListItems.h"
#include "model/CompositeElementLoad.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LoadCaseFactory.h"
#include "model/UDefineFEFElementLoad.h"
#include "model/UniformElementLoad.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A cell without an item reads as an empty text, so an expected "" accepts both a blank item and
// none at all.
std::string Text(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text().toStdString() : "";
}

// Reads down to the last row of the grid, so comparing the result with a list also checks the
// number of rows. Starting from 1 leaves out a heading row.
Strings Column(const QTableWidget* grid, int column, int from = 0)
{
    Strings cells;
    for (int r = from; r < grid->rowCount(); ++r) cells.push_back(Text(grid, r, column));
    return cells;
}

// QString::toStdString gives UTF-8, so the comparison of this label needs narrow string literals
// to be compiled as UTF-8 too.
const std::string kEta = "                  \u03b7";  // the Greek small letter eta, U+03B7

// Builds the records and groups the windows display. Records made with new are handed to their
// factories and never deleted by the tests. The tags and names serve as keys, so a test uses a new
// one for each record it adds.
class InspectorFixture : public AssignmentFixture {
protected:
    // Every window a test opened is closed and freed after it.
    void TearDown() override
    {
        // Windows already freed by the test have turned null and are skipped. The rest are closed
        // and freed before the base fixture is taken down, because each was built with its
        // context.
        for (const QPointer<QWidget>& window : opened)
            if (window) window->close();
        FreeClosedWindows();
        AssignmentFixture::TearDown();
    }
    // Hands back a QPointer, through which a test can see that the window has been freed, and
    // records the window for TearDown.
    template <class Dialog>
    QPointer<Dialog> Shown(Dialog* dialog)
    {
        dialog->show();
        opened.emplace_back(dialog);
        return dialog;
    }
    // The result of Add is checked with EXPECT and not ASSERT, because a fatal assertion can stand
    // only in a function that returns void.
    static MaterialFlyweight* Material(const std::string& tag)
    {
        auto* material = new ElasticFlyweight(tag, 2.0e8, 0.2);
        EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Add(material));
        return material;
    }
    // The material is optional: a section left without one is itself a case, shown by the line
    // window as its tag followed by "(?)".
    static SectionFlyweight* Section(const std::string& tag, MaterialFlyweight* material = nullptr)
    {
        auto* section = new RectSectionFlyweight(tag, 0.6, 0.3);
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        if (material != nullptr) section->SetMaterial(material);
        return section;
    }
    // The group is looked up again by name after it is added. Taking the front of the returned
    // list relies on that name being present, as an empty list has no front.
    static AbsGroup* EnergyGroup(const std::string& name)
    {
        EnergyGpDB::Instance()->AddGroup(name);
        return EnergyGpDB::Instance()->GetGroups(name).front();
    }
    static AbsGroup* ForceGroup(const std::string& name)
    {
        ForceGpDB::Instance()->AddGroup(name);
        return ForceGpDB::Instance()->GetGroups(name).front();
    }
    // The two words passed in steer the damper page: the spring word decides how the spring rows
    // read, the damper word which kind of damper is shown.
    static VelocityDepProperties* Damper(const std::string& tag, const std::string& spring, const std::string& damper)
    {
        auto* set = new VelocityDepProperties(tag, "MAXWELL_MODEL", spring, damper);
        EXPECT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(set));
        return set;
    }
    // ElementDB takes over the joint; the pointer returned is only for use while the joint is in
    // the model.
    JointElement* Joint(Node* i, Node* j)
    {
        return ElementDB::Instance()->AdoptJointElement(std::make_unique<JointElement>(i, j));
    }

    // QPointers, because a test may free a window itself and TearDown must then not touch it.
    std::vector<QPointer<QWidget>> opened;
};

// ---- Line elements ----

class LineDataFormTest : public InspectorFixture {
protected:
    // The element is set before the window is shown, so the tests check the window as it first
    // appears.
    QPointer<TLineDataForm> Open(LineElement* element)
    {
        auto* dialog = new TLineDataForm(context);
        dialog->SetCurrentLineElement(element);
        return Shown(dialog);
    }
};

const Strings kBeamColumnLabels{"[1] Section",
                                "[2] Rigid End Zone",
                                "[3] Geometric Nonlinear Effect",
                                "[4] Output Response",
                                "[5] Phi Angle(in degrees)",
                                "[6] Energy Group",
                                "[7] Force  Group",
                                "[8] Flexural Stiffness",
                                "                  KZii",
                                "                  KZjj",
                                "                  KZij",
                                "                  KYii",
                                "                  KYjj",
                                "                  KYij"};
// A truss has no row for a rigid end zone, an angle or flexural stiffness, and the numbering
// closes up: Output Response is [4] for a beam-column and [3] here.
const Strings kTrussLabels{"[1] Section", "[2] Geometric Nonlinear Effect", "[3] Output Response", "[4] Energy Group",
                           "[5] Force Group"};
const Strings kDamperLabels{"[1] Damper Property",
                            "         Model Type",
                            "         Spring Component",
                            "                  Section",
                            "         Damping Force",
                            "                  C",
                            kEta,
                            "[2] Output Response",
                            "[3] Energy Group",
                            "[4] Force Group"};
// Three rows, Fr, C1 and C2, stand where the plain damper has two, so this page has eleven rows
// against ten.
const Strings kBilinearLabels{"[1] Damper Property",       "         Model Type",    "         Spring Component",
                              "                  Section", "         Damping Force", "                  Fr",
                              "                  C1",      "                  C2",   "[2] Output Response",
                              "[3] Energy Group",          "[4] Force Group"};

// Each kind and each way of missing or giving an assignment: caption, identification and the
// whole Assignments page.
TEST_F(LineDataFormTest, AssignmentsPageByKindAndAssignment)
{
    // The end nodes are 5 apart, a 3-4-5 triangle in the plane Z = 0.
    Node* a = MakeNode("A", 0, 0, 0);
    Node* b = MakeNode("B", 3, 4, 0);
    MaterialFlyweight* steel = Material("STEEL");
    SectionFlyweight* w14 = Section("W14", steel);
    SectionFlyweight* bare = Section("BARE");

    // The assignment is kept as a function and run only when the loop reaches its case, so its
    // groups and property sets do not exist while the earlier cases are checked.
    struct Case {
        const char* what;
        ElementType kind;
        std::function<void(LineElement&)> assign;
        std::string caption, box, type;
        Strings labels, values;
    };
    // Whole numbers are expected with a trailing point ("90."), and 0.005 as "5.000E-03" where
    // 0.35 stays "0.35". What is missing reads "?" for a section but "Undefined" for a rigid end
    // zone or a group.
    const Case cases[] = {
        {"bare beam-column",
         kBeamColumn,
         [](LineElement&) {},
         "BeamColumn : E",
         "BeamColumn Identification",
         "BEAMCOLUMN",
         kBeamColumnLabels,
         {"?", "Undefined", "No", "No", "0.", "Undefined", "Undefined", "", "4.", "4.", "2.", "4.", "4.", "2."}},
        {"beam-column with every assignment",
         kBeamColumn,
         [&](LineElement& e) {
             e.SetSection(w14);
             // No offset at end I; end J offset (0.6, 0.8, 0) is 1 long once the lengths are
             // brought up to date (the record was made with a 0.5 offset).
             auto* zone = new REZ("Z1", {0, 0, 0}, {0.3F, 0.4F, 0});
             EXPECT_TRUE(REZFactory::Instance()->Add(zone));
             zone->offsetJ = {0.6F, 0.8F, 0};
             e.SetRigidEndZone(zone);
             e.geometricNonlinear = true;
             e.outputResponse = true;
             e.angle = 90;
             e.SetEnergyGroup(EnergyGroup("EG1"));
             e.SetForceGroup(ForceGroup("FG1"));
             // Listed in the order of the rows: ii, jj and ij for KZ, then the same for KY. Only
             // the KZ values differ from those of the bare element, 4, 4 and 2, so they are the
             // ones that prove the element is read.
             e.stiffnessCoefficients = {3, 3, 1.5F, 4, 4, 2};
         },
         "BeamColumn : E",
         "BeamColumn Identification",
         "BEAMCOLUMN",
         kBeamColumnLabels,
         {"W14", "Z1 ( I = 0. ; J = 1. ) ", "Yes", "Yes", "90.", "EG1", "FG1", "", "3.", "3.", "1.5", "4.", "4.",
          "2."}},
        {"bare truss",
         kTruss,
         [](LineElement&) {},
         "Truss : E",
         "Truss Identification",
         "TRUSS",
         kTrussLabels,
         {"?", "No", "No", "Undefined", "Undefined"}},
        {"truss with section and groups",
         kTruss,
         [&](LineElement& e) {
             e.SetSection(w14);
             e.outputResponse = true;
             e.SetEnergyGroup(EnergyGroup("EG2"));
             e.SetForceGroup(ForceGroup("FG2"));
         },
         "Truss : E",
         "Truss Identification",
         "TRUSS",
         kTrussLabels,
         {"W14", "No", "Yes", "EG2", "FG2"}},
        {"damper by stiffness",
         kDamper,
         [&](LineElement& e) {
             // A spring given by stiffness changes the label of the fourth row as well as its
             // value: "Section" becomes "Stiffness" and the cell shows 12000.
             VelocityDepProperties* set = Damper("VD1", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
             set->stiffness = 1.2e4F;
             set->C = 350;
             set->eta = 0.35F;
             e.SetVelocityDepProperties(set);
             e.SetForceGroup(ForceGroup("FG3"));
         },
         "Damper : E",
         "Damper Identification",
         "DAMPER",
         [] {
             // Works on a copy, so the shared labels stay as they are for the damper cases after
             // this one.
             Strings labels = kDamperLabels;
             labels[3] = "             Stiffness";
             return labels;
         }(),
         {"VD1", "MAXWELL_MODEL", "Defined by Stiffness", "12000.", "", "350.", "0.35", "No", "Undefined", "FG3"}},
        {"bilinear damper by a section with material",
         kDamper,
         [&](LineElement& e) {
             // The element is still of kind kDamper; the damper word of its property set alone
             // turns the caption, the box title and the type into those of a bilinear damper.
             VelocityDepProperties* set = Damper("VD2", "DEFINED_By_SECTION", "DEFINED_By_BILINEAR_DAMPER");
             set->SetSection(w14);
             set->Fr = 50;
             set->C1 = 1000;
             set->C2 = 0.005F;
             e.SetVelocityDepProperties(set);
             e.outputResponse = true;
             e.SetEnergyGroup(EnergyGroup("EG4"));
         },
         "Bilinear Damper : E",
         "Bilinear Damper Identification",
         "BILINEAR_DAMPER",
         kBilinearLabels,
         {"VD2", "MAXWELL_MODEL", "Defined by Section", "W14 (Material: STEEL)", "", "50.", "1000.", "5.000E-03", "Yes",
          "EG4", "Undefined"}},
        {"damper by a section without material",
         kDamper,
         [&](LineElement& e) {
             // The section is found but has no material, hence "BARE (?)"; the next case has no
             // section at all and shows a single "?". Neither sets C or eta, which read "0.".
             VelocityDepProperties* set = Damper("VD3", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
             set->SetSection(bare);
             e.SetVelocityDepProperties(set);
         },
         "Damper : E",
         "Damper Identification",
         "DAMPER",
         kDamperLabels,
         {"VD3", "MAXWELL_MODEL", "Defined by Section", "BARE (?)", "", "0.", "0.", "No", "Undefined", "Undefined"}},
        {"damper by a section not set",
         kDamper,
         [&](LineElement& e) { e.SetVelocityDepProperties(Damper("VD4", "DEFINED_By_SECTION", "DEFINED_By_DAMPER")); },
         "Damper : E",
         "Damper Identification",
         "DAMPER",
         kDamperLabels,
         {"VD4", "MAXWELL_MODEL", "Defined by Section", "?", "", "0.", "0.", "No", "Undefined", "Undefined"}},
        {"damper of an unknown spring word",
         kDamper,
         [&](LineElement& e) { e.SetVelocityDepProperties(Damper("VD5", "DEFINED_By_NOTHING", "DEFINED_By_DAMPER")); },
         "Damper : E",
         "Damper Identification",
         "DAMPER",
         kDamperLabels,
         {"VD5", "MAXWELL_MODEL", "", "", "", "0.", "0.", "No", "Undefined", "Undefined"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the same element name and the same two nodes. That works because the
        // element is deleted at the end of each pass, and it relies on the nodes outliving that
        // deletion.
        LineElement* element = Line(c.kind, "E", a, b);
        // The assignments come before the window is opened, as the checks below read the pages
        // without asking for a refresh.
        c.assign(*element);
        QPointer<TLineDataForm> dialog = Open(element);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dialog->IDGroupBox->title().toStdString(), c.box);
        EXPECT_EQ(dialog->LabeledEdit4->text().toStdString(), "E");
        // Compared with the element's own number, as each pass creates another element.
        EXPECT_EQ(dialog->LabeledEdit3->text().toStdString(), std::to_string(element->number));
        EXPECT_EQ(dialog->LabeledEdit_EP->text().toStdString(), c.type);
        EXPECT_EQ(Column(dialog->StringGrid2, 0), c.labels);
        EXPECT_EQ(Column(dialog->StringGrid2, 1), c.values);
        EXPECT_EQ(dialog->PageControl->currentIndex(), 0);
        // Dampers list no load cases; the others list their (here no) loads.
        EXPECT_EQ(dialog->ComboBox2->count(), 0);
        // Closed before the element is deleted, so no open window is left holding a pointer to it.
        dialog->close();
        ElementDB::Instance()->DeleteLineElements({element});
    }
    EXPECT_TRUE(ui.messages.empty());
}

// A damper without a usable property set shows its kind as undefined and nothing assigned.
TEST_F(LineDataFormTest, DamperWithoutUsablePropertySet)
{
    Node* a = MakeNode("A", 0, 0, 0);
    Node* b = MakeNode("B", 0, 3, 0);
    struct Case {
        const char* what;
        VelocityDepProperties* set;
        Strings values;
    };
    // These property sets are made while the table is being built, ahead of the loop. VD9 has a
    // damper word that is neither of the two kinds used above: its tag is shown and the rest stays
    // blank. An unknown spring word, as in VD5, still leaves the full ten rows.
    const Case cases[] = {
        {"no property set", nullptr, {"", "", "", "", ""}},
        {"an unknown damper word", Damper("VD9", "DEFINED_By_STIFFNESS", "DEFINED_By_SPRING"), {"VD9", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineElement* damper = Line(kDamper, "D1", a, b);
        damper->SetVelocityDepProperties(c.set);
        QPointer<TLineDataForm> dialog = Open(damper);
        // The caption falls back to plain "Damper"; only the type field says that the kind is
        // undefined.
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Damper : D1");
        EXPECT_EQ(dialog->LabeledEdit_EP->text().toStdString(), "UNDEFINED!");
        EXPECT_EQ(Column(dialog->StringGrid2, 1), c.values);
        dialog->close();
        ElementDB::Instance()->DeleteLineElements({damper});
    }
}

// The Location page: the length between the end nodes (a 3-4-5 triangle) and the stored
// positions; an element of no line kind keeps them and says so.
TEST_F(LineDataFormTest, LocationPageAndAnElementOfNoLineKind)
{
    // The ends differ by 3, 4 and 0.005, so the length is about 5.0000025 and is shown as "5.",
    // while the coordinate 2.005 keeps its decimals.
    LineElement* element = Line(kBeamColumn, "C7", MakeNode("N1", 1, 0, 2), MakeNode("N2", 4, 4, 2.005F));
    QPointer<TLineDataForm> dialog = Open(element);
    EXPECT_EQ(Column(dialog->StringGrid1, 0),
              (Strings{"[1] Length", "[2] End I Node Tag", "       End I Node X", "       End I Node Y",
                       "       End I Node Z", "[3] End J Node Tag", "       End J Node X", "       End J Node Y",
                       "       End J Node Z"}));
    EXPECT_EQ(Column(dialog->StringGrid1, 1), (Strings{"5.", "N1", "1.", "0.", "2.", "N2", "4.", "4.", "2.005"}));

    // The kind is overwritten by hand to reach the branch for an element that is no line; the
    // object itself remains a LineElement.
    element->kind = kPanel;
    QPointer<TLineDataForm> other = Open(element);
    // Exactly one message: the window opened for the beam-column gave none.
    EXPECT_EQ(ui.messages, Strings{"LineElement Type?"});
    // The length is filled in even though the kind is not recognised; it is the type field that
    // stays empty.
    EXPECT_EQ(Column(other->StringGrid1, 1)[0], "5.");
    EXPECT_EQ(other->LabeledEdit_EP->text().toStdString(), "");
    // Put back before the fixture clears up, so the model is not taken down with a line element
    // marked as a panel.
    element->kind = kBeamColumn;
}

// A beam of length 6 along X with a uniform load of -10 along its local y (downward) in DEAD:
// the fixed-end forces are qL/2 = 30 up at both ends and qL²/12 = 30 at I, -30 at J. WIND holds
// twelve forces given in global axes. Picking or typing a case shows it; an unknown name changes
// nothing.
TEST_F(LineDataFormTest, LoadsPageShowsThePickedCase)
{
    LineElement* beam = Line(kBeamColumn, "B1", MakeNode("L", 0, 3, 0), MakeNode("R", 6, 3, 0));
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    auto uniform = std::make_unique<UniformElementLoad>("DEAD");
    // Direction and value are set before the load is moved into its composite, after which the
    // local pointer is null.
    uniform->direction = "LOAD_DIR_LY";
    uniform->value = -10;
    auto dead = std::make_unique<CompositeElementLoad>("DEAD");
    dead->Add(std::move(uniform));
    // The case is looked up and not created here, so DEAD and WIND must already be among the load
    // cases the fixture provides.
    ASSERT_TRUE(beam->AddElementLoad(cases->FindLoadCase("DEAD"), std::move(dead)));
    auto given = std::make_unique<UDefineFEFElementLoad>("WIND");
    given->direction = "USER_DEFINED_IN_GLOBAL";
    given->fixedEndForces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5};
    auto wind = std::make_unique<CompositeElementLoad>("WIND");
    wind->Add(std::move(given));
    ASSERT_TRUE(beam->AddElementLoad(cases->FindLoadCase("WIND"), std::move(wind)));

    QPointer<TLineDataForm> dialog = Open(beam);
    QTableWidget* grid = dialog->StringGrid3;
    EXPECT_EQ(Items(dialog->ComboBox2), (Strings{"DEAD", "WIND"}));
    EXPECT_EQ(dialog->ComboBox2->currentText().toStdString(), "");
    // Row 0 holds the headings, which is why the columns below are read from row 1.
    EXPECT_EQ(Text(grid, 0, 1), "I-Node");
    EXPECT_EQ(Text(grid, 0, 2), "J-Node");
    EXPECT_EQ(Column(grid, 0, 1), (Strings{"PX", "PY", "PZ", "MX", "MY", "MZ"}));
    EXPECT_EQ(Column(grid, 1, 1), Strings(6, ""));
    EXPECT_EQ(dialog->FEF_DIR_RadioGroup->ItemIndex(), 0);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::string type;
        int direction;
        Strings i, j;
    };
    // With q = 10 and L = 6 both end forces are 10 x 6 / 2 = 30 in the PY row, and the moments 10
    // x 36 / 12 = 30 in the MZ row, with opposite signs at the two ends.
    const Strings deadI{"0.", "30.", "0.", "0.", "0.", "30."};
    const Strings deadJ{"0.", "30.", "0.", "0.", "0.", "-30."};
    // The steps build on each other and must keep this order. SNOW is no case of the beam, so the
    // page still shows WIND from the step before; the return to DEAD then proves that the
    // direction goes back from 1 to 0.
    const Step steps[] = {
        {"pick DEAD", [&] { dialog->ComboBox2->setCurrentIndex(0); }, "UNIFORMLOAD", 0, deadI, deadJ},
        {"type WIND",
         [&] { dialog->ComboBox2->setEditText("WIND"); },
         "USERDEFINE",
         1,
         {"1.", "2.", "3.", "4.", "5.", "6."},
         {"7.", "8.", "9.", "10.", "11.", "12.5"}},
        {"type an unknown case",
         [&] { dialog->ComboBox2->setEditText("SNOW"); },
         "USERDEFINE",
         1,
         {"1.", "2.", "3.", "4.", "5.", "6."},
         {"7.", "8.", "9.", "10.", "11.", "12.5"}},
        {"type DEAD", [&] { dialog->ComboBox2->setEditText("DEAD"); }, "UNIFORMLOAD", 0, deadI, deadJ},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The type names the kind of load inside the case, not the case: DEAD holds a uniform load
        // and WIND a user-defined one.
        EXPECT_EQ(dialog->FEF_TYPE_LabeledEdit->text().toStdString(), step.type);
        EXPECT_EQ(dialog->FEF_DIR_RadioGroup->ItemIndex(), step.direction);
        EXPECT_EQ(Column(grid, 1, 1), step.i);
        EXPECT_EQ(Column(grid, 2, 1), step.j);
    }
    // Looking at cases leaves the beam's loads alone; in particular, typing SNOW adds no entry.
    EXPECT_EQ(beam->elementLoads.size(), 2U);
}

// The window is not told when its element goes: picking a case then closes it without reading
// the element (the sanitizer watches the model emptied).
TEST_F(LineDataFormTest, PickingACaseOfAnElementThatIsGoneClosesTheWindow)
{
    struct Case {
        const char* what;
        std::function<void(LineElement*)> remove;
    };
    // Two ways for the element to go: alone, with the rest of the model still there, or together
    // with everything else. The second ignores its argument and empties the whole session.
    const Case cases[] = {
        {"element deleted", [](LineElement* e) { ElementDB::Instance()->DeleteLineElements({e}); }},
        {"model emptied", [this](LineElement*) { ModelFile::ClearModel(session); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineElement* beam = Line(kBeamColumn, "B1", MakeNode("L", 0, 3, 0), MakeNode("R", 6, 3, 0));
        auto uniform = std::make_unique<UniformElementLoad>("DEAD");
        uniform->direction = "LOAD_DIR_GY";
        uniform->value = -1;
        auto dead = std::make_unique<CompositeElementLoad>("DEAD");
        dead->Add(std::move(uniform));
        ASSERT_TRUE(beam->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase("DEAD"), std::move(dead)));
        // The list of cases is filled while the beam still exists, so there is an entry left to
        // pick once it has gone.
        QPointer<TLineDataForm> dialog = Open(beam);
        c.remove(beam);
        // The window is expected to stay open after the removal. The check is fatal because the
        // next line works through the pointer.
        ASSERT_TRUE(dialog && dialog->isVisible());
        // No case is chosen before this, so index 0 is a real change and sets off the window's
        // reaction.
        dialog->ComboBox2->setCurrentIndex(0);
        // Closing only marks the window for deletion; it has to be freed here before the pointer
        // can turn null.
        FreeClosedWindows();
        EXPECT_TRUE(dialog.isNull());
    }
}

// ---- Joints ----

class JointDataFormTest : public InspectorFixture {
protected:
    // The joint is handed over before the window is shown, in the same order as for a line
    // element.
    QPointer<TJointDataForm> Open(JointElement* joint)
    {
        auto* dialog = new TJointDataForm(context);
        dialog->ShowJoint(joint);
        return Shown(dialog);
    }
    // The axis is either a word such as "RZ" or "0", which makes the direction come from node K.
    // The material may be null and is then shown as "UNDEFINED!".
    static JointElementProperties* Set(const std::string& tag, const std::string& axis, MaterialFlyweight* material)
    {
        auto* set = new JointElementProperties(tag, "JOINT_ELEMENT");
        EXPECT_TRUE(JointElementPropertiesFactory::Instance()->Add(set));
        set->axisWord = axis;
        set->SetMaterial(material);
        return set;
    }
};

const Strings kJointSevenRows{
    "[1] Joint Property", "         Model Type", "         Material", "         Rotational Stiffness",
    "         Direction", "[2] Output Response", "[3] Energy Group"};
// The three NK rows come between Direction and Output Response, so the last two rows move from
// places 6 and 7 to 9 and 10.
const Strings kJointTenRows{
    "[1] Joint Property",  "         Model Type",   "         Material",     "         Rotational Stiffness",
    "         Direction",  "                  NKx", "                  NKy", "                  NKz",
    "[2] Output Response", "[3] Energy Group"};

// Positions are measured from the first X, Y and Z grid lines; an axis without lines counts from
// 0 (lines X 2, 8; Y 0, 3; Z 1, 5 unless the case says otherwise).
TEST_F(JointDataFormTest, LocationFromTheFirstGridLines)
{
    // The grid lines are keyed by the plane they cut: ViewPlaneYZ holds the X positions,
    // ViewPlaneZX those of Y and ViewPlaneXY those of Z.
    struct Case {
        const char* what;
        std::map<ViewPlaneType, std::vector<float>> lines;
        float x, y, z;
        Strings values;
    };
    const std::map<ViewPlaneType, std::vector<float>> grid{
        {ViewPlaneYZ, {2, 8}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {1, 5}}};
    // For the joint off the intersection the shown position is 5 - 2 = 3, 3 - 0 = 3 and 4.5 - 1 =
    // 3.5. The last case covers both forms of an axis without lines, Y missing from the map and Z
    // present but empty; each counts from 0. The length is "0" throughout, as both nodes stand at
    // one point.
    const Case cases[] = {
        {"at the first grid intersection", grid, 2, 0, 1, {"0", "A", "0.", "0.", "0.", "A2", "0.", "0.", "0."}},
        {"off it", grid, 5, 3, 4.5F, {"0", "A", "3.", "3.", "3.5", "A2", "3.", "3.", "3.5"}},
        {"no grid lines", {}, 5, 3, 4.5F, {"0", "A", "5.", "3.", "4.5", "A2", "5.", "3.", "4.5"}},
        {"X lines only, Z listed empty",
         {{ViewPlaneYZ, {2, 8}}, {ViewPlaneXY, {}}},
         5,
         3,
         4.5F,
         {"0", "A", "3.", "3.", "4.5", "A2", "3.", "3.", "4.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is emptied before the case's grid lines and nodes go in, so nothing of the
        // previous case remains and the node names can be used again.
        ModelFile::ClearModel(session);
        GridDB::Instance()->gridLines = c.lines;
        JointElement* joint = Joint(MakeNode("A", c.x, c.y, c.z), MakeNode("A2", c.x, c.y, c.z));
        QPointer<TJointDataForm> dialog = Open(joint);
        // The joint is made from its two nodes alone, so its name and number are read back from
        // it.
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Joint : " + joint->name);
        EXPECT_EQ(dialog->LabeledEdit1->text().toStdString(), joint->name);
        EXPECT_EQ(dialog->LabeledEdit2->text().toStdString(), std::to_string(joint->number));
        EXPECT_EQ(Column(dialog->StringGrid1, 0),
                  (Strings{"[1] Length", "[2] End I Node Tag", "       End I Node X", "       End I Node Y",
                           "       End I Node Z", "[3] End J Node Tag", "       End J Node X", "       End J Node Y",
                           "       End J Node Z"}));
        EXPECT_EQ(Column(dialog->StringGrid1, 1), c.values);
        // Closed before the next pass empties the model under it.
        dialog->close();
    }
}

TEST_F(JointDataFormTest, AssignmentsLayoutByPropertySet)
{
    MaterialFlyweight* spring = Material("ROT");
    struct Case {
        const char* what;
        std::function<void(JointElement&)> assign;
        Strings labels, values;
    };
    // Without a property set the seven-row layout is used, with blanks below "UNDEFINED!", while
    // the output response and energy group still come from the joint itself.
    const Case cases[] = {
        {"no property set", [](JointElement&) {}, kJointSevenRows, {"UNDEFINED!", "", "", "", "", "No", "Undefined"}},
        {"about Z",
         [&](JointElement& j) {
             JointElementProperties* set = Set("JP1", "RZ", spring);
             set->ki = 2500;
             j.SetJointElementProperties(set);
             j.SetEnergyGroup(EnergyGroup("EJ"));
         },
         kJointSevenRows,
         {"JP1", "JOINT_ELEMENT", "ROT", "2500.", "RZ", "No", "EJ"}},
        {"towards node K, no material",
         [&](JointElement& j) {
             // The axis word "0" selects the ten-row layout: Direction reads "Defined by node K"
             // and the three components of nodeK follow as "1.", "0." and "-0.5". With "RZ" the
             // word itself is shown and those rows are absent.
             JointElementProperties* set = Set("JP2", "0", nullptr);
             set->ki = 0.004F;
             set->nodeK = {1, 0, -0.5F};
             j.SetJointElementProperties(set);
             j.outputResponse = true;
         },
         kJointTenRows,
         {"JP2", "JOINT_ELEMENT", "UNDEFINED!", "4.000E-03", "Defined by node K", "1.", "0.", "-0.5", "Yes",
          "Undefined"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JointElement* joint = Joint(MakeNode("A", 0, 0, 0), MakeNode("A2", 0, 0, 0));
        c.assign(*joint);
        QPointer<TJointDataForm> dialog = Open(joint);
        EXPECT_EQ(Column(dialog->StringGrid2, 0), c.labels);
        EXPECT_EQ(Column(dialog->StringGrid2, 1), c.values);
        EXPECT_EQ(dialog->IDGroupBox->title().toStdString(), "Joint Identification");
        // The button must both close the window and let it be freed; the other joint test closes
        // it directly.
        dialog->BitBtn1->click();
        FreeClosedWindows();
        EXPECT_TRUE(dialog.isNull());
    }
}

// ---- Panels ----

class PanelDataFormTest : public InspectorFixture {
protected:
    // The panel is handed over before the window is shown, as with the line and joint windows.
    QPointer<TPanelDataForm> Open(PanelElement* panel)
    {
        auto* dialog = new TPanelDataForm(context);
        dialog->ShowPanel(panel);
        return Shown(dialog);
    }
};

TEST_F(PanelDataFormTest, CornersAsStoredAndAssignments)
{
    // A grid whose first lines are not at the origin: a panel shows its corners as stored.
    GridDB::Instance()->gridLines = {{ViewPlaneYZ, {2, 8}}, {ViewPlaneZX, {1, 3}}, {ViewPlaneXY, {1, 5}}};
    Node* i = MakeNode("I", 2, 1, 1);
    Node* j = MakeNode("J", 8, 1, 1);
    Node* k = MakeNode("K", 8, 3, 1);
    // Slightly off the plane of the other three corners, so that its Z can be told from theirs and
    // a value with decimals is shown.
    Node* l = MakeNode("L", 2, 3, 1.25F);
    MaterialFlyweight* concrete = Material("C28");
    struct Case {
        const char* what;
        std::function<void(PanelElement&)> assign;
        Strings values;
    };
    const Case cases[] = {
        {"no property set", [](PanelElement&) {}, {"UNDEFINED!", "", "", "No", "Undefined", "Undefined"}},
        {"property set and groups",
         [&](PanelElement& p) {
             auto* set = new PanelElementProperties("WALL");
             // A fatal failure inside the lambda leaves only the lambda, not the test; the loop
             // would go on with a panel that has no property set.
             ASSERT_TRUE(PanelElementPropertiesFactory::Instance()->Add(set));
             set->SetMaterial(concrete);
             set->thickness = 0.2F;
             p.SetPanelElementProperties(set);
             p.outputResponse = true;
             p.SetEnergyGroup(EnergyGroup("EP"));
             p.SetForceGroup(ForceGroup("FP"));
         },
         {"WALL", "C28", "0.2", "Yes", "EP", "FP"}},
        {"property set without material",
         [&](PanelElement& p) {
             // No material is set, so that row reads "UNDEFINED!" while the thickness is still
             // shown.
             auto* set = new PanelElementProperties("INFILL");
             ASSERT_TRUE(PanelElementPropertiesFactory::Instance()->Add(set));
             set->thickness = 0.25F;
             p.SetPanelElementProperties(set);
         },
         {"INFILL", "UNDEFINED!", "0.25", "No", "Undefined", "Undefined"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes a new panel of the same name on the same four nodes, which is possible
        // because the panel is deleted at the end of the pass and the nodes are kept.
        PanelElement* panel = Panel("P1", i, j, k, l);
        c.assign(*panel);
        QPointer<TPanelDataForm> dialog = Open(panel);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Panel : P1");
        EXPECT_EQ(dialog->IDGroupBox->title().toStdString(), "Panel Identification");
        EXPECT_EQ(dialog->LabeledEdit1->text().toStdString(), "P1");
        EXPECT_EQ(dialog->LabeledEdit2->text().toStdString(), std::to_string(panel->number));
        EXPECT_TRUE(dialog->LabeledEdit1->isReadOnly());
        EXPECT_EQ(Column(dialog->StringGrid1, 0),
                  (Strings{"[1] End I Node Tag", "       End I Node X", "       End I Node Y", "       End I Node Z",
                           "[2] End J Node Tag", "       End J Node X", "       End J Node Y", "       End J Node Z",
                           "[3] End K Node Tag", "       End K Node X", "       End K Node Y", "       End K Node Z",
                           "[4] End L Node Tag", "       End L Node X", "       End L Node Y", "       End L Node Z"}));
        // The corners appear in the order I, J, K, L in which they were passed to the panel, four
        // rows for each.
        EXPECT_EQ(Column(dialog->StringGrid1, 1), (Strings{"I", "2.", "1.", "1.", "J", "8.", "1.", "1.", "K", "8.",
                                                           "3.", "1.", "L", "2.", "3.", "1.25"}));
        // These six rows are the same for every case: unlike the line and joint windows, a missing
        // property set blanks values but changes no labels.
        EXPECT_EQ(Column(dialog->StringGrid2, 0),
                  (Strings{"[1] Panel Property", "         Material", "         Thickness", "[2] Output Response",
                           "[3] Energy Group", "[4] Force Group"}));
        EXPECT_EQ(Column(dialog->StringGrid2, 1), c.values);
        // The window is closed before its panel is deleted, so that no open window refers to a
        // panel that is gone.
        dialog->close();
        ElementDB::Instance()->DeletePanelElements({panel});
    }
}

}  // namespace
