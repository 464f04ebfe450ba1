/*
 * Drives the property modifier dialog as a user would and checks what ends up in the section or in
 * the pending factors. A test opens the dialog through Open, edits line edits found by object
 * name, clicks a button and compares the section's properties and propertyFactors, or the
 * factory's defaultFactors, with the expected lists. The messages are collected in ui, and Closed
 * tells whether the dialog went away. The pending factors belong to a factory shared by the tests,
 * so the fixture copies them before each test and puts them back afterwards.
 */
#include "dialogs/TModifyParametersForm.h"

#include "model/support/RecordingUi.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Endings of the edits' object names, in the index order of the factor and property lists: 0 is
// Area, 1 Iz, 3 J, 4 Sz. "LabeledEdit_F_" in front gives the factor's edit, "Edit1_" the
// property's.
const char* const kNames[] = {"Area", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};

class ModifyParametersFormTest : public ::testing::Test {
protected:
    void SetUp() override { kept_ = store->defaultFactors; }
    void TearDown() override
    {
        // Deleting null does nothing, so this serves both the tests whose dialog freed itself and
        // those that leave it open. It runs while mainWindow, handed to the dialog's constructor,
        // still exists.
        delete form.data();
        store->defaultFactors = kept_;
    }

    // A shown dialog on the section, or on the pending factors without one.
    void Open(SectionFlyweight* section)
    {
        form = new TModifyParametersForm(&mainWindow);
        if (section != nullptr)
            form->ShowFactorsOf(section);
        else
            form->ShowFactors();
        form->show();
    }
    QLineEdit* Edit(const std::string& name) const
    {
        QLineEdit* edit = form->findChild<QLineEdit*>(QString::fromStdString(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    QString FactorText(int i) const { return Edit(std::string("LabeledEdit_F_") + kNames[i])->text(); }
    // Whether the form closed and freed itself.
    bool Closed()
    {
        // A dialog that frees itself on closing does so through a posted DeferredDelete event. No
        // event loop runs here, so the event is delivered by hand before the pointer is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form.isNull();
    }

    RecordingUi ui;
    SectionFlyweightFactory* store = SectionFlyweightFactory::Instance();
    QWidget mainWindow;
    // Turns null by itself when the dialog is destroyed; Closed and TearDown depend on that.
    QPointer<TModifyParametersForm> form;

private:
    std::vector<double> kept_;
};

TEST_F(ModifyParametersFormTest, PendingFactorsWithoutASection)
{
    store->defaultFactors = {1, 1, 1, 1, 0.25, 1, 1, 1};
    mainWindow.setGeometry(100, 100, 800, 600);
    Open(nullptr);
    EXPECT_EQ(form->windowTitle(), "Analysis Property Modification Factors");
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));
    EXPECT_LE((form->geometry().center() - mainWindow.geometry().center()).manhattanLength(), 4);

    // Without a section there are no properties to edit: their group is disabled and its edits
    // stay empty.
    EXPECT_FALSE(form->GroupBox1->isEnabled());
    for (const char* name : kNames) EXPECT_TRUE(Edit(std::string("Edit1_") + name)->text().isEmpty()) << name;
    EXPECT_EQ(FactorText(4), "0.25");

    // The reset reaches the store at once, before OK: the 0.25 is already 1 in the next check.
    form->BitBtn3->click();
    EXPECT_EQ(store->defaultFactors, std::vector<double>(8, 1.0));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(FactorText(i), "1.") << kNames[i];

    Edit("LabeledEdit_F_Iz")->setText("0.5");
    form->BitBtn1->click();
    EXPECT_EQ(store->defaultFactors, (std::vector<double>{1, 0.5, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Parameters have been modifid successfully!"});
    EXPECT_TRUE(Closed());
}

TEST_F(ModifyParametersFormTest, DefaultsRecomputeASectionsPropertiesAndKeepItsFactors)
{
    // A 0.5 deep, 0.3 wide rectangle whose area and Iz were typed over.
    RectSectionFlyweight section("R1", 0.5, 0.3);
    // Values that a 0.5 by 0.3 rectangle cannot have, so a recomputation can be told from leaving
    // them alone.
    section.properties[0] = 9.0;
    section.properties[1] = 7.0;
    section.propertyFactors[1] = 0.5;
    Open(&section);
    EXPECT_TRUE(form->GroupBox1->isEnabled());
    EXPECT_EQ(Edit("Edit1_Area")->text(), "9.");

    // On a section the same button recomputes the properties from the shape and leaves the factors
    // alone: area 0.5 x 0.3 = 0.15, Iz 0.5^3 x 0.3 / 12 = 0.003125, shown as 3.125E-03. The
    // section has them before OK.
    form->BitBtn3->click();
    EXPECT_NEAR(section.properties[0], 0.15, 1e-12);
    EXPECT_NEAR(section.properties[1], 0.5 * 0.5 * 0.5 * 0.3 / 12, 1e-12);
    EXPECT_EQ(section.propertyFactors[1], 0.5);
    EXPECT_EQ(Edit("Edit1_Area")->text(), "0.15");
    EXPECT_EQ(Edit("Edit1_Iz")->text(), "3.125E-03");
    EXPECT_EQ(FactorText(1), "0.5");
    EXPECT_FALSE(Closed());
}

// A field that is not a number: nothing is stored, the error names the field, the form stays.
TEST_F(ModifyParametersFormTest, AFieldThatIsNotANumberStoresNothing)
{
    struct Case {
        bool withSection;
        std::string edit;
        std::string message;
    };
    const Case cases[] = {
        {true, "LabeledEdit_F_J", "J (Property Modifiers): 'abc' is not a number"},
        {true, "Edit1_Avz", "Avz (Section Properties): 'abc' is not a number"},
        {false, "LabeledEdit_F_J", "J (Property Modifiers): 'abc' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit + (c.withSection ? " on a section" : " pending"));
        ui.messages.clear();
        store->defaultFactors = std::vector<double>(8, 1.0);
        RectSectionFlyweight section("R1", 0.5, 0.3);
        const std::vector<double> properties = section.properties;
        Open(c.withSection ? &section : nullptr);
        // Good values in edits other than the bad one. If OK stored field by field while reading,
        // a 0.7 or a 2 would turn up in the comparisons below.
        for (const char* name : {"Area", "Iz", "Iy"}) {
            Edit(std::string("LabeledEdit_F_") + name)->setText("0.7");
            if (c.withSection) Edit(std::string("Edit1_") + name)->setText("2");
        }
        Edit(c.edit)->setText("abc");
        form->BitBtn1->click();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(section.properties, properties);
        EXPECT_EQ(section.propertyFactors, std::vector<double>(8, 1.0));
        EXPECT_EQ(store->defaultFactors, std::vector<double>(8, 1.0));
        EXPECT_FALSE(Closed());
        EXPECT_TRUE(form->isVisible());
        // The section is a local of this round, so the dialog opened on it must go first. The next
        // Open also overwrites the pointer.
        delete form.data();
    }
}

// A number shown and left as it is reads back as the stored value, not as its rounded display.
TEST_F(ModifyParametersFormTest, OkWithoutAChangeKeepsTheStoredValues)
{
    RectSectionFlyweight section("R1", 0.5, 0.3);
    // Both numbers have more digits than the display keeps. Storing the shown "12.346" in place of
    // 12.34567 would fail the exact comparison below.
    section.properties[3] = 12.34567;
    section.propertyFactors[5] = 0.123456;
    std::vector<double> expected = section.properties;
    expected[0] = 2.5;
    Open(&section);
    EXPECT_EQ(Edit("Edit1_J")->text(), "12.346");
    Edit("Edit1_Area")->setText("2.5");
    form->BitBtn1->click();
    EXPECT_EQ(section.properties, expected);
    EXPECT_EQ(section.propertyFactors[5], 0.123456);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Parameters of the section have been modifid successfully!"});
    EXPECT_TRUE(Closed());
}

// A shape section's engine line holds each property times its factor: a typed factor whose
// product no model file can hold is refused with its field named, nothing is stored and the form
// stays; the same factor on a property it can carry is taken.
TEST_F(ModifyParametersFormTest, AFactorWhoseProductAModelFileCannotHoldIsRefused)
{
    RectSectionFlyweight section("R1", 0.5, 0.3);
    Open(&section);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    // Ctrl+A selects the old text so that the keys replace it. Unlike setText, key strokes set the
    // edit's modified flag and emit textEdited.
    const auto type = [this](const std::string& name, const char* text) {
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    };
    // The product 1e12 x 1e30 = 1e42 lies above the largest single precision number, about 3.4e38,
    // though each number alone is below it.
    type("Edit1_Iz", "1e12");
    type("LabeledEdit_F_Iz", "1e30");
    const std::vector<double> properties = section.properties;
    const std::vector<double> factors = section.propertyFactors;
    form->BitBtn1->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Iz (Property Modifiers): '1e30' times the section's Iz (1e+12) "
                                                    "is beyond the range of the model's numbers"});
    EXPECT_EQ(section.properties, properties);
    EXPECT_EQ(section.propertyFactors, factors);
    EXPECT_FALSE(Closed());

    ui.messages.clear();
    // Now 1e12 x 1e20 = 1e32 is accepted. The Iz edit still holds the 1e12 typed before the
    // refusal, so this OK stores both numbers.
    type("LabeledEdit_F_Iz", "1e20");
    form->BitBtn1->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Parameters of the section have been modifid successfully!"});
    EXPECT_EQ(section.properties[1], 1e12);
    EXPECT_EQ(section.propertyFactors[1], 1e20);
    EXPECT_TRUE(Closed());
}

}  // namespace
