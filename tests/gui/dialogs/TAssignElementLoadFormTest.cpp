/*
 * Drives the element-load dialog and reads back what it leaves in the elements, with no analysis
 * run. The fixture puts two beams in the shared databases; its helper opens a dialog, sets the
 * case, option and page, runs a fill function and calls that page's OK handler. The fill functions
 * are closures, so tables of cases can carry them as data. Results are read from the elements'
 * composites, the calls noted by the recording context and the collected messages. A dialog that
 * closes is destroyed only when Qt delivers its deferred deletion, so tests send those events
 * before checking that it is gone.
 */
#include "dialogs/TAssignElementLoadForm.h"

#include "main/support/MainFormFixture.h"
#include "model/CompositeElementLoad.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/Node.h"
#include "records/support/GravityCase.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Form = TAssignElementLoadForm;
// The values are the tab indexes of PageControl1 and must follow the order of its tabs. The enum
// is unscoped so that a page converts to int where an index is set or compared.
enum Page { FEF = 0, Uniform = 1, Point = 2 };

// What an element keeps of one case: the kind and direction of each child of its composite,
// with the child's value, position or first force.
struct Kept {
    std::string type;
    std::string direction;
    // What this number means depends on type, as KeptLoads fills it. It is compared exactly, so an
    // expected value must be the same float and not merely a close one.
    float value;
    friend bool operator==(const Kept&, const Kept&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kept.
// A failed comparison then prints text such as "UNIFORMLOAD GRAVITY 5" instead of raw bytes.
void PrintTo(const Kept& k, std::ostream* out) { *out << k.type << " " << k.direction << " " << k.value; }

// Children come in the order of the composite, so the order of point loads is checked too. The
// result is empty both when the element has no composite of the case and when the composite has no
// children.
std::vector<Kept> KeptLoads(const LineElement* element, const std::string& caseName)
{
    std::vector<Kept> kept;
    for (const auto& composite : element->elementLoads) {
        if (composite->name != caseName) continue;
        for (auto child = composite->Begin(); child != composite->End(); ++child) {
            const ElementLoad& l = **child;
            // A point load packs position and load into one number: load 1 at 0.25 gives 1 + 250 =
            // 251, load 2 at 1 gives 1002. This tells rows apart only while loads are small beside
            // 1000, and a float drops the fine digits of the sum, so exact values need a direct
            // look at the children.
            const float value = l.type == "USERDEFINE"  ? static_cast<float>(l.fixedEndForces.at(1))
                                : l.type == "POINTLOAD" ? l.value + 1000.0F * l.position
                                                        : static_cast<float>(l.value);
            kept.push_back({l.type, l.direction, value});
        }
    }
    return kept;
}

// Two beams of 6 m along X; the case DL exists, and a gravity analysis takes it (so that its element
// loads reach the analysis program).
class AssignElementLoadTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        AnalysisFactory::Instance()->Clear();
        // Without this analysis an accepted OK would add a message that the loads of DL do not
        // reach the analysis program, and the tests that expect no message, or exactly one, would
        // fail.
        ASSERT_TRUE(AddGravityCase("GRAV", {{"DL", 1.0F}}));
        Node* a = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(1, 0.0F, 3.0F, 0.0F));
        Node* b = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(2, 6.0F, 3.0F, 0.0F));
        Node* c = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(3, 12.0F, 3.0F, 0.0F));
        // The database owns the elements; first and second are plain pointers into it and dangle
        // once it is cleared. The two beams share node 2.
        first = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, a, b));
        second = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, b, c));
        LoadCaseFactory::Instance()->FindLoadCase("DL");
    }
    void TearDown() override
    {
        // Dialogs waiting for deletion go first, while the elements they were given still exist.
        // The elements then go before the nodes they were built on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        LoadCaseFactory::Instance()->Clear();
        AnalysisFactory::Instance()->Clear();
        MainFormTest::TearDown();
    }

    // The dialog on the elements, the case typed, the page's fields set by fill, then its OK.
    QPointer<Form> Ok(std::vector<LineElement*> elements, Page page, int option, const std::function<void(Form&)>& fill,
                      const QString& caseText = "DL")
    {
        // The order of the steps matters. With a single element, choosing a case shows its stored
        // load and may switch the page, so the elements come before the case, and the page and the
        // fields after it; otherwise the stored load would overwrite what fill typed.
        auto* dialog = new Form(context);
        dialog->SetLineElements(elements);
        dialog->ComboBox2->setEditText(caseText);
        dialog->RadioGroup2->SetItemIndex(option);
        dialog->PageControl1->setCurrentIndex(page);
        if (fill) fill(*dialog);
        dialog->show();
        // Each page has its own OK button, and its handler is called directly. The returned
        // QPointer turns null once an accepted dialog is destroyed; a refused dialog stays open
        // and is left to the caller.
        if (page == FEF) dialog->BitBtn1Click();
        if (page == Uniform) dialog->BitBtn3Click();
        if (page == Point) dialog->BitBtn5Click();
        return dialog;
    }

    // Direction is an index in the radio group: 6 is kept as GRAVITY, 1 as LOAD_DIR_LY and 4 as
    // LOAD_DIR_GY. The closure copies only the pointer to the text, so pass string literals.
    static std::function<void(Form&)> UniformOf(const char* value, int direction = 6)
    {
        return [=](Form& f) {
            f.UNIFORM_LOAD_RadioGroup->SetItemIndex(direction);
            f.LabeledEdit13->setText(value);
        };
    }
    // Only field 1, PYi, is typed, the same entry that KeptLoads reads back. Direction 0 is kept
    // as local axes, 1 as global.
    static std::function<void(Form&)> FEFOf(const char* pyi, int direction)
    {
        return [=](Form& f) {
            f.FEF_DIR_RadioGroup->SetItemIndex(direction);
            f.FEFEdits[1]->setText(pyi);
        };
    }
    // Rows enter the list as a user would add them, through the two edits and the add button, so
    // texts that are no number reach the list and are refused only at OK.
    static std::function<void(Form&)> PointsOf(std::vector<std::pair<QString, QString>> rows)
    {
        return [=](Form& f) {
            for (const auto& [position, load] : rows) {
                f.LabeledEdit15->setText(position);
                f.LabeledEdit14->setText(load);
                f.BitBtn7Click();
            }
        };
    }

    RecordingContext context;
    LineElement* first = nullptr;
    LineElement* second = nullptr;
};

// Each option on a kept load of the case, read from the element's composite.
TEST_F(AssignElementLoadTest, OptionsMergeReplaceOrRemoveTheKeptLoad)
{
    struct Case {
        const char* what;
        Page keptPage;
        std::function<void(Form&)> kept;
        Page page;
        int option;
        std::function<void(Form&)> fill;
        std::vector<Kept> expected;
    };
    // Add sums only loads of the same kind and direction: 3 + 2 = 5 for uniform loads and 4 + 6 =
    // 10 for local forces. With another kind or other axes the new load takes the place of the
    // old, so global 6 onto local 4 leaves 6, not 10. Delete goes by the case and not by the page:
    // the uniform page removes fixed-end forces.
    const Case cases[] = {
        {"Add 2 onto 3",
         Uniform,
         UniformOf("3"),
         Uniform,
         Form::Add,
         UniformOf("2"),
         {{"UNIFORMLOAD", "GRAVITY", 5.0F}}},
        {"Add uniform onto point",
         Point,
         PointsOf({{"0.5", "7"}}),
         Uniform,
         Form::Add,
         UniformOf("2"),
         {{"UNIFORMLOAD", "GRAVITY", 2.0F}}},
        {"Add Global FEF onto Local",
         FEF,
         FEFOf("4", 0),
         FEF,
         Form::Add,
         FEFOf("6", 1),
         {{"USERDEFINE", "USER_DEFINED_IN_GLOBAL", 6.0F}}},
        {"Add FEF onto FEF",
         FEF,
         FEFOf("4", 0),
         FEF,
         Form::Add,
         FEFOf("6", 0),
         {{"USERDEFINE", "USER_DEFINED_IN_LOCAL", 10.0F}}},
        {"Replace uniform by points",
         Uniform,
         UniformOf("3"),
         Point,
         Form::Replace,
         PointsOf({{"0.25", "1"}, {"1", "2"}}),
         {{"POINTLOAD", "GRAVITY", 251.0F}, {"POINTLOAD", "GRAVITY", 1002.0F}}},
        {"Delete on the uniform page", FEF, FEFOf("4", 0), Uniform, Form::Delete, nullptr, {}},
        {"Local Y",
         Uniform,
         UniformOf("3"),
         Uniform,
         Form::Replace,
         UniformOf("-1", 1),
         {{"UNIFORMLOAD", "LOAD_DIR_LY", -1.0F}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loads of the previous row of the table go first, so each row starts from its own
        // kept load alone.
        for (LineElement* e : {first, second}) e->RemoveElementLoad(LoadCaseFactory::Instance()->LookUp("DL"));
        Ok({first, second}, c.keptPage, Form::Replace, c.kept);
        // The OK that set up the kept load was recorded as well; only the calls of the OK under
        // test may remain.
        context.calls.clear();
        QPointer<Form> dialog = Ok({first, second}, c.page, c.option, c.fill);
        EXPECT_EQ(KeptLoads(first, "DL"), c.expected);
        EXPECT_EQ(KeptLoads(second, "DL"), c.expected);
        // Each call comes once per OK, not once per element, though two elements were changed.
        EXPECT_EQ(context.calls, (std::vector<std::string>{"ShowCaseLoads DL", "ClearSelection", "RepaintViews"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
    }
    EXPECT_TRUE(ui.messages.empty());
}

// A refused OK: its message, every element as it was, no case made, the dialog still open.
TEST_F(AssignElementLoadTest, RefusedOkAssignsNothing)
{
    Ok({first, second}, Uniform, Form::Replace, UniformOf("3"));
    // The uniform load of 3 is there so that a refused Replace, Add or Delete that still touched
    // an element would show.
    const std::vector<Kept> before{{"UNIFORMLOAD", "GRAVITY", 3.0F}};
    struct Case {
        const char* what;
        std::vector<LineElement*> elements;
        Page page;
        int option;
        std::function<void(Form&)> fill;
        QString caseText;
        std::string message;
    };
    const auto noRows = [](Form&) {};
    // Rows with bad numbers type the unknown case NEW, so a case made before the fields are read
    // would be found. In "position beyond J" the first row is valid and must not be assigned
    // either. An untouched list holds one blank row, which Delete on the point page still reads
    // and refuses; the last rows show that a missing case or element is reported before that blank
    // row is.
    const Case cases[] = {
        {"FEF no number",
         {first, second},
         FEF,
         Form::Add,
         FEFOf("abc", 0),
         "NEW",
         "Invalid Value\nPYi: 'abc' is not a number"},
        {"uniform no number",
         {first, second},
         Uniform,
         Form::Replace,
         UniformOf("2x"),
         "NEW",
         "Invalid Value\nLoad/Length: '2x' is not a number"},
        {"position beyond J",
         {first, second},
         Point,
         Form::Add,
         PointsOf({{"0.5", "1"}, {"1.5", "1"}}),
         "NEW",
         "Invalid Value\nPosition 2: '1.5' must lie between 0 and 1"},
        {"position before I",
         {first, second},
         Point,
         Form::Replace,
         PointsOf({{"-0.1", "1"}}),
         "NEW",
         "Invalid Value\nPosition 1: '-0.1' must lie between 0 and 1"},
        {"load no number",
         {first, second},
         Point,
         Form::Replace,
         PointsOf({{"0.5", "x"}}),
         "NEW",
         "Invalid Value\nLoad 1: 'x' is not a number"},
        {"empty list, Delete",
         {first, second},
         Point,
         Form::Delete,
         noRows,
         "DL",
         "Invalid Value\nPosition 1: '' is not a number"},
        {"no case, FEF", {first}, FEF, Form::Replace, nullptr, "", "Please select a load case."},
        {"no case, uniform", {first}, Uniform, Form::Delete, nullptr, "", "Please select a load case."},
        {"no case, points", {first}, Point, Form::Delete, nullptr, "", "A Load Case must be selected!"},
        {"no element, uniform", {}, Uniform, Form::Delete, nullptr, "DL", "Element_Coll.empty()"},
        {"no element, points", {}, Point, Form::Delete, nullptr, "DL", "An element must be selected!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        context.calls.clear();
        QPointer<Form> dialog = Ok(c.elements, c.page, c.option, c.fill, c.caseText);
        EXPECT_EQ(ui.messages.back(), c.message);
        EXPECT_EQ(KeptLoads(first, "DL"), before);
        EXPECT_EQ(KeptLoads(second, "DL"), before);
        EXPECT_EQ(LoadCaseFactory::Instance()->LookUp("NEW"), nullptr);
        EXPECT_EQ(LoadCaseFactory::Instance()->LookUp(""), nullptr);
        EXPECT_TRUE(context.calls.empty());
        EXPECT_FALSE(dialog.isNull());
        // A refused dialog is not closed, so nothing else would delete it before the next row.
        delete dialog;
    }
}

std::vector<std::string> Row(const QTableWidget* grid, int row)
{
    std::vector<std::string> cells;
    for (int column = 0; column < grid->columnCount(); ++column)
        cells.push_back(grid->item(row, column) ? grid->item(row, column)->text().toStdString() : "");
    return cells;
}

// A load chosen by its case shows on its page; left as shown, OK keeps the stored values, not
// their rounded texts.
TEST_F(AssignElementLoadTest, ShownLoadsKeepTheirStoredValues)
{
    const float third = 1.0F / 3.0F;
    const float beta = 0.00133658F;
    // The texts shown later are shorter than the stored values: a third appears as "0.333". An OK
    // that parsed the shown text would store 0.333 and fail the comparison below.
    Ok({first}, Point, Form::Replace, PointsOf({{"0.5", "1"}, {"0.3333333333", "0.005"}, {"0", "0"}}));
    {
        auto* dialog = new Form(context);
        dialog->SetLineElements({first});
        EXPECT_EQ(dialog->windowTitle().toStdString(), first->name);
        dialog->ComboBox2->setEditText("DL");
        EXPECT_EQ(dialog->PageControl1->currentIndex(), Point);
        ASSERT_EQ(dialog->ValueListEditor1->rowCount(), 3);
        EXPECT_EQ(Row(dialog->ValueListEditor1, 0), (std::vector<std::string>{"0.5", "1."}));
        EXPECT_EQ(Row(dialog->ValueListEditor1, 1), (std::vector<std::string>{"0.333", "5.000E-03"}));
        EXPECT_EQ(Row(dialog->ValueListEditor1, 2), (std::vector<std::string>{"0.", "0."}));
        dialog->BitBtn5Click();
    }
    // Position and load are compared separately here, because the packed number of KeptLoads would
    // lose digits of 0.005 beside 333.
    const ElementLoad& points = *first->elementLoads.front();
    std::vector<std::pair<float, float>> kept;
    for (auto l = points.Begin(); l != points.End(); ++l) kept.emplace_back((*l)->position, (*l)->value);
    EXPECT_EQ(kept, (std::vector<std::pair<float, float>>{{0.5F, 1.0F}, {third, 0.005F}, {0.0F, 0.0F}}));

    Ok({first}, Uniform, Form::Replace, UniformOf("0.00133658", 4));
    Ok({first}, FEF, Form::Replace, FEFOf("0.00133658", 1), "LL");
    for (const char* caseName : {"DL", "LL"}) {
        SCOPED_TRACE(caseName);
        auto* dialog = new Form(context);
        dialog->SetLineElements({first});
        dialog->ComboBox2->setEditText(caseName);
        if (std::string(caseName) == "DL") {
            EXPECT_EQ(dialog->PageControl1->currentIndex(), Uniform);
            EXPECT_EQ(dialog->UNIFORM_LOAD_RadioGroup->ItemIndex(), 4);
            EXPECT_EQ(dialog->LabeledEdit13->text(), "1.337E-03");
            dialog->BitBtn3Click();
        } else {
            EXPECT_EQ(dialog->PageControl1->currentIndex(), FEF);
            EXPECT_EQ(dialog->FEF_DIR_RadioGroup->ItemIndex(), 1);
            EXPECT_EQ(dialog->FEFEdits[1]->text(), "1.337E-03");
            EXPECT_EQ(dialog->FEFEdits[0]->text(), "0.");
            dialog->BitBtn1Click();
        }
    }
    EXPECT_EQ(KeptLoads(first, "DL"), (std::vector<Kept>{{"UNIFORMLOAD", "LOAD_DIR_GY", beta}}));
    EXPECT_EQ(KeptLoads(first, "LL"), (std::vector<Kept>{{"USERDEFINE", "USER_DEFINED_IN_GLOBAL", beta}}));
    for (const auto& composite : first->elementLoads) {
        if (composite->name == "LL") {
            // The forces are kept in double precision. KeptLoads narrows them to float and would
            // hide a value that had passed through a float on its way, so the stored number is
            // compared directly.
            EXPECT_EQ(composite->Begin()->get()->fixedEndForces.at(1), 0.00133658);
        }
    }

    // Two elements: choosing a case shows nothing and the caption stays.
    Form both(context);
    both.SetLineElements({first, second});
    both.ComboBox2->setEditText("DL");
    EXPECT_EQ(both.windowTitle(), "Assign Element Loads");
    EXPECT_EQ(both.LabeledEdit13->text(), "0");
}

// The point list: a row goes into a blank current row or at the end; a double click asks before
// the row goes.
TEST_F(AssignElementLoadTest, PointListRows)
{
    Form dialog(context);
    dialog.SetLineElements({first});
    EXPECT_EQ(dialog.ValueListEditor1->rowCount(), 1);
    // The first row fills the blank one the list starts with and the second is appended, which
    // makes two rows and not three.
    PointsOf({{"0.25", "3"}, {"0.75", "4"}})(dialog);
    ASSERT_EQ(dialog.ValueListEditor1->rowCount(), 2);
    EXPECT_EQ(Row(dialog.ValueListEditor1, 1), (std::vector<std::string>{"0.75", "4"}));
    dialog.ValueListEditor1->setCurrentCell(0, 0);
    // The first double click is answered no and keeps the row, the second yes and removes it.
    ui.answers = {false, true};
    dialog.ValueListEditor1DblClick();
    EXPECT_EQ(dialog.ValueListEditor1->rowCount(), 2);
    dialog.ValueListEditor1DblClick();
    ASSERT_EQ(ui.questions.size(), 2U);
    EXPECT_EQ(ui.questions[0].text, "Delete the load at 0.25l.");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    ASSERT_EQ(dialog.ValueListEditor1->rowCount(), 1);
    EXPECT_EQ(Row(dialog.ValueListEditor1, 0), (std::vector<std::string>{"0.75", "4"}));
    dialog.ValueListEditor1->setCurrentCell(0, 0);
    dialog.BitBtn8Click();
    // Removing the last row leaves a blank one, so the list never shrinks to zero rows here.
    EXPECT_EQ(dialog.ValueListEditor1->rowCount(), 1);
    EXPECT_EQ(Row(dialog.ValueListEditor1, 0), (std::vector<std::string>{"", ""}));
}

// The dialog opened by the main window on an element that is then taken out of the model: OK
// finds no element left, and Close All closes the dialog before the model goes.
TEST_F(AssignElementLoadTest, ElementsGoneBeforeOk)
{
    RegisterCreator(Form::ClassName, [](DialogContext& c) -> MainFormDialog* { return new Form(c); });
    TMainForm form;
    form.SelectedLineElements = {first};
    form.AssignElementLoadExecute();
    Form* dialog = nullptr;
    // The main window does not hand back the dialog it opened, so it is looked up among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Form*>(w)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    // The selection holds plain pointers, so it is emptied before the database destroys the
    // elements. From here on first and second must not be used.
    form.SelectedLineElements.clear();
    ElementDB::Instance()->Clear();
    dialog->ComboBox2->setEditText("DL");
    dialog->LabeledEdit13->setText("2");
    dialog->BitBtn3Click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Element_Coll.empty()"});

    QPointer<Form> open = dialog;
    form.CloseAllExecute(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
}

}  // namespace
