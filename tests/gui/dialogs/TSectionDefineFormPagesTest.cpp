// The section dialog's pages: the beam-column pages' typed properties and materials, the shape
// pages' dimensions, hinge materials and pending factors, and the checks that come before any
// change.

#include "dialogs/TSectionDefineForm.h"

#include "dialogs/TModifyParametersForm.h"
#include "dialogs/support/SectionFormFixture.h"
#include "records/BCSectionFlyweight.h"
#include "records/ShapeSectionFlyweight.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

namespace {

using SectionFormPagesTest = SectionFormTest;

// Eight factors of 1.0, one for each of a record's eight properties. A factor list equals this one
// when no factor differs from 1.
const std::vector<double> kOnes(8, 1.0);

TEST_F(SectionFormPagesTest, ABeamColumnSectionTakesTheTypedPropertiesInOrderAndItsMaterial)
{
    MaterialFlyweight* m = Material("M");
    Form d(context);
    // The blanks around the tag are there to be trimmed: the record is looked up below as W1.
    Type(d, "Edit_0_Tag", "  W1 ");
    // The text at position i of the page must arrive in properties[i]. The values differ from slot
    // to slot, except the last two, so most swaps of two fields would show.
    TypeNumbers(d, 0, {"10", "100", "50", "20", "25", "12.5", "8", "8"});
    Pick(d, "ComboBox_0_Mat", "M");
    Ok(d);
    SectionFlyweight* w1 = sections->Find("W1");
    ASSERT_NE(w1, nullptr);
    // typeid of the dereferenced pointer gives the record's exact class. A dynamic_cast would also
    // accept a class derived from BCSectionFlyweight.
    EXPECT_EQ(typeid(*w1), typeid(BCSectionFlyweight));
    EXPECT_EQ(w1->properties, (std::vector<double>{10, 100, 50, 20, 25, 12.5, 8, 8}));
    EXPECT_EQ(w1->GetMaterial(), m);
    EXPECT_EQ(w1->GetInteractionSurface(), nullptr);
    EXPECT_EQ(w1->propertyFactors, kOnes);
    EXPECT_EQ(w1->displayColor, (std::array<float, 3>{1, 0, 1}));
    EXPECT_EQ(UnitControlCenter::NameOf(*w1->GetLengthUnit()), "m");
    EXPECT_EQ(d.SectionComboBox->findText("W1"), 0);
    // A successful add empties all the built pages, not just the one that was typed on.
    for (int page = 0; page < Form::BuiltPageCount; ++page) EXPECT_TRUE(PageIsEmpty(d, page)) << page;
    EXPECT_TRUE(ui.messages.empty());

    // A taken tag ends silently, an empty property with its message; the page keeps its texts.
    Type(d, "Edit_0_Tag", "W1");
    // Two faults at once, a taken tag and an empty third number. That no message appears shows
    // that the tag is checked before the numbers are read.
    TypeNumbers(d, 0, {"1", "1", "", "1", "1", "1", "1", "1"});
    Ok(d);
    EXPECT_TRUE(ui.messages.empty());
    // Only the tag is retyped. The message about Iy on the next OK therefore also shows that the
    // refused add left the empty third number, and the texts around it, on the page.
    Type(d, "Edit_0_Tag", "W2");
    Ok(d);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Iy: '' is not a number"});
    EXPECT_EQ(sections->GetSections().size(), 1u);
    EXPECT_EQ(Edit(d, "Edit_0_Tag")->text(), "W2");
}

TEST_F(SectionFormPagesTest, ShownPropertiesFollowTheNumberDisplayAndEmptySlotsReadUndefined)
{
    // One value for each way a number is displayed, with the fifth material slot as the single one
    // filled, so that the other boxes have nothing to show.
    Stored(std::make_unique<BCSectionSecondFlyweight>("F", 0, 0.005, 250, 12.34567, 1, 1, 1, 1))
        ->SetMaterial5(Material("P"));
    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "F");
    // Choosing a record leaves just the tab of its own kind visible, here page 1 for a
    // BCSectionSecondFlyweight.
    EXPECT_EQ(VisibleTabs(d), std::vector<int>{1});
    // Zero reads "0.", a small value such as 0.005 goes to exponent form, 250 keeps a bare point,
    // and 12.34567 is rounded to three decimals as 12.346.
    const std::vector<std::pair<const char*, QString>> shown = {{"edit1_7Area", "0."},
                                                                {"edit1_7Iz", "5.000E-03"},
                                                                {"edit1_7Iy", "250."},
                                                                {"edit1_7J", "12.346"},
                                                                {"edit1_7Ay", "1."}};
    for (const auto& [name, text] : shown) EXPECT_EQ(Edit(d, name)->text(), text) << name;
    EXPECT_EQ(Box(d, "ComboBox_7_Mat_Mz")->currentText(), "Undefined!");
    EXPECT_EQ(Box(d, "ComboBox_7_Mat_P_T")->currentText(), "P");
    EXPECT_EQ(Box(d, "ComboBox_7_IS")->currentText(), "Undefined!");
}

// Show for copy proposes the first free tag; a beam-column copy keeps the default factors.
TEST_F(SectionFormPagesTest, ACopyIsProposedUnderTheFirstFreeTag)
{
    auto* source = Stored(std::make_unique<BCSectionFlyweight>("C40", 1, 2, 3, 4, 5, 6, 7, 8));
    // A factor other than 1 on the source gives the last expectation its force: a copy that took
    // over the source's factors would hold 0.5 here and differ from kOnes.
    source->propertyFactors[1] = 0.5;
    Stored(std::make_unique<BCSectionFlyweight>("C40_1", 1, 2, 3, 4, 5, 6, 7, 8));
    Stored(std::make_unique<BCSectionFlyweight>("C40_2", 1, 2, 3, 4, 5, 6, 7, 8));
    Form d(context);
    Click(d, Form::AddCopyMode);
    Choose(d, "C40");
    // C40_1 and C40_2 are both in the store, so counting up from 1 gives 3 as the first free
    // number.
    EXPECT_EQ(Edit(d, "Edit_0_Tag")->text(), "C40_3");
    // The source's values fill the page, but the source does not become the current record, so OK
    // adds a record instead of changing C40.
    EXPECT_EQ(d.CurrentSection, nullptr);
    Ok(d);
    ASSERT_NE(sections->Find("C40_3"), nullptr);
    EXPECT_EQ(sections->Find("C40_3")->properties, source->properties);
    EXPECT_EQ(sections->Find("C40_3")->propertyFactors, kOnes);
}

// Picking the axial material fills the empty hinge boxes of its page; emptying it changes none.
TEST_F(SectionFormPagesTest, TheAxialMaterialFillsTheEmptyHingeBoxes)
{
    Material("M");
    Material("X");
    // One prefix for each of three pages with hinge boxes. The loop variable is a std::string, not
    // a const char*, so that the suffixes can be joined to it with +.
    for (const std::string prefix : {"ComboBox_12_Mat_", "RECT_Mat_", "ComboBox1_Mat_"}) {
        Form d(context);
        // One hinge box is filled before the axial material is picked. It must still read X
        // afterwards, because the fill goes to empty boxes alone.
        Box(d, (prefix + "My_j").c_str())->setEditText("X");
        Pick(d, (prefix + "P_T").c_str(), "M");
        for (const char* suffix : {"Mz_i", "Mz_j", "My_i", "Vy_i", "Vy_j", "Vz_i", "Vz_j", "P_T"})
            EXPECT_EQ(Box(d, (prefix + suffix).c_str())->currentText(), "M") << prefix << suffix;
        EXPECT_EQ(Box(d, (prefix + "My_j").c_str())->currentText(), "X") << prefix;
        Pick(d, (prefix + "P_T").c_str(), "");
        EXPECT_EQ(Box(d, (prefix + "Mz_i").c_str())->currentText(), "M") << prefix;
    }
}

// The records compute their properties from the dimensions typed on their page.
TEST_F(SectionFormPagesTest, ShapeSectionsComputeTheirPropertiesFromThePage)
{
    struct Case {
        int page;
        const char* tag;
        std::vector<QString> dimensions;
        // A reference, since std::type_info cannot be copied. The object that typeid yields lives
        // until the program ends, so the reference stays valid.
        const std::type_info& kind;
        std::vector<std::pair<int, double>> properties;  // index, value
    };
    const double d = 0.3;
    const Case cases[] = {
        {7,
         "Edit_5_Tag",
         {"0.5", "0.3"},
         typeid(RectSectionFlyweight),
         {{0, 0.15}, {1, 0.003125}, {2, 0.001125}, {4, 0.0125}, {5, 0.0075}}},
        {3,
         "Edit_1_Tag",
         {"0.4", "0.2", "0.015", "0.01", "0.2", "0.015"},
         typeid(IShapeSectionFlyweight),
         {{0, 0.0097}, {1, 2.6466e-4}}},
        {9, "Edit_9_Tag", {"0.3"}, typeid(CircleSectionFlyweight), {{0, std::numbers::pi * d * d / 4}}},
    };
    for (const Case& c : cases) {
        Form form(context);
        form.PageControl1->setCurrentIndex(c.page);
        Type(form, c.tag, "S");
        TypeNumbers(form, c.page, c.dimensions);
        Ok(form);
        SectionFlyweight* s = sections->Find("S");
        ASSERT_NE(s, nullptr) << c.page;
        EXPECT_EQ(typeid(*s), c.kind);
        for (const auto& [index, value] : c.properties)
            EXPECT_NEAR(s->properties[index], value, std::abs(value) * 1e-4) << c.page << " property " << index;
        EXPECT_EQ(s->propertyFactors, kOnes);
        // Frees the tag S for the next case, which would otherwise be refused as taken.
        sections->Clear();
    }
    EXPECT_TRUE(ui.messages.empty());
}

// "Property" edits the pending factors unless a record of the page's kind is current; a new
// shape section takes them, a copy takes its source's.
TEST_F(SectionFormPagesTest, NewShapeSectionsTakeThePendingFactorsAndCopiesTheirSources)
{
    auto* box = Stored(std::make_unique<BoxSectionFlyweight>("BX", 0.4, 0.2, 0.02, 0.01));
    box->propertyFactors = {1, 1, 0.25, 1, 1, 1, 1, 0.75};
    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "BX");
    d.findChild<QPushButton*>("Button3")->click();  // I/W while a box is current
    ASSERT_FALSE(d.FactorForm.isNull());
    // A null Section means that the factor form edits the pending factors. The current box does
    // not belong to the I/W page, so its own factors stay out of reach of this button.
    EXPECT_EQ(d.FactorForm->Section, nullptr);
    d.findChild<QPushButton*>("Button5")->click();
    EXPECT_EQ(d.FactorForm->Section, box);

    Click(d, Form::AddNewMode);
    d.findChild<QPushButton*>("Button3")->click();
    EXPECT_EQ(d.FactorForm->Section, nullptr);
    // Changes the pending factors directly, in place of typing in the factor form. The new W300
    // must pick up this 0.5.
    sections->defaultFactors[1] = 0.5;
    d.PageControl1->setCurrentIndex(3);
    Type(d, "Edit_1_Tag", "W300");
    TypeNumbers(d, 3, {"0.4", "0.2", "0.015", "0.01", "0.2", "0.015"});
    Ok(d);
    ASSERT_NE(sections->Find("W300"), nullptr);
    EXPECT_EQ(sections->Find("W300")->propertyFactors, (std::vector<double>{1, 0.5, 1, 1, 1, 1, 1, 1}));

    Click(d, Form::AddCopyMode);
    // The 0.5 given to W300 is gone by the time copy mode is on, so it cannot leak into the next
    // section.
    EXPECT_EQ(sections->defaultFactors, kOnes);
    Choose(d, "BX");
    // Choosing the source loads its factors into the pending ones, and the copy made by OK ends up
    // with the same list.
    EXPECT_EQ(sections->defaultFactors, box->propertyFactors);
    Ok(d);
    ASSERT_NE(sections->Find("BX_1"), nullptr);
    EXPECT_EQ(sections->Find("BX_1")->propertyFactors, box->propertyFactors);
    // The store hands out the base type, while the dimensions belong to ShapeSectionFlyweight,
    // hence the cast. The assertion above has already ruled out a missing record.
    EXPECT_EQ(dynamic_cast<ShapeSectionFlyweight*>(sections->Find("BX_1"))->GetDimensions(), box->GetDimensions());
}

// A refused add builds nothing: no material or surface lists a record, and the store is as it was.
TEST_F(SectionFormPagesTest, ARefusedShapeSectionLeavesNoTrace)
{
    MaterialFlyweight* m = Material("M");
    InteractionSurface* s = Surface("S");
    Stored(std::make_unique<RectSectionFlyweight>("R1", 0.5, 0.3));
    struct Case {
        const char* tag;
        std::vector<QString> dimensions;
        const char* message;
        bool pagesEmptied;
    };
    // Only the taken tag empties the page. A tag of blanks gives the same message but keeps the
    // texts, as the number and format refusals do.
    const Case cases[] = {
        {"R1", {"0.5", "0.3"}, "Input error!", true},
        {"  ", {"0.5", "0.3"}, "Input error!", false},
        {"R2", {"0.5", ""}, "Width (t2): '' is not a number", false},
        {"R2", {"0.5", "-0.3"}, "Width (t2): must be greater than 0", false},
        // A comma or a tab pasted in: a model file's line would part the tag there.
        {"R,2", {"0.5", "0.3"}, "Incorrect Format", false},
        {"R\t2", {"0.5", "0.3"}, "Incorrect Format", false},
    };
    for (const Case& c : cases) {
        // A recorder for this case alone, made before the form, so the comparison below sees
        // exactly the one message this case raised.
        RecordingUi caseUi;
        Form d(context);
        d.PageControl1->setCurrentIndex(7);
        Type(d, "Edit_5_Tag", c.tag);
        TypeNumbers(d, 7, c.dimensions);
        // Valid material and surface are picked in each case, so a record that was built and then
        // thrown away could leave itself in their lists.
        Pick(d, "RECT_Mat_P_T", "M");
        Pick(d, "ComboBox_5_IS", "S");
        Ok(d);
        EXPECT_EQ(caseUi.messages, std::vector<std::string>{c.message}) << c.tag;
        EXPECT_EQ(PageIsEmpty(d, 7), c.pagesEmptied) << c.tag;
        EXPECT_EQ(sections->GetSections().size(), 1u) << c.tag;
        EXPECT_EQ(d.SectionComboBox->count(), 1) << c.tag;
        EXPECT_TRUE(m->SectionUsers().empty()) << c.tag;
        EXPECT_TRUE(s->GetObservers().empty()) << c.tag;
    }
}

// Modify renames in the store, takes the new dimensions and recomputes; an emptied hinge box
// releases its material.
TEST_F(SectionFormPagesTest, ModifyingAShapeSectionRenamesResizesAndRecomputes)
{
    MaterialFlyweight* m = Material("M");
    auto* r = Stored(std::make_unique<RectSectionFlyweight>("R1", 0.5, 0.3));
    r->SetMaterialPT(m);
    // M fills two slots of the same record. Releasing one of them must not take the record off M's
    // list while the axial slot still holds M.
    r->SetMaterialMzI(m);
    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "R1");
    EXPECT_EQ(Edit(d, "edt_5t3")->text(), "0.5");
    Type(d, "Edit_5_Tag", "R2");
    Type(d, "edt_5t2", "0.6");
    Box(d, "RECT_Mat_Mz_i")->setEditText("");
    Ok(d);
    // The question names the record by its stored tag, although the tag edit already reads R2.
    EXPECT_EQ(ui.questions.back().text, "Modify R1?");
    // The same pointer is found under the new tag: the record is renamed in place and not
    // replaced, so pointers held elsewhere stay valid.
    EXPECT_EQ(sections->Find("R2"), r);
    EXPECT_EQ(sections->Find("R1"), nullptr);
    EXPECT_EQ(r->GetDimensions(), (std::vector<double>{0.5, 0.6}));
    // The area follows the new width: 0.5*0.6 = 0.3, up from 0.15.
    EXPECT_NEAR(r->properties[0], 0.3, 1e-12);
    EXPECT_EQ(r->GetHingeMaterial(SectionFlyweight::MzI), nullptr);
    EXPECT_EQ(r->GetHingeMaterial(SectionFlyweight::PT), m);
    EXPECT_TRUE(Lists(m, r));
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

// A field that is not a number stops Modify before anything changes, naming the field.
TEST_F(SectionFormPagesTest, AModifyMeetingAFieldThatIsNotANumberChangesNothing)
{
    MaterialFlyweight* m = Material("M");
    Material("N");
    auto* bc = Stored(std::make_unique<BCSectionFlyweight>("B1", 1, 2, 3, 4, 5, 6, 7, 8));
    bc->SetMaterial(m);
    auto* rect = Stored(std::make_unique<RectSectionFlyweight>("R1", 0.5, 0.3));
    rect->SetMaterialPT(m);
    struct Case {
        const char* record;
        const char* tagEdit;
        const char* materialBox;
        const char* badEdit;
        const char* field;
    };
    const Case cases[] = {
        {"B1", "Edit_0_Tag", "ComboBox_0_Mat", "edt_0Sz", "Sz"},
        {"R1", "Edit_5_Tag", "RECT_Mat_P_T", "edt_5t2", "Width (t2)"},
    };
    for (const Case& c : cases) {
        RecordingUi caseUi;
        SectionFlyweight* section = sections->Find(c.record);
        // A copy, not a reference, so that it still holds the old values if OK changes the record.
        const std::vector<double> properties = section->properties;
        Form d(context);
        Click(d, Form::EditMode);
        Choose(d, c.record);
        Type(d, c.tagEdit, "RENAMED");
        Box(d, c.materialBox)->setEditText("N");
        // The tag, the material and the first number are all valid changes, and the bad text sits
        // in a later field. Writing field by field would leave a 9 behind, so every field has to
        // be read before the first is stored.
        d.PageAt(d.PageControl1->currentIndex()).numbers[0]->setText("9");
        Type(d, c.badEdit, "abc");
        Ok(d);
        ASSERT_EQ(caseUi.messages.size(), 1u) << c.record;
        EXPECT_NE(caseUi.messages[0].find(c.field), std::string::npos) << caseUi.messages[0];
        EXPECT_NE(caseUi.messages[0].find("abc"), std::string::npos) << caseUi.messages[0];
        EXPECT_EQ(sections->Find(c.record), section) << c.record;
        EXPECT_EQ(section->properties, properties) << c.record;
        EXPECT_TRUE(Lists(m, section)) << c.record;
        EXPECT_TRUE(materials->Find("N")->SectionUsers().empty()) << c.record;
    }
    // The properties compared in the loop are computed from the dimensions, so the dimensions
    // themselves are checked separately.
    EXPECT_EQ(rect->GetDimensions(), (std::vector<double>{0.5, 0.3}));
}

// Modify without a change keeps every stored value, not the rounded display.
TEST_F(SectionFormPagesTest, AModifyWithoutAChangeKeepsTheStoredValues)
{
    // These values have more digits than the page displays, so reading the shown text back would
    // lose some of them, and exact equality below would fail.
    auto* bc = Stored(std::make_unique<BCSectionThirdFlyweight>("B3", 1.23456789, 0.005, 3, 12.34567, 5, 6, 7, 8));
    auto* tee = Stored(std::make_unique<TeeSectionFlyweight>("T1", 0.123456789, 0.2, 0.0123456, 0.01));
    const std::vector<double> bcProperties = bc->properties;
    const std::vector<double> teeProperties = tee->properties;
    for (const char* tag : {"B3", "T1"}) {
        Form d(context);
        Click(d, Form::EditMode);
        Choose(d, tag);
        Ok(d);
    }
    // One question for each record shows that both OKs did reach the Modify step, so the values
    // were not kept merely because nothing ran.
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(bc->properties, bcProperties);
    EXPECT_EQ(tee->GetDimensions(), (std::vector<double>{0.123456789, 0.2, 0.0123456, 0.01}));
    EXPECT_EQ(tee->properties, teeProperties);
}

// The conditional refresh passes over texts met while typing a number; the direct one too.
TEST_F(SectionFormPagesTest, ThePreviewPassesOverTextsThatAreNotNumbers)
{
    Form d(context);
    for (const int page : {7, 10}) {
        d.PageControl1->setCurrentIndex(page);
        // The texts mix unfinished numbers such as "-" and "1e-", complete ones that cannot be a
        // dimension such as "-0.5" and "0", one usable value, plain letters and an empty field.
        for (const char* text : {"-", "-0", "-0.5", "1e-", "1e-3", "abc", "", "0"})
            d.PageAt(page).numbers[0]->setText(text);
    }
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
