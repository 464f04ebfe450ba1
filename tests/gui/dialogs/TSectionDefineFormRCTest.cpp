// The reinforced-concrete pages of "Define Sections": shown only for a record of their kind,
// copied (with copies of the bars and the constructor's factors), edited and refused without a
// trace in the stores.
#include "dialogs/support/SectionFormFixture.h"

#include "dialogs/TModifyParametersForm.h"
#include "records/MaterialFlyweight.h"
#include "records/Rebar.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSHEARWALLSection.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include <QCheckBox>
#include <QRadioButton>

#include <array>
#include <sstream>
#include <typeinfo>
#include <utility>

namespace {

class SectionFormRCTest : public SectionFormTest {
protected:
    // A 50 x 30 column C1, f'c 280, fyl 4200, fyt 2800, cover 4, #4 hoops at 15 with 2 legs,
    // conforming; bars (Top, Left) (5, 40), (5, 5), (45, 5) in that order.
    RCRectangularSection* ColumnC1()
    {
        auto column = std::make_unique<RCRectangularSection>("C1", 50.0, 30.0, 280.0);
        column->fyl = 4200.0f;
        column->fyt = 2800.0f;
        column->cover = 4.0f;
        column->hoop = 4.0f;
        column->spacing = 15.0f;
        column->num_hoop = 2;
        column->TR = 1;
        for (const auto& [top, left] : {std::pair{5.0f, 40.0f}, {5.0f, 5.0f}, {45.0f, 5.0f}})
            column->AddRebar(Rebar("#8", top, left, 4200.0f));
        return Stored(std::move(column));
    }
    static std::vector<std::pair<float, float>> Bars(const SectionFlyweight& section)
    {
        std::vector<std::pair<float, float>> bars;
        for (const auto& bar : section.rebars) bars.emplace_back(bar->top, bar->left);
        return bars;
    }
    bool HasHingeMaterials(const std::string& tag) const
    {
        return materials->Find(tag + "_Mat_Mz_i") != nullptr || materials->Find(tag + "_Mat_P_T") != nullptr;
    }
    static QCheckBox* Check(Form& d, const char* name) { return d.findChild<QCheckBox*>(name); }
};

// Each kind shows on its own page only, in every mode but "Add New Section", which never offers
// the reinforced-concrete pages.
TEST_F(SectionFormRCTest, EachKindShowsOnItsOwnPageAlone)
{
    Stored(std::make_unique<RCRectangularSection>("RECT", 50.0, 30.0, 280.0));
    Stored(std::make_unique<RCTeeSection>("TEE", 60.0, 120.0, 15.0, 40.0, 210.0));
    Stored(std::make_unique<RCSWSection>("SW", 60.0, 80.0, 15.0, 40.0, 210.0, 0));
    Stored(std::make_unique<RCCIRCLESection>("CIRC", 40.0, 280.0));
    Stored(std::make_unique<RCBRICKWALLSection>("BRICK", 20.0f, 100.0f, 150.0f, 1.0f, 1, 3, 0.0f, 0.0f));
    Stored(std::make_unique<RCSHEARWALLSection>("WALL", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0));
    const std::pair<const char*, int> kinds[] = {{"RECT", 11}, {"TEE", 12},   {"SW", 13},
                                                 {"CIRC", 14}, {"BRICK", 15}, {"WALL", 16}};
    Form d(context);
    Click(d, Form::AddNewMode);
    for (int page : VisibleTabs(d)) EXPECT_LT(page, Form::FirstRCPage);
    for (const Form::Mode mode : {Form::AddCopyMode, Form::EditMode, Form::DeleteMode}) {
        Click(d, mode);
        for (int page : VisibleTabs(d)) EXPECT_LT(page, Form::FirstRCPage);
        for (const auto& [tag, page] : kinds) {
            Choose(d, tag);
            EXPECT_EQ(VisibleTabs(d), std::vector<int>{page}) << tag << " mode " << mode;
            EXPECT_EQ(d.PageControl1->currentIndex(), page) << tag;
        }
    }
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

// Add Copy of C1 proposes C1_1; OK builds it with copies of C1's bars ordered by Top, then Left,
// the typed values of the page, and the cracked-section factors of a new record although C1's
// were changed. C1 keeps its own bars.
TEST_F(SectionFormRCTest, ACopyTakesCopiesOfTheBarsInOrderAndTheConstructorsFactors)
{
    RCRectangularSection* c1 = ColumnC1();
    c1->propertyFactors.assign(SectionFlyweight::PropertyCount, 0.7);
    Form d(context);
    Click(d, Form::AddCopyMode);
    Choose(d, "C1");
    EXPECT_EQ(Edit(d, "Edit_11_Tag")->text(), "C1_1");
    const std::vector<std::pair<QString, const char*>> shown = {
        {"Edit_11_t3", "50."},          {"Edit_11_t2", "30."},        {"LabeledEdit_fcp", "280."},
        {"LabeledEdit_fyl", "4200."},   {"LabeledEdit_fyt", "2800."}, {"LabeledEdit_cover", "4."},
        {"LabeledEdit_spacing", "15."}, {"LabeledEdit_num_hoop", "2"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Edit(d, name.toUtf8().constData())->text(), text) << name.toStdString();
    EXPECT_EQ(Box(d, "ComboBox_hoop")->currentText(), "#4");
    EXPECT_TRUE(Check(d, "CheckBox_TR")->isChecked());
    Ok(d);

    auto* copy = dynamic_cast<RCRectangularSection*>(sections->Find("C1_1"));
    ASSERT_NE(copy, nullptr) << (ui.messages.empty() ? "" : ui.messages.back());
    const std::vector<std::pair<float, float>> ordered = {{5.0f, 5.0f}, {5.0f, 40.0f}, {45.0f, 5.0f}};
    EXPECT_EQ(Bars(*copy), ordered);
    EXPECT_EQ(Bars(*c1), (std::vector<std::pair<float, float>>{{5.0f, 40.0f}, {5.0f, 5.0f}, {45.0f, 5.0f}}));
    for (const auto& bar : copy->rebars)
        for (const auto& own : c1->rebars) EXPECT_NE(bar.get(), own.get());
    EXPECT_EQ(copy->t3, 50.0);
    EXPECT_EQ(copy->t2, 30.0);
    EXPECT_EQ(copy->fcp, 280.0f);
    EXPECT_EQ(copy->fyl, 4200.0f);
    EXPECT_EQ(copy->cover, 4.0f);
    EXPECT_EQ(copy->hoop, 4.0f);
    EXPECT_EQ(copy->spacing, 15.0f);
    EXPECT_EQ(copy->num_hoop, 2);
    EXPECT_EQ(copy->TR, 1);
    EXPECT_DOUBLE_EQ(copy->properties[SectionFlyweight::A], 50.0 * 30.0);
    EXPECT_EQ(copy->propertyFactors,
              std::vector<double>(RCSection::CrackedFactors.begin(), RCSection::CrackedFactors.end()));
    EXPECT_EQ(copy->displayColor, c1->displayColor);
    EXPECT_TRUE(HasHingeMaterials("C1_1"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

// A copy of every kind through its page writes the same model-file lines as its source under the
// new tag: the same dimensions, entered values, bars, colour, factors and properties, and hinge
// materials of its own.
TEST_F(SectionFormRCTest, ACopyOfEveryKindWritesItsSourcesLinesUnderItsOwnTag)
{
    const auto barsAndHoops = [](auto* section) {
        section->hoop = 4.0f;
        section->fyl = 4200.0f;
        section->spacing = 12.0f;
        section->num_hoop = 3;
        for (const float top : {5.0f, 30.0f}) section->AddRebar(Rebar("#6", top, 10.0f, 4200.0f));
        return section;
    };
    barsAndHoops(Stored(std::make_unique<RCTeeSection>("Q1", 60.0, 120.0, 15.0, 40.0, 210.0)));
    barsAndHoops(Stored(std::make_unique<RCSWSection>("Q2", 60.0, 80.0, 15.0, 40.0, 210.0, 0)));
    barsAndHoops(Stored(std::make_unique<RCCIRCLESection>("Q3", 40.0, 280.0)));
    Stored(std::make_unique<RCBRICKWALLSection>("Q4", 20.0f, 100.0f, 150.0f, 1.5f, 2, 4, 5.0f, 8.0f));
    auto* wall = Stored(std::make_unique<RCSHEARWALLSection>("Q5", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0));
    wall->db_sz = "#6";
    wall->dbh_sz = "#4";
    wall->dbv_sz = "#4";
    wall->H = 320.0f;
    wall->f_y = 4200.0f;
    wall->nh = 2.0f;
    for (const float top : {5.0f, 295.0f}) wall->AddRebar(Rebar("#6", top, 20.0f, 4200.0f));
    for (const char* tag : {"Q1", "Q2", "Q3", "Q4", "Q5"}) {
        SectionFlyweight* source = sections->Find(tag);
        source->displayColor = {0.2f, 0.4f, 0.6f};
        Form d(context);
        Click(d, Form::AddCopyMode);
        Choose(d, tag);
        Ok(d);
        const std::string copyTag = std::string(tag) + "_1";
        SectionFlyweight* copy = sections->Find(copyTag);
        ASSERT_NE(copy, nullptr) << tag << " " << (ui.messages.empty() ? "" : ui.messages.back());
        EXPECT_EQ(typeid(*copy), typeid(*source));
        std::ostringstream expected, written;
        source->Write(expected);
        copy->Write(written);
        std::string lines = expected.str();
        for (std::size_t at = lines.find(tag); at != std::string::npos; at = lines.find(tag, at + copyTag.size()))
            lines.replace(at, std::string(tag).size(), copyTag);
        EXPECT_EQ(written.str(), lines) << tag;
        EXPECT_TRUE(HasHingeMaterials(copyTag)) << tag;
    }
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

// The hoop box holds "#n" and the record the whole number n, both ways; a stored number without
// an item above 11 leaves the box where it was, one below 3 selects none.
TEST_F(SectionFormRCTest, HoopBarNumberAndItsItemTravelBothWays)
{
    ColumnC1();
    struct Case {
        const char* item;
        float stored;
    };
    const Case typed[] = {{"#3", 3.0f}, {"#10", 10.0f}, {"#14", 14.0f}, {"#18", 18.0f}};
    for (const Case& c : typed) {
        Form d(context);
        Click(d, Form::EditMode);
        Choose(d, "C1");
        QComboBox* hoop = Box(d, "ComboBox_hoop");
        hoop->setCurrentIndex(hoop->findText(c.item));
        Ok(d);
        auto* c1 = dynamic_cast<RCRectangularSection*>(sections->Find("C1"));
        EXPECT_EQ(c1->hoop, c.stored) << c.item;
        Form again(context);
        Click(again, Form::EditMode);
        Choose(again, "C1");
        EXPECT_EQ(Box(again, "ComboBox_hoop")->currentText(), c.item);
    }
    const std::pair<float, int> odd[] = {{12.0f, 3 /* "#6" stays */}, {2.0f, -1}};
    for (const auto& [stored, index] : odd) {
        Form d(context);
        Click(d, Form::EditMode);
        Box(d, "ComboBox_hoop")->setCurrentIndex(3);
        dynamic_cast<RCRectangularSection*>(sections->Find("C1"))->hoop = stored;
        Choose(d, "C1");
        EXPECT_EQ(Box(d, "ComboBox_hoop")->currentIndex(), index) << stored;
    }
}

// The brick wall's bond code is the item index + 1, its confinement code the index + 2; the
// single wing's direction the item index; a copy stores them and shows the same items again.
TEST_F(SectionFormRCTest, CodesOfTheBrickWallAndTheWingDirectionTravelBothWays)
{
    Stored(std::make_unique<RCBRICKWALLSection>("BW", 20.0f, 100.0f, 150.0f, 1.0f, 1, 3, 5.0f, 8.0f));
    Stored(std::make_unique<RCSWSection>("SW", 60.0, 80.0, 15.0, 40.0, 210.0, 1))->hoop = 3.0f;
    {
        Form d(context);
        Click(d, Form::AddCopyMode);
        Choose(d, "BW");
        EXPECT_EQ(Box(d, "RC_BRICKWALL_Bond")->currentIndex(), 0);
        EXPECT_EQ(Box(d, "RC_BRICKWALL_Confinement")->currentIndex(), 1);
        Box(d, "RC_BRICKWALL_Bond")->setCurrentText(QString::fromUtf8("[4] 順砌法(Stretching Bond)"));
        Box(d, "RC_BRICKWALL_Confinement")->setCurrentText(QString::fromUtf8("台度磚牆(windowsill)"));
        Ok(d);
        Click(d, Form::AddCopyMode);
        Choose(d, "SW");
        EXPECT_EQ(d.RC_SW_Flange_RadioGroup->ItemIndex(), 1);
        d.RC_SW_Flange_RadioGroup->Button(0)->click();  // "+Z"
        Ok(d);
    }
    auto* wall = dynamic_cast<RCBRICKWALLSection*>(sections->Find("BW_1"));
    ASSERT_NE(wall, nullptr) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_EQ(wall->bond, 4);
    EXPECT_EQ(wall->confinement, 2);
    EXPECT_EQ(wall->t, 20.0f);
    EXPECT_EQ(wall->widthOffset, 5.0f);
    EXPECT_EQ(wall->heightOffset, 8.0f);
    auto* wing = dynamic_cast<RCSWSection*>(sections->Find("SW_1"));
    ASSERT_NE(wing, nullptr) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_EQ(wing->FlangeDirection, 0);

    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "BW_1");
    EXPECT_EQ(Box(d, "RC_BRICKWALL_Bond")->currentText(), QString::fromUtf8("[4] 順砌法(Stretching Bond)"));
    EXPECT_EQ(Box(d, "RC_BRICKWALL_Confinement")->currentText(), QString::fromUtf8("台度磚牆(windowsill)"));
    Choose(d, "SW_1");
    EXPECT_EQ(d.RC_SW_Flange_RadioGroup->ItemIndex(), 0);
    EXPECT_EQ(d.RC_SW_Flange_RadioGroup->Button(0)->text(), "+Z");
    EXPECT_EQ(d.RC_SW_Flange_RadioGroup->Button(1)->text(), "-Z ");
}

// A copy that cannot be made leaves no trace: no record, and no hinge material named after the
// refused tag. A value that is not a number keeps the page and its bars; a used tag or a blank
// one is "Input error!".
TEST_F(SectionFormRCTest, ARefusedCopyLeavesNoHingeMaterialsBehind)
{
    ColumnC1();
    Stored(std::make_unique<RectSectionFlyweight>("STEEL", 0.5, 0.3));  // a tag in use, no RC materials
    struct Case {
        const char* tag;
        const char* badEdit;  // or null
        const char* message;
        bool pageKept;
    };
    const Case cases[] = {
        {"NEW", "LabeledEdit_spacing", "spacing: 'abc' is not a number", true},
        {"NEW", "Edit_11_t2", "Width (t2): 'abc' is not a number", true},
        {"NEW", "LabeledEdit_num_hoop", "num_hoop: '2.5' is not a whole number", true},
        {"STEEL", nullptr, "Input error!", false},
        {"   ", nullptr, "Input error!", true},
    };
    for (const Case& c : cases) {
        RecordingUi caseUi;
        const std::size_t materialCount = materials->Records().size();
        const std::size_t sectionCount = sections->GetSections().size();
        Form d(context);
        Click(d, Form::AddCopyMode);
        Choose(d, "C1");
        Type(d, "Edit_11_Tag", c.tag);
        if (c.badEdit != nullptr) Type(d, c.badEdit, c.badEdit == std::string("LabeledEdit_num_hoop") ? "2.5" : "abc");
        Ok(d);
        EXPECT_EQ(caseUi.messages, std::vector<std::string>{c.message}) << c.tag << " " << (c.badEdit ? c.badEdit : "");
        EXPECT_EQ(sections->GetSections().size(), sectionCount);
        EXPECT_EQ(materials->Records().size(), materialCount) << c.tag;
        EXPECT_FALSE(HasHingeMaterials("NEW"));
        EXPECT_FALSE(HasHingeMaterials("STEEL"));
        EXPECT_EQ(Edit(d, "Edit_11_Tag")->text() == c.tag, c.pageKept) << c.tag;
    }
}

// A modify that meets a value that is not a number names it and changes nothing: not the tag,
// not the values before it, not the bars.
TEST_F(SectionFormRCTest, AModifyMeetingAValueThatIsNotANumberChangesNothing)
{
    RCRectangularSection* c1 = ColumnC1();
    const std::vector<double> properties = c1->properties;
    const auto bars = Bars(*c1);
    const std::pair<const char*, const char*> bad[] = {{"LabeledEdit_spacing", "spacing"},
                                                       {"LabeledEdit_cover", "cover"}};
    for (const auto& [edit, field] : bad) {
        RecordingUi caseUi;
        Form d(context);
        Click(d, Form::EditMode);
        Choose(d, "C1");
        Type(d, "Edit_11_Tag", "RENAMED");
        Type(d, "Edit_11_t3", "80");
        Type(d, "LabeledEdit_fcp", "350");
        Type(d, edit, "abc");
        Ok(d);
        ASSERT_EQ(caseUi.messages.size(), 1u) << field;
        EXPECT_NE(caseUi.messages[0].find(field), std::string::npos) << caseUi.messages[0];
        EXPECT_NE(caseUi.messages[0].find("abc"), std::string::npos) << caseUi.messages[0];
        EXPECT_EQ(sections->Find("C1"), c1);
        EXPECT_EQ(sections->Find("RENAMED"), nullptr);
        EXPECT_EQ(c1->t3, 50.0);
        EXPECT_EQ(c1->fcp, 280.0f);
        EXPECT_EQ(c1->spacing, 15.0f);
        EXPECT_EQ(c1->cover, 4.0f);
        EXPECT_EQ(c1->properties, properties);
        EXPECT_EQ(Bars(*c1), bars);
    }
}

// Modify writes the page into the record and the record recomputes its properties: the
// rectangle's area t3 t2, the shear wall's A = tf t2 + tfb t2b + (lw - tf - tfb) tw.
TEST_F(SectionFormRCTest, ModifyStoresThePageAndRecomputesTheProperties)
{
    ColumnC1();
    Stored(std::make_unique<RCSHEARWALLSection>("W1", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0))->db_sz = "#6";
    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "C1");
    Type(d, "Edit_11_t3", "60");
    Type(d, "LabeledEdit_spacing", "10");
    Type(d, "LabeledEdit_num_hoop", "4");
    Check(d, "CheckBox_TR")->setChecked(false);
    Type(d, "LabeledEdit_Es", "1");  // shown only
    Ok(d);
    auto* c1 = dynamic_cast<RCRectangularSection*>(sections->Find("C1"));
    EXPECT_EQ(c1->t3, 60.0);
    EXPECT_EQ(c1->spacing, 10.0f);
    EXPECT_EQ(c1->num_hoop, 4);
    EXPECT_EQ(c1->TR, 0);
    EXPECT_EQ(c1->fyl, 4200.0f);  // unchanged text, unchanged value
    EXPECT_DOUBLE_EQ(c1->properties[SectionFlyweight::A], 1800.0);
    EXPECT_EQ(c1->rebars.size(), 3u);

    Click(d, Form::EditMode);
    Choose(d, "W1");
    Type(d, "RC_SHEARWALL_Tag", "W2");
    Type(d, "RC_SHEARWALL_tw", "25");
    Type(d, "RC_SHEARWALL_H", "320");
    Type(d, "RC_SHEARWALL_f_y", "4200");
    Box(d, "RC_SHEARWALL_dbh_sz")->setCurrentText("#5");
    Ok(d);
    auto* wall = dynamic_cast<RCSHEARWALLSection*>(sections->Find("W2"));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(sections->Find("W1"), nullptr);
    EXPECT_EQ(wall->tw, 25.0);
    EXPECT_EQ(wall->H, 320.0f);
    EXPECT_EQ(wall->f_y, 4200.0f);
    EXPECT_EQ(wall->dbh_sz, "#5");
    EXPECT_EQ(wall->db_sz, "#6");  // shown and kept
    EXPECT_DOUBLE_EQ(wall->properties[SectionFlyweight::A], 40.0 * 40.0 + 40.0 * 40.0 + 220.0 * 25.0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

// "Property" opens the factor dialog on the shown record of the page's kind, on the shear-wall
// page too, and says "Defined by default" without one; the shear wall's "Observers" lists the
// shown wall's users.
TEST_F(SectionFormRCTest, PropertyAndObserversActOnTheShownRecordOfThePage)
{
    ColumnC1();
    auto* wall = Stored(std::make_unique<RCSHEARWALLSection>("W1", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0));
    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "W1");
    d.findChild<QPushButton*>("Button37")->click();
    ASSERT_NE(d.FactorForm, nullptr);
    EXPECT_EQ(d.FactorForm->Section, wall);
    d.findChild<QPushButton*>("Button36")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("Total Observers : 0", 0), 0u) << ui.messages[0];

    // The rectangle's "Property" while the wall is current: no record of its kind.
    ui.messages.clear();
    d.FactorForm->close();
    d.findChild<QPushButton*>("Button17")->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Defined by default"});
    Choose(d, "C1");
    ui.messages.clear();
    d.findChild<QPushButton*>("Button17")->click();
    ASSERT_NE(d.FactorForm, nullptr);
    EXPECT_EQ(d.FactorForm->Section, sections->Find("C1"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

// Deleting a column with its materials takes the record and the nine hinge materials named
// after it out of the stores; the pages are emptied.
TEST_F(SectionFormRCTest, DeletingAColumnWithItsMaterialsTakesItsHingeMaterials)
{
    ColumnC1();
    ASSERT_TRUE(HasHingeMaterials("C1"));
    Form d(context);
    Click(d, Form::DeleteMode);
    Choose(d, "C1");
    Ok(d);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0].text, "Delete C1?");
    EXPECT_EQ(ui.questions[1].text, "Do you want to delete its materials?");
    EXPECT_EQ(sections->Find("C1"), nullptr);
    EXPECT_FALSE(HasHingeMaterials("C1"));
    EXPECT_TRUE(Edit(d, "Edit_11_Tag")->text().isEmpty());
    EXPECT_TRUE(Edit(d, "Edit_11_t3")->text().isEmpty());
}

}  // namespace
