// A number field keeps every text typed into it, key by key, whether or not it is a number yet
// ("-", ".", "1e-", "0,"); the dialog reads it when it is applied. Then a number of the field's
// kind and sign is stored as typed, and any other text is named with the field's label (a comma
// decimal is told to use the point), nothing is stored and the text stays as typed. Each dialog is
// worked as the user works it: the window active, the field focused, the keys typed one by one,
// OK (or Add) pressed with the mouse.
#include "dialogs/TAnalysisSettingForm.h"
#include "dialogs/TAssignNodeLinearSpringForm.h"
#include "dialogs/TGridForm.h"
#include "dialogs/support/AssignmentFixture.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <clocale>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// What a field shows after each key of the text: the text typed so far.
Strings Prefixes(const std::string& text)
{
    Strings prefixes;
    for (std::size_t n = 1; n <= text.size(); ++n) prefixes.push_back(text.substr(0, n));
    return prefixes;
}

// Focuses the field of the active window, empties it and types the text key by key; gives what
// the field showed after each key.
Strings TypeInto(QLineEdit* field, const std::string& text)
{
    field->setFocus();
    EXPECT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    Strings shown;
    for (const char key : text) {
        QTest::keyClick(field, key);
        shown.push_back(field->text().toStdString());
    }
    return shown;
}

void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

const std::string kCheckInput = "Please check your input data!\n";
const std::string kPoint = "; write the decimal point as '.'";

// ---- Analysis Setting ----

class AnalysisSettingTypingTest : public AssignmentFixture {
protected:
    using Form = TAnalysisSettingForm;

    void SetUp() override
    {
        AssignmentFixture::SetUp();
        LoadCaseFactory::Instance()->AddLoadCase("DL");
        LoadCaseFactory::Instance()->AddLoadCase("LL");
        MakeNode("N1", 0, 3, 0);
    }

    Form* Open()
    {
        auto* d = new Form(context);
        Activate(d);
        return d;
    }

    // Every field of the page holds a number it takes; the page is the one in view.
    static void Fill(Form& d, int page)
    {
        d.PageControl1->setCurrentIndex(page);
        const std::map<int, std::vector<std::pair<QLineEdit*, const char*>>> texts{
            {Form::Modal,
             {{d.LabeledEdit1, "2"},
              {d.LabeledEdit2, "1"},
              {d.LabeledEdit3, "2"},
              {d.LabeledEdit4, "0.05"},
              {d.LabeledEdit5, "0.05"}}},
            {Form::Dynamic,
             {{d.LabeledEdit15, "0.01"},
              {d.LabeledEdit16, "100"},
              {d.LabeledEdit6, "0"},
              {d.LabeledEdit7, "0"},
              {d.LabeledEdit8, "0"}}},
            {Form::LoadControl, {{d.LabeledEdit23, "10"}}},
            {Form::DispControl, {{d.LabeledEdit26, "0.1"}, {d.LabeledEdit27, "10"}}},
        };
        d.TagEdits[page]->setText("A1");
        for (const auto& [edit, text] : texts.at(page)) edit->setText(text);
        if (page == Form::DispControl) {
            d.ComboBox5->setEditText("N1");
            d.ComboBox4->setEditText("UX");
        }
    }
};

// The dialog's number fields, typed over a page that is otherwise complete, and OK in the mode
// "Add New Analysis": the case built holds the number typed, or no case is built and the message
// names the field.
TEST_F(AnalysisSettingTypingTest, EachFieldKeepsWhatIsTypedAndOkStoresItOrNamesIt)
{
    struct Row {
        int page;
        QLineEdit* (*field)(Form&);
        const char* typed;
        double (*stored)(const AnalysisCommand&);
        double value;         // what the case holds, when it is built
        std::string message;  // else the line naming the field
    };
    using C = const AnalysisCommand&;
    const Row rows[] = {
        // Page 1: the counts are whole numbers above 0, the damping ratios not below 0.
        {Form::Modal, [](Form& d) { return d.LabeledEdit1; }, "1e1", nullptr, 0, "Modes: '1e1' is not a whole number"},
        {Form::Modal, [](Form& d) { return d.LabeledEdit2; }, "-1", nullptr, 0, "ID_M1: '-1' must be greater than 0"},
        {Form::Modal, [](Form& d) { return d.LabeledEdit3; }, "0", nullptr, 0, "ID_M2: '0' must be greater than 0"},
        {Form::Modal, [](Form& d) { return d.LabeledEdit4; }, "-0.05", nullptr, 0, "C1: '-0.05' must not be negative"},
        {Form::Modal, [](Form& d) { return d.LabeledEdit4; }, "5e-2",
         [](C c) -> double { return static_cast<const ModalAnalysisCommand&>(c).firstModeDamping; }, 0.05F, ""},
        {Form::Modal, [](Form& d) { return d.LabeledEdit5; }, ".05",
         [](C c) -> double { return static_cast<const ModalAnalysisCommand&>(c).secondModeDamping; }, 0.05F, ""},
        // Page 3.
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit15; }, "0,02", nullptr, 0,
         "StpLength: '0,02' is not a number" + kPoint},
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit15; }, ".01",
         [](C c) -> double { return static_cast<const NLDynamicAnalysisCommand&>(c).stepLength; }, 0.01F, ""},
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit15; }, "1e-3",
         [](C c) -> double { return static_cast<const NLDynamicAnalysisCommand&>(c).stepLength; }, 0.001F, ""},
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit16; }, "2,000", nullptr, 0,
         "AnaSteps: '2,000' is not a whole number"},
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit16; }, "-5", nullptr, 0,
         "AnaSteps: '-5' must be greater than 0"},
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit6; }, "1.5e-2",
         [](C c) -> double { return static_cast<const NLDynamicAnalysisCommand&>(c).alpha; }, 0.015F, ""},
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit7; }, ".002",
         [](C c) -> double { return static_cast<const NLDynamicAnalysisCommand&>(c).beta; }, 0.002F, ""},
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit8; }, "0,5", nullptr, 0,
         "Beta0: '0,5' is not a number" + kPoint},
        {Form::Dynamic, [](Form& d) { return d.LabeledEdit8; }, "-1", nullptr, 0, "Beta0: '-1' must not be negative"},
        {Form::Dynamic, [](Form& d) { return d.GroundMotions[1].timeFactor; }, "1,5", nullptr, 0,
         "YGndMot Time Factor: '1,5' is not a number" + kPoint},
        {Form::Dynamic, [](Form& d) { return d.GroundMotions[2].directionFactor; }, "0,5", nullptr, 0,
         "ZFac: '0,5' is not a number" + kPoint},
        // Page 4.
        {Form::LoadControl, [](Form& d) { return d.LabeledEdit23; }, "-10", nullptr, 0,
         "Load Steps: '-10' must be greater than 0"},
        {Form::LoadControl, [](Form& d) { return d.LabeledEdit23; }, "1e2", nullptr, 0,
         "Load Steps: '1e2' is not a whole number"},
        // Page 5.
        {Form::DispControl, [](Form& d) { return d.LabeledEdit27; }, "1e2", nullptr, 0,
         "Steps: '1e2' is not a whole number"},
        {Form::DispControl, [](Form& d) { return d.LabeledEdit26; }, "0,1", nullptr, 0,
         "Total Disp.: '0,1' is not a number" + kPoint},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("'") + row.typed + "'");
        AnalysisFactory::Instance()->Clear();
        QPointer<Form> d = Open();
        Fill(*d, row.page);
        QLineEdit* field = row.field(*d);
        SCOPED_TRACE(d->PageControl1->tabText(row.page).toStdString());

        EXPECT_EQ(TypeInto(field, row.typed), Prefixes(row.typed));
        ui.messages.clear();
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);

        const std::vector<AnalysisCommand*>& cases = AnalysisFactory::Instance()->Cases();
        if (row.stored != nullptr) {
            EXPECT_EQ(ui.messages, Strings{});
            ASSERT_EQ(cases.size(), 1U);
            EXPECT_EQ(row.stored(*cases.front()), row.value);
        } else {
            EXPECT_EQ(ui.messages, Strings{kCheckInput + row.message});
            EXPECT_TRUE(cases.empty());
            // The page as the user left it.
            EXPECT_EQ(field->text().toStdString(), row.typed);
            EXPECT_EQ(d->TagEdits[row.page]->text(), "A1");
        }
        delete d.data();
    }
}

// The scale factor of each load combination, typed and added: the factor typed goes into the
// combination, or the message names it and the combination stays as it was.
TEST_F(AnalysisSettingTypingTest, ScaleFactorsKeepWhatIsTypedAndAddStoresItOrNamesIt)
{
    struct Row {
        int page;
        const char* typed;
        std::optional<float> stored;
        std::string message;
    };
    const Row rows[] = {
        {Form::OneStep, "0,5", std::nullopt, "Scale Factor: '0,5' is not a number" + kPoint},
        {Form::OneStep, ".5", 0.5F, ""},
        {Form::OneStep, "-1", -1.0F, ""},
        {Form::OneStep, "2e-1", 0.2F, ""},
        {Form::OneStep, "abc", std::nullopt, "Scale Factor: 'abc' is not a number"},
        {Form::LoadControl, "1,25", std::nullopt, "Scale Factor: '1,25' is not a number" + kPoint},
        {Form::DispControl, "0,75", std::nullopt, "Scale Factor: '0,75' is not a number" + kPoint},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.page) + " '" + row.typed + "'");
        QPointer<Form> d = Open();
        d->PageControl1->setCurrentIndex(row.page);
        Form::Combination& c = d->CombinationOf(row.page);
        c.combo->setEditText("LL");

        EXPECT_EQ(TypeInto(c.factor, row.typed), Prefixes(row.typed));
        ui.messages.clear();
        QTest::mouseClick(c.add, Qt::LeftButton);

        if (row.stored) {
            EXPECT_EQ(ui.messages, Strings{});
            EXPECT_EQ(c.cases, (std::map<std::string, float>{{"LL", *row.stored}}));
        } else {
            EXPECT_EQ(ui.messages, Strings{row.message});
            EXPECT_TRUE(c.cases.empty());
            EXPECT_EQ(c.names->count(), 0);
            EXPECT_EQ(c.factor->text().toStdString(), row.typed);
        }
        delete d.data();
    }
}

// In a comma-decimal locale a number is still written with the point: "0,02" is named with the
// hint, "0.02" is stored.
TEST_F(AnalysisSettingTypingTest, ACommaDecimalLocaleStillTakesThePointOnly)
{
    const QLocale previous;
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, name) != nullptr) break;
    {
        QPointer<Form> d = Open();
        Fill(*d, Form::Dynamic);
        EXPECT_EQ(TypeInto(d->LabeledEdit15, "0,02"), Prefixes("0,02"));
        ui.messages.clear();
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{kCheckInput + "StpLength: '0,02' is not a number" + kPoint});
        EXPECT_TRUE(AnalysisFactory::Instance()->Cases().empty());
        EXPECT_EQ(d->LabeledEdit15->text(), "0,02");

        EXPECT_EQ(TypeInto(d->LabeledEdit15, "0.02"), Prefixes("0.02"));
        ui.messages.clear();
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{});
        ASSERT_EQ(AnalysisFactory::Instance()->Cases().size(), 1U);
        EXPECT_EQ(
            static_cast<const NLDynamicAnalysisCommand&>(*AnalysisFactory::Instance()->Cases().front()).stepLength,
            0.02F);
        delete d.data();
    }
    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previous);
}

// ---- The grid of a new model ----

using GridTypingTest = AssignmentFixture;

// Each field typed over the defaults, then OK: the grid holds the number typed, or nothing is
// built and the message names the field.
TEST_F(GridTypingTest, EachFieldKeepsWhatIsTypedAndOkBuildsWithItOrNamesIt)
{
    struct Row {
        QLineEdit* TGridForm::*field;
        const char* typed;
        double (*stored)(const GridDB&);
        double value;
        std::string message;
    };
    const Row rows[] = {
        {&TGridForm::LabeledEdit1, "0", nullptr, 0, "Number of Bays in X Direction: '0' must be greater than 0"},
        {&TGridForm::LabeledEdit1, "-2", nullptr, 0, "Number of Bays in X Direction: '-2' must be greater than 0"},
        {&TGridForm::LabeledEdit2, "1e1", nullptr, 0, "Number of Bays in Z Direction: '1e1' is not a whole number"},
        {&TGridForm::LabeledEdit3, "0,5", nullptr, 0, "Spacing in X Direction: '0,5' is not a number" + kPoint},
        {&TGridForm::LabeledEdit4, ".5", [](const GridDB& g) -> double { return g.zBaySpacing; }, 0.5, ""},
        {&TGridForm::LabeledEdit5, "x", nullptr, 0, "Story Number: 'x' is not a whole number"},
        {&TGridForm::LabeledEdit6, "-3", nullptr, 0, "General Story Height: '-3' must not be negative"},
        {&TGridForm::LabeledEdit7, "1e-1", [](const GridDB& g) -> double { return g.firstStoryHeight; }, 0.1F, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("'") + row.typed + "'");
        ModelFile::ClearModel(session);
        QPointer<TGridForm> d = new TGridForm;
        Activate(d);
        QLineEdit* field = d->*(row.field);

        EXPECT_EQ(TypeInto(field, row.typed), Prefixes(row.typed));
        ui.messages.clear();
        QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
        FreeClosedWindows();

        if (row.stored != nullptr) {
            EXPECT_EQ(ui.messages, Strings{});
            EXPECT_EQ(row.stored(*GridDB::Instance()), row.value);
            EXPECT_TRUE(d.isNull() || !d->isVisible());
        } else {
            EXPECT_EQ(ui.messages, Strings{row.message});
            EXPECT_TRUE(GridDB::Instance()->IsEmpty());
            EXPECT_FALSE(d.isNull());
            if (d.isNull()) continue;
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(field->text().toStdString(), row.typed);
        }
        delete d.data();
    }
}

// ---- The nodal linear spring ----

using SpringTypingTest = AssignmentFixture;

// Each term typed over "0.0", then OK: the node holds the term typed (a coupling term's mirror
// showed each text typed), or no node changes and the message names the term.
TEST_F(SpringTypingTest, EachTermKeepsWhatIsTypedAndOkStoresItOrNamesIt)
{
    struct Row {
        int row, column;
        const char* typed;
        const char* key;
        std::optional<float> stored;
        std::string message;
    };
    const std::string invalid = "Invalid Value\n";
    const Row rows[] = {
        {1, 1, "0,5", "Kux", std::nullopt, invalid + "Kux: '0,5' is not a number" + kPoint},
        {2, 2, ".5", "Kuy", 0.5F, ""},
        {1, 2, "-250", "Kuxuy", -250.0F, ""},
        {3, 4, "abc", "Kuzrx", std::nullopt, invalid + "Kuzrx: 'abc' is not a number"},
        {5, 6, "1e3", "Kryrz", 1000.0F, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " '" + row.typed + "'");
        Node* node = MakeNode("S" + std::string(row.key), 0, 0, 0);
        QPointer<TAssignNodeLinearSpringForm> d = new TAssignNodeLinearSpringForm(context);
        d->SetNodes({node});
        Activate(d);
        QLineEdit* field = d->Edit(row.row, row.column);
        QLineEdit* mirror = d->Edit(row.column, row.row);

        Strings mirrored;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        Strings shown;
        for (const char key : std::string(row.typed)) {
            QTest::keyClick(field, key);
            shown.push_back(field->text().toStdString());
            mirrored.push_back(mirror->text().toStdString());
        }
        EXPECT_EQ(shown, Prefixes(row.typed));
        EXPECT_EQ(mirrored, Prefixes(row.typed));
        ui.messages.clear();
        context.calls.clear();
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        FreeClosedWindows();

        if (row.stored) {
            EXPECT_EQ(ui.messages, Strings{});
            EXPECT_EQ(node->springs, (std::map<std::string, double>{{row.key, *row.stored}}));
        } else {
            EXPECT_EQ(ui.messages, Strings{row.message});
            EXPECT_TRUE(node->springs.empty());
            EXPECT_FALSE(d.isNull());
            if (d.isNull()) continue;
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(field->text().toStdString(), row.typed);
            EXPECT_TRUE(context.calls.empty());
        }
        delete d.data();
    }
}

}  // namespace
