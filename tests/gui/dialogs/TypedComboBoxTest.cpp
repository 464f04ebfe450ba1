// Editable combo boxes keep what the user types, letter by letter: a typed name that begins a
// listed one ("G" with "G1" listed, "kN-m" with "kN-mm") is not completed into the listed one,
// so a lookup by the text finds the record typed and no other.
#include "dialogs/DialogContext.h"
#include "dialogs/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"
#include "dialogs/TDefineConstraintForm.h"
#include "dialogs/TDefineEnergyGpForm.h"
#include "dialogs/TDefineForceGpForm.h"
#include "dialogs/TDefineJEPForm.h"
#include "dialogs/TDefineStaticLoadForm.h"
#include "dialogs/TGridForm.h"
#include "dialogs/TMaterialDefineForm.h"
#include "files/ModelFile.h"
#include "files/ModelFileSession.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GroupStore.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/support/RecordingUi.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture for tests that type into editable combo boxes the way a user does. It starts from empty
// stores, builds a real dialog, sends keys through TypeInto and then compares either the edit text
// after every key or the names the stores hold after button clicks. GoogleTest makes a new fixture
// object for each test, but the stores reached through Instance() outlive it, so Clear runs before
// and after each test, and the tests run it again before each table row.
class TypedComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    void Clear()
    {
        // The four stores are emptied one by one after the model, so a clean start does not depend
        // on how much ClearModel covers. A name left behind would still be listed in the next
        // dialog and spoil its expected names.
        ModelFile::ClearModel(session);
        ConstraintDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        LoadCaseFactory::Instance()->Clear();
    }

    // Shown at a fixed size, the box focused, the text typed key by key; the edit text after
    // each key.
    static std::vector<std::string> TypeInto(QWidget* window, QComboBox* box, const QString& text)
    {
        window->resize(640, 480);
        window->show();
        window->activateWindow();
        // A box on a page of a tab widget: that page brought to the front, as a user clicks its tab.
        for (QWidget* child = box; child != nullptr && child != window; child = child->parentWidget())
            if (auto* pages = qobject_cast<QStackedWidget*>(child->parentWidget())) pages->setCurrentWidget(child);
        // Checked before typing, so that a box on a hidden page or a disabled box is reported as
        // such and not only as wrong text.
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->isEnabled());
        box->setFocus();
        // Selecting everything and deleting it lets the same box be used again: without this,
        // typing "G" after "G1" would add to the old text.
        box->lineEdit()->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        std::vector<std::string> seen;
        // The text is read after each key because the final text alone can hide a completion. Qt's
        // inline completion appends the rest of the listed name as selected text, which the next
        // key overwrites: "M" could become "M1" and typing on would still end in "M12".
        for (const QChar letter : text) {
            QTest::keyClicks(box, QString(letter));
            seen.push_back(box->currentText().toStdString());
        }
        return seen;
    }
    // The expected result of TypeInto when nothing is completed: "kN-m" gives "k", "kN", "kN-",
    // "kN-m", and an empty text gives an empty list. It cuts by byte while TypeInto steps by
    // QChar, so the two agree only for ASCII names.
    static std::vector<std::string> Prefixes(const std::string& text)
    {
        std::vector<std::string> prefixes;
        for (std::size_t n = 1; n <= text.size(); ++n) prefixes.push_back(text.substr(0, n));
        return prefixes;
    }

    RecordingUi ui;
    RecordingContext context;
    ModelFileSession session;
};

// A dialog with the box under test. Both pointers are plain; the caller must take ownership of the
// window and use the box only while the window lives.
struct Made {
    QWidget* window;
    QComboBox* box;
};

// Every dialog's box, with a listed name that the typed one begins.
TEST_F(TypedComboBoxTest, TypedTextStaysAsTypedLetterByLetter)
{
    struct Case {
        const char* what;
        // Makers that need a record store it before constructing the dialog, so it exists whenever
        // the dialog fills its list.
        std::function<Made(RecordingContext&)> make;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"grid dialog units, kN-mm listed",
         [](RecordingContext&) {
             auto* d = new TGridForm;
             return Made{d, d->ComboBox1};
         },
         "kN-m"},
        {"grid dialog units, N-mm listed",
         [](RecordingContext&) {
             auto* d = new TGridForm;
             return Made{d, d->ComboBox1};
         },
         "N-m"},
        {"force group, G1 listed",
         [](RecordingContext& c) {
             ForceGpDB::Instance()->AddGroup("G1");
             auto* d = new TDefineForceGpForm(c);
             return Made{d, d->ComboBox1};
         },
         "G"},
        {"energy group, G1 listed",
         [](RecordingContext& c) {
             EnergyGpDB::Instance()->AddGroup("G1");
             auto* d = new TDefineEnergyGpForm(c);
             return Made{d, d->ComboBox1};
         },
         "G"},
        {"constraint, G1 listed",
         [](RecordingContext& c) {
             ConstraintDB::Instance()->CreateConstraint("G1");
             auto* d = new TDefineConstraintForm(c);
             return Made{d, d->ComboBox1};
         },
         "G"},
        {"static load case, G1 listed",
         [](RecordingContext& c) {
             LoadCaseFactory::Instance()->AddLoadCase("G1");
             auto* d = new TDefineStaticLoadForm(c);
             return Made{d, d->ComboBox1};
         },
         "G"},
        {"material, M1 listed",
         [](RecordingContext& c) {
             // Here the typed name runs past the listed one: "M" begins "M1", the second key
             // equals it, and the third must still go through to give "M12".
             EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Add(new ElasticFlyweight("M1", 1000, 0.2)));
             auto* d = new TMaterialDefineForm(c);
             d->RadioGroup1->Button(2)->click();  // "Edit/Show Material": the list takes a tag
             return Made{d, d->MaterialComboBox};
         },
         "M12"},
        {"joint property set, J1 listed",
         [](RecordingContext& c) {
             EXPECT_TRUE(
                 JointElementPropertiesFactory::Instance()->Add(new JointElementProperties("J1", "JOINT_ELEMENT")));
             auto* d = new TDefineJEPForm(c);
             return Made{d, d->JEP_ComboBox};
         },
         "J"},
        {"joint property material, M1 listed",
         [](RecordingContext& c) {
             EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Add(new ElasticFlyweight("M1", 1000, 0.2)));
             // The same dialog class as in the row before, but its other box, which lists
             // materials and so needs a material record.
             auto* d = new TDefineJEPForm(c);
             return Made{d, d->Mat_ComboBox};
         },
         "M"},
        {"damper section, S1 listed",
         [](RecordingContext& c) {
             EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(new RectSectionFlyweight("S1", 0.6, 0.3)));
             auto* d = new TDEFINE_VELOCITY_DEP_ELEMENT_FORM(c);
             return Made{d, d->SectionComboBox};
         },
         "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        const Made made = c.make(context);
        // Owned from here on, so the dialog is destroyed at the end of the pass, before the next
        // Clear empties the stores.
        std::unique_ptr<QWidget> window(made.window);
        // Starts with no listed item chosen, whatever the dialog selected when it was built.
        made.box->setCurrentIndex(-1);
        EXPECT_EQ(TypeInto(made.window, made.box, QString::fromStdString(c.typed)), Prefixes(c.typed));
        // A completed suffix would be left selected, so an empty selection shows that nothing was
        // appended.
        EXPECT_EQ(made.box->lineEdit()->selectedText(), QString());
    }
}

// A name typed into a group, constraint or load-case dialog is the one added and the one deleted,
// even where it begins a listed name.
TEST_F(TypedComboBoxTest, AddAndDeleteActOnTheTypedName)
{
    struct Case {
        const char* what;
        std::function<QWidget*(RecordingContext&)> make;
        // Reads the store when called, not when the table is built, so it sees the effect of the
        // clicks.
        std::function<std::vector<std::string>()> names;
    };
    auto groups = [](GroupStore* store) { return [store] { return store->GetGroupNames(); }; };
    const std::vector<Case> cases = {
        {"force group", [](RecordingContext& c) { return static_cast<QWidget*>(new TDefineForceGpForm(c)); },
         groups(ForceGpDB::Instance())},
        {"energy group", [](RecordingContext& c) { return static_cast<QWidget*>(new TDefineEnergyGpForm(c)); },
         groups(EnergyGpDB::Instance())},
        {"constraint", [](RecordingContext& c) { return static_cast<QWidget*>(new TDefineConstraintForm(c)); },
         [] {
             std::vector<std::string> names;
             for (const Constraint* constraint : ConstraintDB::Instance()->constraints)
                 names.push_back(constraint->name);
             return names;
         }},
        {"static load case", [](RecordingContext& c) { return static_cast<QWidget*>(new TDefineStaticLoadForm(c)); },
         [] {
             std::vector<std::string> names;
             for (const LoadCase* loadCase : LoadCaseFactory::Instance()->Cases()) names.push_back(loadCase->name);
             return names;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        std::unique_ptr<QWidget> window(c.make(context));
        auto* box = window->findChild<QComboBox*>();
        auto* list = window->findChild<QListWidget*>();
        const QList<QToolButton*> buttons = window->findChildren<QToolButton*>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(list, nullptr);
        QToolButton* add = nullptr;
        QToolButton* remove = nullptr;
        // The buttons are found by caption, which lets one loop body serve all four dialog
        // classes; a changed caption stops the test at the assertions below.
        for (QToolButton* b : buttons) {
            if (b->text() == "Add") add = b;
            if (b->text() == "Delete") remove = b;
        }
        ASSERT_NE(add, nullptr);
        ASSERT_NE(remove, nullptr);

        TypeInto(window.get(), box, "G1");
        QTest::mouseClick(add, Qt::LeftButton);
        // The critical step: "G1" is already listed, and if the box completed "G" to it, the name
        // "G" would never reach the store.
        TypeInto(window.get(), box, "G");
        QTest::mouseClick(add, Qt::LeftButton);
        std::vector<std::string> names = c.names();
        // Sorted because the order in which a store returns its names is not under test.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"G", "G1"}));
        EXPECT_EQ(list->count(), 2);

        // Both names exist now, so deleting must take the exact name and leave the longer one.
        TypeInto(window.get(), box, "G");
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(c.names(), (std::vector<std::string>{"G1"}));
        // The messages are not cleared between rows, so one raised in an earlier row fails here
        // too.
        EXPECT_EQ(ui.messages, std::vector<std::string>{});
    }
}

}  // namespace
