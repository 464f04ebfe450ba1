/*
 * Checks the unit classes, the UnitControlCenter singleton that holds the current and previous
 * force and length units, and UnitPair, which maps texts such as "kN-m" to a unit of each kind. A
 * target unit supplies the conversion constant for a source unit, and the centre's rescale factors
 * apply this from the previous unit to the current one. A setter moves the current unit into the
 * previous place only if the class changes, whereas Read replaces both. UnitPair::MakeCurrent
 * works on the same singleton, so the fixture resets it around each test.
 */
#include "base/units/KNUnit.h"
#include "base/units/NUnit.h"
#include "base/units/TonUnit.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/UnitPair.h"
#include "base/units/cmUnit.h"
#include "base/units/ftUnit.h"
#include "base/units/inUnit.h"
#include "base/units/kgfUnit.h"
#include "base/units/kipUnit.h"
#include "base/units/lbUnit.h"
#include "base/units/mUnit.h"
#include "base/units/mmUnit.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// The order is that of the rows and columns of the length table and of the expected symbols;
// change them together.
std::vector<std::unique_ptr<LengthUnit>> LengthUnits()  // in, ft, mm, cm, m
{
    std::vector<std::unique_ptr<LengthUnit>> units;
    units.push_back(std::make_unique<inUnit>());
    units.push_back(std::make_unique<ftUnit>());
    units.push_back(std::make_unique<mmUnit>());
    units.push_back(std::make_unique<cmUnit>());
    units.push_back(std::make_unique<mUnit>());
    return units;
}

// The force table and the list of force symbols below rely on this order.
std::vector<std::unique_ptr<ForceUnit>> ForceUnits()  // lb, kip, kN, kgf, N, Ton
{
    std::vector<std::unique_ptr<ForceUnit>> units;
    units.push_back(std::make_unique<lbUnit>());
    units.push_back(std::make_unique<kipUnit>());
    units.push_back(std::make_unique<KNUnit>());
    units.push_back(std::make_unique<kgfUnit>());
    units.push_back(std::make_unique<NUnit>());
    units.push_back(std::make_unique<TonUnit>());
    return units;
}

// Eight significant digits let single-precision rounding show: 32.185 stored as a float prints as
// 32.185001, where six digits would hide it. The longest text, such as -1.1754944e-38, has 14
// characters and fits the buffer.
std::string Digits8(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.8g", static_cast<double>(value));
    return text;
}

}  // namespace

// A value in the row's unit times the entry is the value in the column's unit; the target unit
// answers FactorFrom(source).
TEST(Units, LengthFactorsAreTheTableConstants)
{
    // Example: 2 ft times table[1][0], which is 12, are 24 in, and it is the inch unit that is
    // asked for the factor.
    const double table[5][5] = {
        // to: in, ft, mm, cm, m
        {1, 0.083333333, 25.4, 2.54, 0.0254},   // from in
        {12, 1, 304.8, 30.48, 0.3048},          // from ft
        {0.0393701, 0.0032808, 1, 0.1, 0.001},  // from mm
        {0.3937008, 0.0328084, 10, 1, 0.01},    // from cm
        {39.370079, 3.2808399, 1000, 100, 1},   // from m
    };
    // The comparison is exact, so a computed factor would fail: the entry from inch to foot is
    // 0.083333333, not 1.0 / 12.
    const auto units = LengthUnits();
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to)
            EXPECT_EQ(units[to]->FactorFrom(*units[from]), table[from][to])
                << units[from]->symbol << " to " << units[to]->symbol;
}

TEST(Units, ForceFactorsAreTheTableConstants)
{
    // Three rows are a thousand times another one: kip to lb, kN to N and Ton to kgf. A changed
    // constant has to be carried over to its partner row to keep this.
    const double table[6][6] = {
        // to: lb, kip, kN, kgf, N, Ton
        {1, 0.001, 0.00444822, 0.45359, 4.44822, 0.00045359},                    // lb
        {1000, 1, 4.44822, 453.59, 4448.22, 0.45359},                            // kip
        {224.809024, 0.224809024, 1, 101.9367992, 1000, 0.1019367992},           // kN
        {2.2046341, 0.0022046341, 0.00981, 1, 9.81, 0.001},                      // kgf
        {0.224809024, 0.000224809024, 0.001, 0.1019367992, 1, 0.0001019367992},  // N
        {2204.6341, 2.2046341, 9.81, 1000, 9810, 1},                             // Ton
    };
    const auto units = ForceUnits();
    for (int from = 0; from < 6; ++from)
        for (int to = 0; to < 6; ++to)
            EXPECT_EQ(units[to]->FactorFrom(*units[from]), table[from][to])
                << units[from]->symbol << " to " << units[to]->symbol;
}

TEST(Units, FactorsAreConstantsNotReciprocals)
{
    const kgfUnit kgf;
    const lbUnit lb;
    // 2.2046341 * 0.45359 is about 0.99999998, so a value converted from kgf to lb and back comes
    // out slightly smaller instead of bit for bit the same.
    EXPECT_NEAR(lb.FactorFrom(kgf) * kgf.FactorFrom(lb), 0.99999998, 5e-9);
    EXPECT_NE(lb.FactorFrom(kgf) * kgf.FactorFrom(lb), 1.0);
}

TEST(Units, SymbolsAndSinglePrecisionGravity)
{
    const struct {
        std::string symbol;
        std::string gravity;
    } expected[] = {{"in", "386.22"}, {"ft", "32.185001"}, {"mm", "9810"}, {"cm", "981"}, {"m", "9.8100004"}};
    // Gravity is given in the length unit per second squared. The foot and inch values agree with
    // each other: 32.185 * 12 = 386.22.
    const auto units = LengthUnits();
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->symbol, expected[i].symbol);
        EXPECT_EQ(Digits8(units[i]->gravity), expected[i].gravity) << expected[i].symbol;
    }
    const char* forceSymbols[] = {"lb", "kip", "kN", "kgf", "N", "Ton"};
    const auto forces = ForceUnits();
    for (std::size_t i = 0; i < forces.size(); ++i) EXPECT_EQ(forces[i]->symbol, forceSymbols[i]);
}

TEST(Units, ACloneIsTheSameUnitAndOnlyItsClassCounts)
{
    const ftUnit ft;
    const auto copy = ft.Clone();
    EXPECT_EQ(copy->symbol, "ft");
    // The f suffix matters: gravity carries float rounding, and the double 32.185 would compare
    // unequal.
    EXPECT_EQ(copy->gravity, 32.185f);
    EXPECT_TRUE(SameUnit(*copy, ftUnit()));
    EXPECT_FALSE(SameUnit(*copy, inUnit()));
    EXPECT_EQ(copy->FactorFrom(ft), 1.0);
    // The temporary units, clone included, live until the end of the full expression, so the
    // dereferenced pointer is valid during the comparison.
    EXPECT_TRUE(SameUnit(*kipUnit().Clone(), kipUnit()));
}

// The centre is one object for the whole test process. Resetting it in SetUp shields a test from
// units set earlier, and resetting it in TearDown shields the tests that follow.
class UnitControlCenterTest : public ::testing::Test {
protected:
    void SetUp() override { units->Reset(); }
    void TearDown() override { units->Reset(); }

    // Gives both current units as one text, force line first, which makes a compact check after
    // each change.
    std::string Written() const
    {
        std::ostringstream out;
        units->Write(out);
        return out.str();
    }

    // Borrowed from the singleton, not owned. The recorder below has to be alive during Read so
    // that its complaints about unknown names are caught.
    UnitControlCenter* units = UnitControlCenter::Instance();
    RecordingUi ui;
};

TEST_F(UnitControlCenterTest, ANewStoreIsKgfAndMetreAndWritesTheTwoLines)
{
    EXPECT_EQ(Written(), "kgf\nm\n");
    // A factor of 1 shows that the reset sets the previous unit along with the current one.
    EXPECT_EQ(units->LengthRescaleFactor(), 1.0);
    EXPECT_EQ(units->ForceRescaleFactor(), 1.0);
}

TEST_F(UnitControlCenterTest, ReadMatchesNamesIgnoringCaseAndFallsBackToLbAndIn)
{
    // Names must match as a whole, and force and length fall back separately: "kg" becomes lb
    // while its "m" is kept. With both names unknown, the force message comes first.
    const struct {
        std::string force, length, written;
        std::vector<std::string> messages;
    } cases[] = {
        {"KGF", "M", "kgf\nm\n", {}},
        {"kg", "m", "lb\nm\n", {"Invalid Force Unit"}},
        {"ton", "Cm", "Ton\ncm\n", {}},
        {"kN", "meter", "kN\nin\n", {"Invalid Length Unit"}},
        {"", "", "lb\nin\n", {"Invalid Force Unit", "Invalid Length Unit"}},
        {"KIP", "FT", "kip\nft\n", {}},
        {"n", "MM", "N\nmm\n", {}},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        // There is no reset between rows, so most rows change units. The factors of 1 below
        // therefore show that Read does not shift the old unit into the previous place.
        units->Read(c.force, c.length);
        EXPECT_EQ(Written(), c.written) << c.force << " " << c.length;
        EXPECT_EQ(ui.messages, c.messages) << c.force << " " << c.length;
        // Reading never rescales: current and previous are the same unit.
        EXPECT_EQ(units->LengthRescaleFactor(), 1.0);
        EXPECT_EQ(units->ForceRescaleFactor(), 1.0);
    }
}

TEST_F(UnitControlCenterTest, ASetterOfAnotherClassMakesTheCurrentUnitThePreviousOne)
{
    units->SetLengthUnit(std::make_unique<cmUnit>());
    EXPECT_EQ(units->CurrentLengthUnit().symbol, "cm");
    EXPECT_EQ(units->PreviousLengthUnit().symbol, "m");
    // One metre, the previous unit, is 100 of the current centimetres.
    EXPECT_EQ(units->LengthRescaleFactor(), 100.0);

    // If this call did shift the units, the previous one would become cm and the factor 1, and the
    // pending change from metres would be lost.
    units->SetLengthUnit(std::make_unique<cmUnit>());  // same class: dropped, nothing changes
    EXPECT_EQ(units->CurrentLengthUnit().symbol, "cm");
    EXPECT_EQ(units->PreviousLengthUnit().symbol, "m");

    units->SetForceUnit(std::make_unique<TonUnit>());
    EXPECT_EQ(units->PreviousForceUnit().symbol, "kgf");
    // From kgf to Ton. The length change above plays no part, as each kind keeps its own previous
    // unit.
    EXPECT_EQ(units->ForceRescaleFactor(), 0.001);
}

TEST_F(UnitControlCenterTest, AfterReadASetterMakesTheReadUnitThePreviousOne)
{
    units->Read("kN", "mm");
    units->SetLengthUnit(std::make_unique<mUnit>());
    units->SetForceUnit(std::make_unique<NUnit>());
    EXPECT_EQ(units->PreviousLengthUnit().symbol, "mm");
    EXPECT_EQ(units->PreviousForceUnit().symbol, "kN");
    // The factors start from the units that were read, mm to m and kN to N, not from the kgf and m
    // of the reset.
    EXPECT_EQ(units->LengthRescaleFactor(), 0.001);
    EXPECT_EQ(units->ForceRescaleFactor(), 1000.0);
    EXPECT_EQ(Written(), "N\nm\n");
}

TEST_F(UnitControlCenterTest, ClonesAreDistinctObjectsOfTheCurrentClass)
{
    units->SetForceUnit(std::make_unique<kipUnit>());
    const auto first = units->CloneForceUnit();
    const auto second = units->CloneForceUnit();
    // Each caller owns its clone, so two requests must not hand out the same object.
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(SameUnit(*first, kipUnit()));
    EXPECT_TRUE(SameUnit(*second, kipUnit()));
    EXPECT_TRUE(SameUnit(*units->CloneLengthUnit(), mUnit()));
}

TEST_F(UnitControlCenterTest, TheSixteenUnitPairs)
{
    // The row number is the pair's index, so the order counts. lb and kip combine with in and ft,
    // the other four forces with mm, cm and m: 2 * 2 + 4 * 3 = 16.
    const struct {
        const char* text;
        const char* force;
        const char* length;
        double gravity;  // of the pair's length unit
    } pairs[] = {
        {"lb-in", "lb", "in", 386.22},   {"lb-ft", "lb", "ft", 32.185}, {"kip-in", "kip", "in", 386.22},
        {"kip-ft", "kip", "ft", 32.185}, {"kN-mm", "kN", "mm", 9810},   {"kN-cm", "kN", "cm", 981},
        {"kN-m", "kN", "m", 9.81},       {"kgf-mm", "kgf", "mm", 9810}, {"kgf-cm", "kgf", "cm", 981},
        {"kgf-m", "kgf", "m", 9.81},     {"N-mm", "N", "mm", 9810},     {"N-cm", "N", "cm", 981},
        {"N-m", "N", "m", 9.81},         {"Ton-mm", "Ton", "mm", 9810}, {"Ton-cm", "Ton", "cm", 981},
        {"Ton-m", "Ton", "m", 9.81},
    };
    // The loop runs to UnitPair::Count and indexes this table, so a shorter table has to stop the
    // test here.
    ASSERT_EQ(std::size(pairs), static_cast<std::size_t>(UnitPair::Count));
    for (int i = 0; i < UnitPair::Count; ++i) {
        const auto& p = pairs[i];
        EXPECT_EQ(UnitPair::Find(p.text), i);
        EXPECT_EQ(UnitPair::Text(i), p.text);
        const auto force = UnitPair::MakeForceUnit(i);
        const auto length = UnitPair::MakeLengthUnit(i);
        EXPECT_EQ(force->symbol, p.force);
        EXPECT_EQ(length->symbol, p.length);
        EXPECT_EQ(length->gravity, static_cast<float>(p.gravity));
        // Closes the circle: units made from index i lead back to i.
        EXPECT_EQ(UnitPair::IndexOf(*force, *length), i);

        // Each pair starts from kgf and m, so the written text cannot depend on the pair before
        // it.
        units->Reset();
        ASSERT_TRUE(UnitPair::MakeCurrent(p.text));
        EXPECT_EQ(Written(), std::string(p.force) + "\n" + p.length + "\n");
    }
}

TEST_F(UnitControlCenterTest, APairIsFoundIgnoringCaseAndAnUnknownTextChangesNothing)
{
    EXPECT_EQ(UnitPair::Find("KGF-CM"), UnitPair::Find("kgf-cm"));
    EXPECT_EQ(UnitPair::Find("KN-m"), UnitPair::Find("kN-m"));
    ASSERT_TRUE(UnitPair::MakeCurrent("KGF-CM"));
    EXPECT_EQ(units->CurrentForceUnit().symbol, "kgf");
    EXPECT_EQ(units->CurrentLengthUnit().symbol, "cm");
    EXPECT_EQ(units->LengthRescaleFactor(), 100.0);

    // The hyphen is part of the text; -1 means that no pair matches.
    EXPECT_EQ(UnitPair::Find("kgf m"), -1);
    EXPECT_FALSE(UnitPair::MakeCurrent("kgf m"));
    EXPECT_EQ(units->CurrentLengthUnit().symbol, "cm");
    // 16 is one past the last index and -1 is the answer for an unknown text. Such indexes give an
    // empty text or a null unit, so a caller must check before dereferencing.
    EXPECT_EQ(UnitPair::Text(16), "");
    EXPECT_EQ(UnitPair::MakeForceUnit(-1), nullptr);
}
