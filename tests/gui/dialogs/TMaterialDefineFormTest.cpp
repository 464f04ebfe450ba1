#include "dialogs/TMaterialDefineForm.h"

#include "base/units/KNUnit.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/ftUnit.h"
#include "base/units/kgfUnit.h"
#include "base/units/kipUnit.h"
#include "base/units/mUnit.h"
#include "model/support/RecordingUi.h"
#include "records/KeptMaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

enum Mode { AddNew = 0, AddCopy = 1, EditShow = 2, Delete = 3 };

// The dialog on its own over the material store, with the model in kN-m.
class MaterialDefineFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store->Clear();
        UnitControlCenter::Instance()->Reset();
        SetModelUnits(std::make_unique<KNUnit>(), std::make_unique<mUnit>());
    }
    void TearDown() override
    {
        store->Clear();
        UnitControlCenter::Instance()->Reset();
    }

    static void SetModelUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length)
    {
        UnitControlCenter::Instance()->SetForceUnit(std::move(force));
        UnitControlCenter::Instance()->SetLengthUnit(std::move(length));
    }

    // A record handed to the store in the given units.
    template <class Kind>
    Kind* Stored(std::unique_ptr<Kind> record, std::unique_ptr<ForceUnit> force = std::make_unique<KNUnit>(),
                 std::unique_ptr<LengthUnit> length = std::make_unique<mUnit>())
    {
        record->SetUnits(std::move(force), std::move(length));
        EXPECT_TRUE(store->Add(record.get()));
        return record.release();
    }
    static MaterialFlyweight* Parameters(MaterialFlyweight* record, const std::vector<double>& values)
    {
        for (std::size_t p = 0; p < values.size(); ++p) record->SetParameter(p, values[p]);
        return record;
    }

    static void Click(TMaterialDefineForm& d, Mode mode) { d.RadioGroup1->Button(mode)->click(); }
    // A tag picked from the list (or pasted into it).
    static void Choose(TMaterialDefineForm& d, const std::string& tag)
    {
        d.MaterialComboBox->setEditText(QString::fromStdString(tag));
    }
    // The page's edits, from its tag edit on, as the user fills them.
    static void Fill(TMaterialDefineForm& d, int page, const std::string& tag, const std::vector<const char*>& values)
    {
        TMaterialDefineForm::Page& p = d.Pages[page];
        ASSERT_EQ(values.size(), p.Values.size()) << page;
        p.Tag->setText(QString::fromStdString(tag));
        for (std::size_t i = 0; i < values.size(); ++i) p.Values[i]->setText(values[i]);
    }
    static std::vector<QString> Texts(const TMaterialDefineForm::Page& page)
    {
        std::vector<QString> texts;
        for (const QLineEdit* edit : page.Values) texts.push_back(edit->text());
        return texts;
    }
    static bool AllEmpty(const TMaterialDefineForm& d)
    {
        for (const TMaterialDefineForm::Page& page : d.Pages) {
            if (!page.Tag->text().isEmpty()) return false;
            for (const QLineEdit* edit : page.Values)
                if (!edit->text().isEmpty()) return false;
        }
        return true;
    }
    static std::vector<int> VisibleTabs(const TMaterialDefineForm& d)
    {
        std::vector<int> visible;
        for (int k = 0; k < TMaterialDefineForm::PageCount; ++k)
            if (d.PageControl1->isTabVisible(k)) visible.push_back(k);
        return visible;
    }
    static std::vector<std::string> ListItems(const TMaterialDefineForm& d)
    {
        std::vector<std::string> items;
        for (int i = 0; i < d.MaterialComboBox->count(); ++i)
            items.push_back(d.MaterialComboBox->itemText(i).toStdString());
        return items;
    }
    template <class Force, class Length>
    static bool HasUnits(const MaterialFlyweight& record)
    {
        const ForceUnit* force = record.GetForceUnit();
        const LengthUnit* length = record.GetLengthUnit();
        return force != nullptr && length != nullptr && typeid(*force) == typeid(Force) &&
               typeid(*length) == typeid(Length);
    }

    MaterialFlyweightFactory* store = MaterialFlyweightFactory::Instance();
    RecordingUi ui;
};

TEST_F(MaterialDefineFormTest, ANewDialogOffersAddNewOnPageOneWithTheStoredTagsInOrder)
{
    Stored(std::make_unique<ElasticFlyweight>("STEEL", 2e8, 0.3));
    Stored(std::make_unique<BilinearFlyweight>("A1", 1, 2, 3, 4, 5));
    TMaterialDefineForm d;
    EXPECT_EQ(d.windowTitle(), "Define Materials");
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(d.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(d.RadioGroup1->ItemIndex(), AddNew);
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    EXPECT_EQ(VisibleTabs(d).size(), 10U);
    EXPECT_FALSE(d.MaterialComboBox->isEnabled());
    EXPECT_EQ(d.MaterialComboBox->currentText(), "");
    EXPECT_EQ(ListItems(d), (std::vector<std::string>{"STEEL", "A1"}));
    EXPECT_TRUE(AllEmpty(d));
    EXPECT_EQ(d.RecordUnitPair, "kN-m");
    EXPECT_EQ(d.PageControl1->tabText(9), "10.TensionOnlyBilinear");
    EXPECT_EQ(d.Edit("edit8_Tag"), d.Pages[7].Tag);
    EXPECT_EQ(d.Edit("edit_5Eim"), d.Pages[4].Values[4]);
    EXPECT_TRUE(ui.messages.empty());
}

// A shown record's page is the only tab and the current one; whole fields show the stored number
// truncated, the others the number display; a second record of another kind replaces the first.
TEST_F(MaterialDefineFormTest, ShowingARecordFillsItsPageAloneInTheNumberDisplay)
{
    Stored(std::make_unique<BilinearFlyweight>("M1", 2040000, 0.02, 2500, 2500, 0.3));
    Stored(
        std::make_unique<HardeningFlyweight>("H1", 0, 10, std::array<double, 9>{0.005, 2.1e11, -0.3, 16384.3}, 12345));
    Stored(std::make_unique<HardeningFlyweight>("H2", 1, 0, std::array<double, 9>{}, 0))->SetParameter(11, 2.9);
    Stored(std::make_unique<HardeningFlyweight>("H3", 1, 0, std::array<double, 9>{}, 0))->SetParameter(11, -1.7);
    Parameters(Stored(std::make_unique<BilinearSecondFlyweight>("B2")), {1, 2, 3, 4, 5, 1});
    TMaterialDefineForm d;
    Click(d, EditShow);

    Choose(d, "M1");
    EXPECT_EQ(d.SelectedRecord, store->Find("M1"));
    EXPECT_EQ(VisibleTabs(d), std::vector<int>{1});
    EXPECT_EQ(d.PageControl1->currentIndex(), 1);
    EXPECT_EQ(d.PageControl1->tabText(1), "2.Bilinear");
    EXPECT_EQ(d.Pages[1].Tag->text(), "M1");
    EXPECT_EQ(Texts(d.Pages[1]), (std::vector<QString>{"2040000.", "0.02", "2500.", "2500.", "0.3"}));

    struct Case {
        const char* tag;
        int page;
        std::size_t position;
        const char* shown;
    };
    const Case cases[] = {
        {"H1", 2, 0, "0."},        {"H1", 2, 1, "5.000E-03"}, {"H1", 2, 2, "2.100E+11"}, {"H1", 2, 3, "-0.3"},
        {"H1", 2, 4, "16384.301"}, {"H1", 2, 10, "12345."},   {"H1", 2, 11, "10"},       {"H2", 2, 11, "2"},
        {"H3", 2, 11, "-1"},       {"B2", 5, 5, "1"},
    };
    for (const Case& c : cases) {
        Choose(d, c.tag);
        EXPECT_EQ(VisibleTabs(d), std::vector<int>{c.page}) << c.tag;
        EXPECT_EQ(d.PageControl1->currentIndex(), c.page) << c.tag;
        EXPECT_EQ(d.Pages[c.page].Values[c.position]->text(), c.shown) << c.tag << " " << c.position;
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Typing into the list looks the text up at every keystroke; a text that names no material is
// said in the status line under the list (no message box, which would take the next letters);
// a record of no known kind is found but not shown.
TEST_F(MaterialDefineFormTest, TheListLooksEveryTextUpAndNamesWhatItCannotShow)
{
    Stored(std::make_unique<ElasticFlyweight>("M1", 1, 0.1));
    Stored(std::make_unique<ElasticFlyweight>("M12", 2, 0.2));
    auto* kept =
        Stored(std::make_unique<KeptMaterialFlyweight>("S01", "OpenSeesMaterial", "Material OpenSeesMaterial"));
    TMaterialDefineForm d;
    Click(d, EditShow);
    const struct {
        const char* text;
        const char* status;
    } typed[] = {{"M", "TempMaterialFlyweight == NULL"},
                 {"M1", ""},
                 {"M12", ""},
                 {"M123", "TempMaterialFlyweight == NULL"},
                 {"M12", ""}};
    for (const auto& t : typed) {
        Choose(d, t.text);
        EXPECT_EQ(d.StatusLine->text(), t.status) << t.text;
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(d.Pages[0].Tag->text(), "M12");
    Choose(d, "");
    EXPECT_EQ(d.SelectedRecord, nullptr);
    EXPECT_EQ(d.Pages[0].Tag->text(), "M12");

    ui.messages.clear();
    Choose(d, "S01");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Undefined Type!"});
    EXPECT_EQ(d.SelectedRecord, kept);
    EXPECT_EQ(d.Pages[0].Tag->text(), "M12");
}

// "STEEL" typed key by key into the focused list: every letter stays, no box takes one, and the
// status line says what the text names until it names the material, which is then shown.
TEST_F(MaterialDefineFormTest, EveryLetterTypedIntoTheListStays)
{
    auto* steel = Stored(std::make_unique<BilinearFlyweight>("STEEL", 2.05e8, 0.02, 235000, 235000, 0.3));
    Stored(std::make_unique<ElasticFlyweight>("CONC", 2.5e7, 0.2));
    TMaterialDefineForm d;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::mouseClick(d.RadioGroup1->Button(EditShow), Qt::LeftButton);
    ASSERT_EQ(d.RadioGroup1->ItemIndex(), EditShow);
    d.MaterialComboBox->setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The list's own edit, or the list that hands the keys to it.
    ASSERT_TRUE(focused == d.MaterialComboBox || focused == d.MaterialComboBox->lineEdit());

    QTest::keyClicks(focused, "ST");
    EXPECT_EQ(d.MaterialComboBox->currentText(), "ST");
    EXPECT_EQ(d.StatusLine->text(), "TempMaterialFlyweight == NULL");
    EXPECT_EQ(d.SelectedRecord, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), focused);
    QTest::keyClicks(QApplication::focusWidget(), "EEL");
    EXPECT_EQ(d.MaterialComboBox->currentText(), "STEEL");
    EXPECT_EQ(d.StatusLine->text(), "");
    EXPECT_EQ(d.SelectedRecord, steel);
    EXPECT_EQ(VisibleTabs(d), std::vector<int>{1});
    EXPECT_EQ(d.Pages[1].Tag->text(), "STEEL");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();

    // Picking from the list shows its record as before, the status line empty.
    QTest::keyClick(focused, Qt::Key_Backspace);
    EXPECT_EQ(d.StatusLine->text(), "TempMaterialFlyweight == NULL");
    d.MaterialComboBox->setCurrentIndex(d.MaterialComboBox->findText("CONC"));
    EXPECT_EQ(d.MaterialComboBox->currentText(), "CONC");
    EXPECT_EQ(d.StatusLine->text(), "");
    EXPECT_EQ(VisibleTabs(d), std::vector<int>{0});
    EXPECT_EQ(d.Pages[0].Tag->text(), "CONC");
    EXPECT_TRUE(ui.messages.empty());
}

// Modes: Add New keeps the values shown and empties the tag edits of pages 1 to 9 (page 10's
// text stays); the other modes empty every edit and show every tab again.
TEST_F(MaterialDefineFormTest, ModesResetThePagesAndTheList)
{
    Stored(std::make_unique<BilinearFlyweight>("M1", 2040000, 0.02, 2500, 2500, 0.3));
    TMaterialDefineForm d;
    Click(d, EditShow);
    Choose(d, "M1");
    d.Pages[9].Tag->setText("T 10");
    EXPECT_EQ(d.Pages[9].Tag->text(), "T 10");

    Click(d, AddNew);
    EXPECT_EQ(VisibleTabs(d).size(), 10U);
    EXPECT_EQ(d.PageControl1->currentIndex(), 1);
    EXPECT_EQ(d.Pages[1].Tag->text(), "");
    EXPECT_EQ(Texts(d.Pages[1]), (std::vector<QString>{"2040000.", "0.02", "2500.", "2500.", "0.3"}));
    EXPECT_EQ(d.Pages[9].Tag->text(), "T 10");
    EXPECT_FALSE(d.MaterialComboBox->isEnabled());
    EXPECT_EQ(d.SelectedRecord, nullptr);

    for (const Mode mode : {AddCopy, EditShow, Delete}) {
        Click(d, AddNew);
        d.Pages[1].Tag->setText("X");
        Click(d, mode);
        EXPECT_TRUE(AllEmpty(d)) << mode;
        EXPECT_EQ(VisibleTabs(d).size(), 10U) << mode;
        EXPECT_TRUE(d.MaterialComboBox->isEnabled()) << mode;
        EXPECT_EQ(d.MaterialComboBox->currentText(), "") << mode;
    }
    // OK in Add Copy with nothing shown.
    Click(d, AddCopy);
    d.BitBtn1->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"A Material must be selected!"});
    EXPECT_TRUE(ui.questions.empty());
}

// Adds from the pages: the values by position (whole fields truncated), the record stamped with
// the model's units, the pages emptied and the tag in the list.
TEST_F(MaterialDefineFormTest, AddNewBuildsThePagesKindFromItsValuesInTheModelsUnits)
{
    SetModelUnits(std::make_unique<kipUnit>(), std::make_unique<ftUnit>());
    struct Case {
        int page;
        const char* tag;
        std::vector<const char*> typed;
        const char* typeWord;
        std::vector<double> stored;
    };
    const Case cases[] = {
        {4, "BE", {"2", "0.1", "3", "0.3", "4", "0.2", "5"}, "BilinearElastic", {2, 0.1, 3, 0.3, 4, 0.2, 5}},
        {2,
         "H29",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "0.3", "2.9"},
         "Hardening",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0.3, 2}},
        {2,
         "H17",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "0.3", "-1.7"},
         "Hardening",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0.3, -1}},
        {5, "B02", {"1", "2", "3", "4", "0.2", "1.99"}, "Bilinear02", {1, 2, 3, 4, 0.2, 1}},
        {3,
         "DG",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "0.25"},
         "Degrading",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0.25}},
        {8,
         "F02",
         {"1",  "2",  "0.3", "4",  "5",  "6",  "7",  "8",  "9",  "10",
          "11", "12", "13",  "14", "15", "16", "17", "18", "19", "20"},
         "Fracture02",
         {1, 2, 0.3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {9, "T O", {"1e8", "0.01", "2.5e5", "0.3"}, "TensionOnlyBilinear", {1e8, 0.01, 2.5e5, 0.3}},
    };
    TMaterialDefineForm d;
    for (const Case& c : cases) {
        d.PageControl1->setCurrentIndex(c.page);
        Fill(d, c.page, c.tag, c.typed);
        d.BitBtn1->click();
        const MaterialFlyweight* made = store->Find(c.tag);
        ASSERT_NE(made, nullptr) << c.tag;
        EXPECT_EQ(made->GetTypeWord(), c.typeWord) << c.tag;
        EXPECT_EQ(made->GetParameters(), c.stored) << c.tag;
        EXPECT_TRUE((HasUnits<kipUnit, ftUnit>(*made))) << c.tag;
        EXPECT_TRUE(AllEmpty(d)) << c.tag;
        EXPECT_EQ(ListItems(d).back(), c.tag);
        EXPECT_EQ(d.MaterialComboBox->currentText(), c.tag);
    }
    const MaterialFlyweight& fracture02 = *store->Find("F02");
    EXPECT_EQ(typeid(fracture02), typeid(FractureSecondFlyweight));
    EXPECT_EQ(ui.questions.size(), std::size(cases));
    EXPECT_EQ(ui.questions[0].text, "Add New Material");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    EXPECT_TRUE(ui.messages.empty());
}

// A copy takes the proposed tag and the shown numbers (the stored ones, not their display);
// copies of the first six kinds carry the shown record's units, the others the pair in force.
TEST_F(MaterialDefineFormTest, ACopyKeepsTheShownNumbersAndTheirUnits)
{
    SetModelUnits(std::make_unique<kipUnit>(), std::make_unique<ftUnit>());
    Stored(std::make_unique<BilinearFlyweight>("M1", 2040000.4, 0.02, 2500, 2500, 0.3), std::make_unique<kgfUnit>());
    Stored(std::make_unique<ElasticFlyweight>("M1_2", 1, 0));
    Parameters(Stored(std::make_unique<BuckleFlyweight>("BK"), std::make_unique<KNUnit>()),
               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0.3});
    TMaterialDefineForm d;
    Click(d, AddCopy);
    Choose(d, "M1");
    EXPECT_EQ(d.Pages[1].Tag->text(), "M1_1");
    EXPECT_EQ(d.RecordUnitPair, "kgf-m");
    d.BitBtn1->click();
    const MaterialFlyweight* copy = store->Find("M1_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParameters(), (std::vector<double>{2040000.4, 0.02, 2500, 2500, 0.3}));
    EXPECT_TRUE((HasUnits<kgfUnit, mUnit>(*copy)));
    EXPECT_EQ(ui.questions.back().text, "Add Copy of Material");
    EXPECT_EQ(d.SelectedRecord, nullptr);

    // The pair stays that of the last record of the first six kinds shown.
    Choose(d, "M1");
    EXPECT_EQ(d.Pages[1].Tag->text(), "M1_3");
    Choose(d, "BK");
    EXPECT_EQ(d.Pages[7].Tag->text(), "BK_1");
    d.BitBtn1->click();
    ASSERT_NE(store->Find("BK_1"), nullptr);
    EXPECT_TRUE((HasUnits<kgfUnit, mUnit>(*store->Find("BK_1"))));
    EXPECT_EQ(store->Find("BK_1")->GetParameters(), store->Find("BK")->GetParameters());
    // Add New returns to the model's pair.
    Click(d, AddNew);
    EXPECT_EQ(d.RecordUnitPair, "kip-ft");
    EXPECT_TRUE(ui.messages.empty());
}

// The add refuses without a change: an empty tag, a tag in use or "Undefined!", a value that is
// no number. Blanks are dropped from the tags of pages 1 to 9 as they are typed.
TEST_F(MaterialDefineFormTest, AddRefusalsChangeNothingAndTagsLoseTheirBlanks)
{
    Stored(std::make_unique<ElasticFlyweight>("M1", 1, 0));
    struct Case {
        const char* tag;
        const char* nu;
        const char* message;
    };
    const Case cases[] = {
        {"", "0.3", "A Material Tag must be entered!"},
        {"Undefined!", "0.3", "Duplicate Material Tag!"},
        {"M1", "0.3", "Duplicate Material Tag!"},
        {"M2", "", "Please define a material completely!\nNu: '' is not a number"},
        {"M2", "0.3x", "Please define a material completely!\nNu: '0.3x' is not a number"},
    };
    TMaterialDefineForm d;
    for (const Case& c : cases) {
        ui.messages.clear();
        Fill(d, 0, c.tag, {"2e8", c.nu});
        d.BitBtn1->click();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.tag << " " << c.nu;
        EXPECT_EQ(store->Records().size(), 1U);
        EXPECT_EQ(d.Pages[0].Tag->text(), c.tag);
        EXPECT_EQ(Texts(d.Pages[0]), (std::vector<QString>{"2e8", c.nu}));
    }
    // Tags compare without case, as the analysis program compares them: "m1" is M1's tag.
    ui.messages.clear();
    Fill(d, 0, "m1", {"2e8", "0.3"});
    d.BitBtn1->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Duplicate Material Tag!"});
    EXPECT_EQ(store->Records().size(), 1U);
    ui.messages.clear();

    Fill(d, 0, "a b c", {"2e8", "0.3"});
    EXPECT_EQ(d.Pages[0].Tag->text(), "abc");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Incorrect Format", "Incorrect Format"}));
    ui.messages.clear();
    d.PageControl1->setCurrentIndex(9);
    Fill(d, 9, "T 1", {"1", "2", "3", "0.4"});
    d.BitBtn1->click();
    EXPECT_NE(store->Find("T 1"), nullptr);
    EXPECT_TRUE(ui.messages.empty());
    // A comma, a tab pasted in, or a ">" in a tag a blank brackets: a model file's line would part
    // the tag there. The page that keeps blanks refuses such a tag; the others drop the character.
    const std::size_t held = store->Records().size();
    for (const char* tag : {"T,2", "T\t2", "T >2"}) {
        ui.messages.clear();
        Fill(d, 9, tag, {"1", "2", "3", "0.4"});
        d.BitBtn1->click();
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Incorrect Format"}) << tag;
        EXPECT_EQ(store->Records().size(), held) << tag;
    }
    ui.messages.clear();
    d.PageControl1->setCurrentIndex(0);
    Fill(d, 0, "a,b\tc", {"2e8", "0.3"});
    EXPECT_EQ(d.Pages[0].Tag->text(), "abc");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Incorrect Format", "Incorrect Format"}));
}

// A section's empty material slot reads "0" in the model file: Add New and a renaming Edit refuse
// the tag "0", saying so, and change nothing; a material that a file holds under "0" is still
// edited under its tag.
TEST_F(MaterialDefineFormTest, TheTagZeroIsRefusedSinceTheModelFileReadsItAsNone)
{
    const std::string message = "\"0\" cannot name a material: the model file reads \"0\" as none.";
    auto* m1 = Stored(std::make_unique<ElasticFlyweight>("M1", 2, 0.1));
    TMaterialDefineForm d;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const auto type = [](QLineEdit* edit, const char* text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    };

    // Add New.
    d.PageControl1->setCurrentIndex(0);
    type(d.Pages[0].Tag, "0");
    type(d.Pages[0].Values[0], "2e8");
    type(d.Pages[0].Values[1], "0.3");
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(ui.messages, std::vector<std::string>{message});
    EXPECT_EQ(store->Records().size(), 1U);
    EXPECT_EQ(store->Find("0"), nullptr);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Pages[0].Tag->text(), "0");

    // Edit of M1 renamed to "0".
    ui.messages.clear();
    QTest::mouseClick(d.RadioGroup1->Button(EditShow), Qt::LeftButton);
    d.MaterialComboBox->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "M1");
    ASSERT_EQ(d.SelectedRecord, m1);
    type(d.Pages[0].Tag, "0");
    type(d.Pages[0].Values[0], "3");
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(ui.questions.back().text, "Edit M1?");
    EXPECT_EQ(ui.messages, std::vector<std::string>{message});
    EXPECT_EQ(m1->GetTag(), "M1");
    EXPECT_EQ(store->Find("M1"), m1);
    EXPECT_EQ(m1->GetParameters(), (std::vector<double>{2, 0.1}));
}

// A material read from a model file under "0" opens as before and is edited under its tag.
TEST_F(MaterialDefineFormTest, AMaterialReadUnderZeroIsStillEdited)
{
    auto* zero = Stored(std::make_unique<ElasticFlyweight>("0", 2, 0.1));
    TMaterialDefineForm d;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::mouseClick(d.RadioGroup1->Button(EditShow), Qt::LeftButton);
    d.MaterialComboBox->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "0");
    ASSERT_EQ(d.SelectedRecord, zero);
    d.Pages[0].Values[0]->setFocus();
    QTest::keyClick(d.Pages[0].Values[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d.Pages[0].Values[0], "3");
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(zero->GetTag(), "0");
    EXPECT_EQ(zero->GetParameters(), (std::vector<double>{3, 0.1}));
}

// Numbers no material can have, typed key by key on the pages: Add New names the field, adds
// nothing and leaves the dialog open with the texts as typed.
TEST_F(MaterialDefineFormTest, ImpossibleNumbersAreRefusedNamingTheField)
{
    struct Case {
        int page;
        std::vector<const char*> values;
        std::string field;  // the field's own message after the dialog's
    };
    const std::vector<Case> cases = {
        {0, {"-5", "0.3"}, "E: '-5' must be greater than 0"},
        {0, {"0", "0.3"}, "E: '0' must be greater than 0"},
        {0, {"2e8", "0.5"}, "Nu: '0.5' must lie between -1 and 0.5"},
        {0, {"2e8", "-1"}, "Nu: '-1' must lie between -1 and 0.5"},
        {0, {"2e8", "0.7"}, "Nu: '0.7' must lie between -1 and 0.5"},
        {0, {"1e400", "0.3"}, "E: '1e400' is not a number"},
        {0, {"2e8", "abc"}, "Nu: 'abc' is not a number"},
        {1, {"-2e8", "0.01", "240", "240", "0.3"}, "Ei: '-2e8' must be greater than 0"},
        {9, {"2e8", "0.01", "240", "1.5"}, "Nu: '1.5' must lie between -1 and 0.5"},
    };
    TMaterialDefineForm d;
    d.resize(1000, 700);
    d.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ui.messages.clear();
        d.PageControl1->setCurrentIndex(c.page);
        TMaterialDefineForm::Page& page = d.Pages[c.page];
        ASSERT_EQ(page.Values.size(), c.values.size());
        page.Tag->clear();
        page.Tag->setFocus();
        QTest::keyClicks(page.Tag, "M2");
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            page.Values[i]->clear();
            page.Values[i]->setFocus();
            QTest::keyClicks(page.Values[i], c.values[i]);
        }
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Please define a material completely!\n" + c.field});
        EXPECT_EQ(store->Find("M2"), nullptr);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Texts(page), std::vector<QString>(c.values.begin(), c.values.end()));
    }
    // Within the limits the same page adds.
    ui.messages.clear();
    d.PageControl1->setCurrentIndex(0);
    Fill(d, 0, "M2", {"2e8", "0.4999"});
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(store->Find("M2"), nullptr);
}

// Edit checks the tag and reads every field before it writes: a field that holds no number stops
// it with the error naming the field, and neither the tag nor any value has changed.
TEST_F(MaterialDefineFormTest, EditWritesThePageOnlyWhenEveryFieldIsRead)
{
    auto* deg = Stored(std::make_unique<DegradingFlyweight>(
        "DEG", 1, std::array<double, 11>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0.25));
    Stored(std::make_unique<ElasticFlyweight>("OTHER", 1, 0));
    const std::vector<double> before = deg->GetParameters();
    TMaterialDefineForm d;
    const auto show = [&d] {
        Click(d, EditShow);
        Choose(d, "DEG");
    };

    show();
    d.Pages[3].Tag->setText("DEG2");
    d.Pages[3].Values[0]->setText("100");
    d.Pages[3].Values[3]->setText("abc");  // SHR+
    d.BitBtn1->click();
    EXPECT_EQ(ui.questions.back().text, "Edit DEG?");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"SHR+: 'abc' is not a number"});
    EXPECT_EQ(deg->GetTag(), "DEG");
    EXPECT_EQ(store->Find("DEG"), deg);
    EXPECT_EQ(deg->GetParameters(), before);
    // The dialog keeps the record: mended, OK writes it.
    EXPECT_EQ(d.SelectedRecord, deg);
    d.Pages[3].Values[3]->setText("40");
    d.BitBtn1->click();
    EXPECT_EQ(deg->GetTag(), "DEG2");
    EXPECT_EQ(store->Find("DEG2"), deg);
    EXPECT_EQ(store->Find("DEG"), nullptr);
    EXPECT_EQ(deg->GetParameters(), (std::vector<double>{100, 2, 3, 40, 5, 6, 7, 8, 9, 10, 11, 12, 0.25}));
    EXPECT_EQ(d.SelectedRecord, nullptr);
    EXPECT_EQ(ListItems(d), (std::vector<std::string>{"DEG2", "OTHER"}));

    struct Refusal {
        const char* tag;
        bool answer;
        std::vector<std::string> messages;
    };
    const Refusal refusals[] = {
        {"OTHER", true, {"Duplicate Material Tag!"}},
        {"Undefined!", true, {"Duplicate Material Tag!"}},
        {"", true, {"A Material Tag must be entered!"}},
        {"NEW", false, {}},  // Cancel
    };
    for (const Refusal& r : refusals) {
        ui.messages.clear();
        Click(d, EditShow);
        Choose(d, "DEG2");
        d.Pages[3].Tag->setText(r.tag);
        d.Pages[3].Values[0]->setText("7");
        ui.answers = {r.answer};
        d.BitBtn1->click();
        EXPECT_EQ(ui.messages, r.messages) << r.tag;
        EXPECT_EQ(store->Find("DEG2"), deg) << r.tag;
        EXPECT_EQ(deg->GetParameter(0), 100) << r.tag;
    }
    // Nothing shown: nothing asked.
    const std::size_t asked = ui.questions.size();
    Click(d, EditShow);
    d.BitBtn1->click();
    EXPECT_EQ(ui.questions.size(), asked);
}

// Delete asks for the named record; a tag nobody has or an empty list does nothing, and a
// record in use stays without a word.
TEST_F(MaterialDefineFormTest, DeleteRemovesOnlyAnUnusedRecordItFinds)
{
    Stored(std::make_unique<ElasticFlyweight>("FREE", 1, 0));
    auto* used = Stored(std::make_unique<ElasticFlyweight>("USED", 1, 0));
    int section = 0;
    used->AttachSection(reinterpret_cast<SectionFlyweight*>(&section));
    TMaterialDefineForm d;
    Click(d, Delete);
    for (const char* tag : {"", "NONE"}) {
        Choose(d, tag);
        ui.messages.clear();
        d.BitBtn1->click();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(ui.questions.empty());
    }
    Choose(d, "USED");
    d.BitBtn1->click();
    EXPECT_EQ(ui.questions.back().text, "Delete USED?");
    EXPECT_EQ(store->Find("USED"), used);
    EXPECT_EQ(d.Pages[0].Tag->text(), "USED");

    Choose(d, "FREE");
    ui.answers = {false};
    d.BitBtn1->click();
    EXPECT_NE(store->Find("FREE"), nullptr);
    Choose(d, "FREE");
    d.BitBtn1->click();
    EXPECT_EQ(store->Find("FREE"), nullptr);
    EXPECT_TRUE(AllEmpty(d));
    EXPECT_EQ(d.MaterialComboBox->currentText(), "");
    EXPECT_EQ(ListItems(d), std::vector<std::string>{"USED"});
    EXPECT_EQ(d.SelectedRecord, nullptr);
    EXPECT_TRUE(ui.messages.empty());
    used->DetachSection(reinterpret_cast<SectionFlyweight*>(&section));
}

}  // namespace
