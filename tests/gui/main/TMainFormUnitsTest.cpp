/*
 * Drives the main form's unit box and its model scale through a real TMainForm and checks the
 * effect on shared state. A pair such as "kN-m" is put in the box, the change handler runs, and
 * the result is read back from the UnitControlCenter singleton and the status bar. Because units
 * and stores live in singletons, they outlast a form, and the tests lean on that. The last two
 * tests instead set a value in a store and call ApplyModelScale, which must carry it to the
 * tolerances or the menu marks.
 */
#include "main/TMainForm.h"

#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "main/support/MainFormFixture.h"
#include "model/Node.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

namespace {

std::string Force(const ForceUnit& unit) { return UnitControlCenter::NameOf(unit); }

std::string Length(const LengthUnit& unit) { return UnitControlCenter::NameOf(unit); }

// Sets the text first, then calls the handler directly, so the handler finds the new pair in the
// box.
void ChooseUnits(TMainForm& form, const char* text)
{
    form.UnitComboBox->setCurrentText(text);
    form.UnitComboBoxChange(form.UnitComboBox);
}

}  // namespace

using MainFormUnitsTest = MainFormTest;

TEST_F(MainFormUnitsTest, APairIsMatchedWhateverItsCaseAndShownInTheStatusBar)
{
    struct Case {
        const char* text;
        const char* force;
        const char* length;
    };
    const Case cases[] = {
        {"KGF-CM", "kgf", "cm"}, {"kip-ft", "kip", "ft"}, {"KN-m", "kN", "m"},   {"Ton-cm", "Ton", "cm"},
        {"n-MM", "N", "mm"},     {"lb-in", "lb", "in"},   {"kgf-m", "kgf", "m"},
    };
    TMainForm form;
    // Neighbouring rows differ in both units, so an unmatched pair would leave the previous row's
    // units current and fail here.
    for (const Case& c : cases) {
        ChooseUnits(form, c.text);
        const UnitControlCenter& units = *UnitControlCenter::Instance();
        EXPECT_EQ(Force(units.CurrentForceUnit()), c.force) << c.text;
        EXPECT_EQ(Length(units.CurrentLengthUnit()), c.length) << c.text;
        // The panel repeats the text as entered, not the unit names: "KGF-CM" gives "units:
        // KGF-CM" plus three spaces.
        EXPECT_EQ(form.StatusPanelText(3), QString("units: ") + c.text + "   ");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainFormUnitsTest, AnUnknownPairChangesNothingButStillShowsItsText)
{
    TMainForm form;
    ChooseUnits(form, "kN-cm");
    // "m" is a known length, yet the length stays cm: a pair is taken whole or not at all.
    ChooseUnits(form, "kg-m");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"No this Unit type"}));
    EXPECT_EQ(Force(UnitControlCenter::Instance()->CurrentForceUnit()), "kN");
    EXPECT_EQ(Length(UnitControlCenter::Instance()->CurrentLengthUnit()), "cm");
    EXPECT_EQ(form.StatusPanelText(3), QString("units: kg-m   "));
}

TEST_F(MainFormUnitsTest, OnlyAUnitOfAnotherKindReplacesTheCurrentOne)
{
    TMainForm form;
    const UnitControlCenter& units = *UnitControlCenter::Instance();
    ChooseUnits(form, "kN-mm");
    // kgf and m were current before the first choice, so they become the previous units.
    EXPECT_EQ(Force(units.PreviousForceUnit()), "kgf");
    EXPECT_EQ(Length(units.PreviousLengthUnit()), "m");

    // Only the length changes: the force unit handed over is dropped.
    ChooseUnits(form, "kN-m");
    EXPECT_EQ(Force(units.CurrentForceUnit()), "kN");
    EXPECT_EQ(Force(units.PreviousForceUnit()), "kgf");
    EXPECT_EQ(Length(units.CurrentLengthUnit()), "m");
    EXPECT_EQ(Length(units.PreviousLengthUnit()), "mm");

    // The pair already current changes nothing, not even the previous units.
    ChooseUnits(form, "KN-M");
    EXPECT_EQ(Force(units.PreviousForceUnit()), "kgf");
    EXPECT_EQ(Length(units.PreviousLengthUnit()), "mm");
}

TEST_F(MainFormUnitsTest, AUnitChangeConvertsNoNumberOfTheModel)
{
    TMainForm form;
    GridDB* grid = GridDB::Instance();
    // Held by value, so the later comparison is with the state before the unit changes.
    const auto gridLines = grid->gridLines;
    Node* node = NodeDB::Instance()->AddNodeAt(0, 120, 60);
    ASSERT_NE(node, nullptr);
    ChooseUnits(form, "kip-in");
    // A conversion from inches to millimetres would turn y = 120 into 3048.
    ChooseUnits(form, "N-mm");
    EXPECT_EQ(grid->gridLines, gridLines);
    EXPECT_EQ(node->x, 0);
    EXPECT_EQ(node->y, 120);
    EXPECT_EQ(node->z, 60);
}

TEST_F(MainFormUnitsTest, TheStartShowsTheCurrentUnitsInTheBox)
{
    // The temporary form is destroyed at the end of this statement, so the next form can only
    // learn the units from shared state.
    ChooseUnits(*std::make_unique<TMainForm>(), "Ton-mm");
    TMainForm form;
    EXPECT_EQ(form.UnitComboBox->currentText(), QString("Ton-mm"));
    EXPECT_EQ(Force(*form.CurrentForceUnit), "Ton");
    EXPECT_EQ(Length(*form.CurrentLengthUnit), "mm");
}

TEST_F(MainFormUnitsTest, TheModelScaleSizesTheTolerancesOfTheStores)
{
    TMainForm form;
    // At 0.25 the expected tolerances are one, two or ten times the scale: 0.25, 0.5 and 2.5. All
    // are exact in binary, so EXPECT_EQ is enough.
    GridDB::Instance()->scale = 0.25;
    form.ApplyModelScale();
    EXPECT_EQ(NodeDB::Instance()->planeTolerance, 0.25F);
    EXPECT_EQ(NodeDB::Instance()->duplicateTolerance, 0.5F);
    EXPECT_EQ(NodeDB::Instance()->pointTolerance, 0.5F);
    EXPECT_EQ(ElementDB::Instance()->axisTolerance, 0.25F);
    EXPECT_EQ(ElementDB::Instance()->levelTolerance, 0.5F);
    EXPECT_EQ(ElementDB::Instance()->plumbTolerance, 0.5F);
    EXPECT_EQ(ConstraintDB::Instance()->levelTolerance, 0.25F);
    EXPECT_EQ(GridDB::Instance()->snapTolerance, 2.5F);
}

TEST_F(MainFormUnitsTest, TheModelScaleBringsTheAreaLoadModeAndItsMenuMarksInLine)
{
    struct Case {
        const char* storeMode;
        const char* mode;
        bool bySpan;
    };
    // The match is case-sensitive: the lower-case spelling falls back to BY_NODAL_LOAD.
    const Case cases[] = {
        {"BY_BEAN_SPAN_LOAD", "BY_BEAN_SPAN_LOAD", true},
        {"BY_NODAL_LOAD", "BY_NODAL_LOAD", false},
        {"", "BY_NODAL_LOAD", false},
        {"by_bean_span_load", "BY_NODAL_LOAD", false},
    };
    TMainForm form;
    for (const Case& c : cases) {
        LoadCaseFactory::Instance()->areaLoadMode = c.storeMode;
        form.ApplyModelScale();
        EXPECT_EQ(form.AreaLoadMode, c.mode) << c.storeMode;
        // The fallback is written back to the store too, so form and store agree afterwards.
        EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, c.mode) << c.storeMode;
        EXPECT_EQ(form.byBeamSpanLoad->isChecked(), c.bySpan) << c.storeMode;
        EXPECT_EQ(form.byNodalLoad->isChecked(), !c.bySpan) << c.storeMode;
    }
}
