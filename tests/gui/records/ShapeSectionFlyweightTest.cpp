/*
 * Checks the section records a frame model keeps for its dialog shapes: the properties computed
 * from their dimensions, the outline drawn for them and the text lines they write. Most tests
 * build a section, let its constructor compute, call Write into a string through Written, and
 * compare whole lines or their starts, blanks included. Tests over all the dialog kinds run
 * through one table, kKinds, whose expected properties come from ShapeSectionProperties. The
 * section factory is a process-wide instance, so the fixture clears it before and after each test.
 */
#include "records/ShapeSectionFlyweight.h"
#include "records/InteractionSurface.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionProperties.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Goes through the base class reference, so the derived kind's own Write is exercised. The stream
// is made here and takes the global locale in force at the time of the call.
std::string Written(const SectionFlyweight& section)
{
    std::ostringstream out;
    section.Write(out);
    return out.str();
}

// Splits at line ends and drops them, keeping blanks at the end of a line because the layouts
// depend on them. Text without a final line end fails the check below but its earlier lines are
// still returned; an empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand
    // in a function that returns one.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// Counts words parted by whitespace, so doubled or trailing blanks don't change the result. The
// ends of the lines are therefore compared separately.
std::size_t TokenCount(const std::string& line)
{
    std::istringstream in(line);
    std::size_t count = 0;
    for (std::string token; in >> token;) ++count;
    return count;
}

class ShapeSectionFlyweightTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps a section stored by one test from clashing with or showing up
    // in another, whatever order they run in.
    void SetUp() override { SectionFlyweightFactory::Instance()->Clear(); }
    void TearDown() override { SectionFlyweightFactory::Instance()->Clear(); }
};

TEST_F(ShapeSectionFlyweightTest, RectangleWritesItsShapeFactorColourAndEngineLines)
{
    RectSectionFlyweight r1("R1", 0.6, 0.3);
    // The ten zeros are the empty material and surface slots, followed by depth and width. The
    // last line's numbers can be followed by hand: 0.6 * 0.3 = 0.18, then 0.3 * 0.6^3 / 12 =
    // 0.0054 and 0.6 * 0.3^3 / 12 = 0.00135. The blanks at the line ends are part of the format.
    EXPECT_EQ(Written(r1),
              "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6 0.3\n"
              "GUI_SECTION_PROPERTY_FACTOR R1 1 1 1 1 1 1 1 1 \n"
              "GUI_SECTION_DISPLAY_COLOR R1 0  1  1  \n"
              "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0.18 0.0054 0.00135 0.00370777 0.018 0.009 0.15 0.15 \n");
}

TEST_F(ShapeSectionFlyweightTest, LinesKeepTheirDecimalPointUnderACommaDecimalLocale)
{
    CommaDecimalLocale comma;
    RectSectionFlyweight r1("R1", 0.6, 0.3);
    std::ostringstream out;  // made after the locale changed, so it carries the comma
    r1.Write(out);
    EXPECT_EQ(out.str(),
              "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6 0.3\n"
              "GUI_SECTION_PROPERTY_FACTOR R1 1 1 1 1 1 1 1 1 \n"
              "GUI_SECTION_DISPLAY_COLOR R1 0  1  1  \n"
              "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0.18 0.0054 0.00135 0.00370777 0.018 0.009 0.15 0.15 \n");
}

// One row for each dialog kind. A section is made anew through make by each test that uses it, so
// no test sees another's changes, while expected is computed once when the table is initialised.
struct KindCase {
    const char* typeWord;
    std::function<std::unique_ptr<ShapeSectionFlyweight>()> make;
    ShapeSectionProperties::Properties expected;
    std::size_t shapeTokens;
    const char* shapeLineEnd;  // the end of the shape line: a blank after the last dimension or not
    // Each edge is stored as its own pair of points, so the outline arrays hold twice this many
    // entries.
    std::size_t outlineEdges;
    double halfWidth;  // the outline stays within |z| <= halfWidth and |y| <= t3 / 2
};

// The dimensions within a row differ from one another, so two arguments passed in the wrong order
// would change the properties or the end of the shape line. A new kind needs a row here to be
// covered by both table tests.
const KindCase kKinds[] = {
    {"I_SHAPE_SECTION", [] { return std::make_unique<IShapeSectionFlyweight>("S", 10, 6, 0.5, 0.3, 5, 0.4); },
     ShapeSectionProperties::IShape(10, 6, 0.5, 0.3, 5, 0.4), 19, " 5 0.4 ", 12, 3.0},
    {"BOX_SECTION", [] { return std::make_unique<BoxSectionFlyweight>("S", 10, 6, 0.5, 0.3); },
     ShapeSectionProperties::Box(10, 6, 0.5, 0.3), 17, " 0.5 0.3 ", 4, 3.0},
    {"PIPE_SECTION", [] { return std::make_unique<PipeSectionFlyweight>("S", 10, 0.5); },
     ShapeSectionProperties::Pipe(10, 0.5), 15, " 10 0.5", 21, 5.0},
    {"ANGLE_SECTION", [] { return std::make_unique<AngleSectionFlyweight>("S", 10, 6, 0.5, 0.3); },
     ShapeSectionProperties::Angle(10, 6, 0.5, 0.3), 17, " 0.5 0.3", 6, 3.0},
    {"RECTANGULAR_SECTION", [] { return std::make_unique<RectSectionFlyweight>("S", 10, 4); },
     ShapeSectionProperties::Rectangle(10, 4), 15, " 10 4", 4, 2.0},
    {"CHANNEL_SECTION", [] { return std::make_unique<ChannelSectionFlyweight>("S", 10, 4, 0.5, 0.3); },
     ShapeSectionProperties::Channel(10, 4, 0.5, 0.3), 17, " 0.5 0.3", 8, 2.0},
    {"CIRCLE_SECTION", [] { return std::make_unique<CircleSectionFlyweight>("S", 10); },
     ShapeSectionProperties::Circle(10), 14, " 0 10 ", 21, 5.0},
    {"TEE_SECTION", [] { return std::make_unique<TeeSectionFlyweight>("S", 10, 6, 0.5, 0.3); },
     ShapeSectionProperties::Tee(10, 6, 0.5, 0.3), 17, " 0.5 0.3 ", 8, 3.0},
};

// The size test comes first because the subtraction is unsigned: with a text shorter than the
// ending it would wrap round and compare would throw.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(ShapeSectionFlyweightTest, EveryDialogKindComputesItsPropertiesAndWritesItsLayout)
{
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.typeWord);
        const auto section = kind.make();
        EXPECT_EQ(section->GetTypeWord(), kind.typeWord);
        // Copied into a vector because the section holds its properties in one. The comparison is
        // exact, so the section has to reach the very same doubles as the direct call and not
        // merely close ones.
        const std::vector<double> expected(kind.expected.begin(), kind.expected.end());
        EXPECT_EQ(section->properties, expected);
        EXPECT_EQ(section->baseProperties, expected);
        // Factors of one mean a new section's engine line carries its properties as they were
        // computed.
        EXPECT_EQ(section->propertyFactors, std::vector<double>(8, 1.0));
        EXPECT_EQ(section->displayColor, (std::array<float, 3>{0.0f, 1.0f, 1.0f}));

        const auto lines = Lines(Written(*section));
        ASSERT_EQ(lines.size(), 4u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(lines[0].rfind(std::string("GUI_Section ") + kind.typeWord + " S ", 0), 0u) << lines[0];
        EXPECT_TRUE(EndsWith(lines[0], kind.shapeLineEnd)) << lines[0];
        EXPECT_EQ(TokenCount(lines[0]), kind.shapeTokens) << lines[0];
        EXPECT_EQ(lines[3].rfind("Section  BCSection03 S 0 0 0 0 0 0 0 0 0 0 ", 0), 0u) << lines[3];
        // Three leading words, ten slots and eight properties, the same for each kind however many
        // dimensions it has.
        EXPECT_EQ(TokenCount(lines[3]), 21u) << lines[3];
        EXPECT_TRUE(EndsWith(lines[3], " ")) << lines[3];
    }
}

TEST_F(ShapeSectionFlyweightTest, OutlinesAreClosedAndStayInsideTheShape)
{
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.typeWord);
        const auto section = kind.make();
        const auto& y = section->outlineY;
        const auto& z = section->outlineZ;
        ASSERT_EQ(y.size(), z.size());
        ASSERT_EQ(y.size(), 2 * kind.outlineEdges);
        // The first dimension is the depth along y for each kind in the table; for the pipe and
        // the circle it is the diameter.
        const double halfDepth = section->GetDimensions()[0] / 2.0;
        const double halfWidth = kind.halfWidth;
        for (std::size_t i = 0; i < y.size(); ++i) {
            // The outline is held in float while the bounds are double, so a point lying exactly
            // on the edge of the shape needs a small allowance.
            EXPECT_LE(std::fabs(y[i]), halfDepth + 1e-5) << "point " << i;
            EXPECT_LE(std::fabs(z[i]), halfWidth + 1e-5) << "point " << i;
        }
        // The edge count doubles as the mark of a round outline. A straight-sided kind of 21 edges
        // added to the table would be taken for one and skip the closing check.
        const bool polygon = kind.outlineEdges == 21;
        // Each edge starts where the previous one ended, and the last one closes the outline
        // (the circle's polygon overshoots its start by one step).
        for (std::size_t e = 1; e < kind.outlineEdges; ++e) {
            // Edge e occupies points 2e and 2e + 1, so its start is compared with the end of the
            // edge before it: for e = 1, point 2 with point 1.
            EXPECT_NEAR(y[2 * e], y[2 * e - 1], 1e-4) << "edge " << e;
            EXPECT_NEAR(z[2 * e], z[2 * e - 1], 1e-4) << "edge " << e;
        }
        if (!polygon) {
            // Straight-sided outlines come back to the same corner value, so the comparison can be
            // exact.
            EXPECT_EQ(y.back(), y.front());
            EXPECT_EQ(z.back(), z.front());
        }
    }
}

TEST_F(ShapeSectionFlyweightTest, CircleOutlineHasTwentyOneEdgesWhateverTheDiameter)
{
    // The diameters span nearly four orders of magnitude, so the tolerances below are multiples of
    // the radius; a fixed one would be too loose for the smallest circle or too strict for the
    // largest.
    for (double diameter : {0.05, 1.0, 400.0}) {
        CircleSectionFlyweight circle("C", diameter);
        ASSERT_EQ(circle.outlineY.size(), 42u);
        const float r = static_cast<float>(diameter / 2.0);
        // The first edge starts at the angle -3.14159: (r sin, r cos) = (about 0, -r); the last
        // one ends past the start, at about 3.4524.
        EXPECT_NEAR(circle.outlineY.front(), 0.0f, 1e-5f * r);
        EXPECT_NEAR(circle.outlineZ.front(), -r, 1e-5f * r);
        // From -3.14159, 21 steps of about 0.314 end near 3.4524, and twenty of them already make
        // the full turn. With diameter 1 the last point is about y = -0.153, z = -0.476. The
        // tolerance is wider than at the start because the angle here is itself rounded.
        EXPECT_NEAR(circle.outlineY.back(), r * std::sin(3.4524f), 1e-3f * r);
        EXPECT_NEAR(circle.outlineZ.back(), r * std::cos(3.4524f), 1e-3f * r);
        for (std::size_t i = 0; i < circle.outlineY.size(); ++i)
            EXPECT_NEAR(std::hypot(circle.outlineY[i], circle.outlineZ[i]), r, 1e-5 * r);
    }
}

TEST_F(ShapeSectionFlyweightTest, RectangleOutlineRunsRoundTheBoundingBox)
{
    RectSectionFlyweight rect("R", 0.6, 0.3);
    // Read the two arrays together in pairs: the first edge goes from (0.3, 0.15) to (-0.3, 0.15),
    // the next from there to (-0.3, -0.15), and the fourth returns to (0.3, 0.15). Each corner
    // appears twice, as an end and as a start.
    EXPECT_EQ(rect.outlineY, (std::vector<float>{0.3f, -0.3f, -0.3f, -0.3f, -0.3f, 0.3f, 0.3f, 0.3f}));
    EXPECT_EQ(rect.outlineZ, (std::vector<float>{0.15f, 0.15f, 0.15f, -0.15f, -0.15f, -0.15f, -0.15f, 0.15f}));
}

TEST_F(ShapeSectionFlyweightTest, FactorsScaleOnlyTheEngineLine)
{
    RectSectionFlyweight r1("R1", 0.6, 0.3);
    // The factor is applied while writing: 0.18 * 2 gives the 0.36 in the engine line, and the
    // factor line shows the 2 itself.
    r1.propertyFactors[0] = 2.0;
    const auto lines = Lines(Written(r1));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6 0.3");
    EXPECT_EQ(lines[1], "GUI_SECTION_PROPERTY_FACTOR R1 2 1 1 1 1 1 1 1 ");
    EXPECT_EQ(lines[3],
              "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0.36 0.0054 0.00135 0.00370777 0.018 0.009 0.15 0.15 ");
    EXPECT_EQ(r1.properties[0], 0.6 * 0.3);  // the held property is not changed
}

TEST_F(ShapeSectionFlyweightTest, ShortenedFactorListStillGivesEightEngineProperties)
{
    RectSectionFlyweight r1("R1", 0.6, 0.3);
    // A missing factor counts as one in the engine line, while the factor line lists just the
    // factors that are held and so ends after the name.
    r1.propertyFactors.clear();
    const auto lines = Lines(Written(r1));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "GUI_SECTION_PROPERTY_FACTOR R1 ");
    EXPECT_EQ(lines[3],
              "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0.18 0.0054 0.00135 0.00370777 0.018 0.009 0.15 0.15 ");
}

TEST_F(ShapeSectionFlyweightTest, HingeMaterialsAndSurfaceStandInBothTheShapeAndTheEngineLine)
{
    ElasticFlyweight m1("M1", 2.0e7, 0.3);
    ElasticFlyweight m5("M5", 2.0e7, 0.3);
    SteelInteractionSurface pm("PM1", 1, 2, 3, 4, 5, 6, 7, 8, 1.5, 2.0);
    CircleSectionFlyweight circle("C1", 0.5);
    // The setter decides the slot, not the order of the calls: this one fills the first of the
    // ten, the next the eighth, then the ninth, with the surface in the tenth. Unset slots stay 0.
    circle.SetMaterialMzI(&m1);
    circle.SetMaterialVzJ(&m1);
    circle.SetMaterialPT(&m5);
    circle.SetInteractionSurface(&pm);
    const auto lines = Lines(Written(circle));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "GUI_Section CIRCLE_SECTION C1 M1 0 0 0 0 0 0 M1 M5 PM1 0.5 ");
    EXPECT_EQ(lines[3].rfind("Section  BCSection03 C1 M1 0 0 0 0 0 0 M1 M5 PM1 0.19635 ", 0), 0u) << lines[3];
    EXPECT_EQ(circle.GetAxialMaterial(), &m5);
    // M1 fills two slots, so the release has to give up both uses before the material counts as
    // unused.
    circle.ReleaseAllMaterials();
    EXPECT_FALSE(m1.IsUsedBySections());
    EXPECT_FALSE(m5.IsUsedBySections());
}

TEST_F(ShapeSectionFlyweightTest, AxialMaterialOfTheIShapeIsItsAxialHingeAlone)
{
    ElasticFlyweight base("B", 2.0e7, 0.3);
    IShapeSectionFlyweight ishape("I1", 10, 6, 0.5, 0.3, 5, 0.4);
    RectSectionFlyweight rect("R1", 0.6, 0.3);
    ishape.SetMaterial(&base);
    rect.SetMaterial(&base);
    EXPECT_EQ(ishape.GetAxialMaterial(), nullptr);
    EXPECT_EQ(rect.GetAxialMaterial(), &base);
    ishape.ReleaseMaterial();
    rect.ReleaseMaterial();
}

TEST_F(ShapeSectionFlyweightTest, ComputePropertiesRestoresOverwrittenValues)
{
    BoxSectionFlyweight box("B1", 10, 6, 0.5, 0.3);
    const std::vector<double> computed = box.properties;
    box.properties.assign(8, 99.0);
    box.ComputeProperties();
    EXPECT_EQ(box.properties, computed);
}

TEST_F(ShapeSectionFlyweightTest, DoubleChannelWritesAShapeLineAndABCSectionLineOnly)
{
    // This kind has no outline and a black display colour. It also has two slots in place of ten,
    // the first of them for the base material.
    DbChannelSectionFlyweight d1("D1", 10, 4, 0.5, 0.3, 1);
    EXPECT_TRUE(d1.outlineY.empty());
    EXPECT_TRUE(d1.outlineZ.empty());
    EXPECT_EQ(d1.displayColor, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    // The engine line begins differently from the other kinds' (one blank, then BCSection and
    // two), and no factor or colour line stands between the two.
    EXPECT_EQ(Written(d1), "GUI_Section DbChannelSection D1 0 0 10 4 0.5 0.3 1\n"
                           "Section BCSection  D1 0 0 9.4 104.2 7.65533 0.365152 20.84 3.82767 6 3 \n");

    ElasticFlyweight steel("ST", 2.04e7, 0.3);
    d1.SetMaterial(&steel);
    d1.propertyFactors[0] = 3.0;  // not applied by this kind
    EXPECT_EQ(Written(d1), "GUI_Section DbChannelSection D1 ST 0 10 4 0.5 0.3 1\n"
                           "Section BCSection  D1 ST 0 9.4 104.2 7.65533 0.365152 20.84 3.82767 6 3 \n");
    EXPECT_EQ(d1.GetAxialMaterial(), &steel);
    d1.ReleaseMaterial();
}

TEST_F(ShapeSectionFlyweightTest, StoreWritesEachShapeFollowedByAnEmptyLine)
{
    auto* store = SectionFlyweightFactory::Instance();
    // The section is handed over as a raw pointer and nothing in the test deletes it; TearDown
    // clears the store.
    ASSERT_TRUE(store->Add(new CircleSectionFlyweight("C1", 0.5)));
    std::ostringstream out;
    store->Write(out);
    const std::string text = out.str();
    // The store writes a blank line and a heading before the first section, so the expected text
    // starts with a line end.
    EXPECT_EQ(text.rfind("\n% SECTION DATA %\nGUI_Section CIRCLE_SECTION C1 ", 0), 0u) << text;
    EXPECT_TRUE(EndsWith(text, " \n\n")) << text;
}

}  // namespace

// Changing a section takes three calls: SetDimensions first, then BuildOutline and
// ComputeProperties, which work from the new dimensions. The result is compared with a section
// constructed with those dimensions.
TEST_F(ShapeSectionFlyweightTest, NewDimensionsInPlaceGiveTheSameRecordAsAFreshOne)
{
    RectSectionFlyweight edited("R", 0.2, 0.1);
    edited.propertyFactors[ShapeSectionProperties::Iz] = 0.5;
    edited.SetDimensions({0.5, 0.3});
    edited.BuildOutline();
    edited.ComputeProperties();
    const RectSectionFlyweight fresh("R", 0.5, 0.3);
    EXPECT_EQ(edited.GetDimensions(), fresh.GetDimensions());
    EXPECT_EQ(edited.properties, fresh.properties);
    EXPECT_EQ(edited.outlineY, fresh.outlineY);
    EXPECT_EQ(edited.outlineZ, fresh.outlineZ);
    EXPECT_DOUBLE_EQ(edited.properties[ShapeSectionProperties::A], 0.15);
    EXPECT_EQ(edited.propertyFactors[ShapeSectionProperties::Iz], 0.5);  // factors are the user's

    // Another count is refused and changes nothing.
    EXPECT_THROW(edited.SetDimensions({1.0}), std::invalid_argument);
    // The list of one value threw before touching the stored pair, so the section remains usable
    // after the exception.
    EXPECT_EQ(edited.GetDimensions(), (std::vector<double>{0.5, 0.3}));
}

namespace {

// The engine line a save writes for the section, or an empty text when it writes none.
std::string EngineLine(const SectionFlyweight& section)
{
    // The prefix has two blanks and the 03, so the double channel's "Section BCSection" line is
    // not taken for an engine line here.
    for (const std::string& line : Lines(Written(section)))
        if (line.rfind("Section  BCSection03 ", 0) == 0) return line;
    return {};
}

}  // namespace

// Dimensions that give no properties leave the section without an engine line only while nothing
// else stands behind its properties: properties typed in their place (as "Modify Parameters" and
// an import give them) or an engine line's are written, and computing the dimensions again
// ("Defaults") takes the line away once more.
TEST_F(ShapeSectionFlyweightTest, AnEngineLineIsWrittenWheneverSomethingButTheDimensionsGivesTheProperties)
{
    // The last two values have seven significant digits and tell the two sources apart: typed
    // values are written to six, 0.166667, while those taken from an engine line keep 0.1666667.
    const std::vector<double> given = {0.2, 0.0041667, 0.0026667, 0.0043, 0.0166668, 0.0133335, 0.1666667, 0.1666667};
    const std::string expected = "Section  BCSection03 R0 0 0 0 0 0 0 0 0 0 0 0.2 0.0041667 0.0026667 0.0043 "
                                 "0.0166668 0.0133335 0.166667 0.166667 ";
    // The give step runs on a new section whose dimensions give no properties, and line is what
    // must be written afterwards.
    struct Case {
        const char* name;
        std::function<void(RectSectionFlyweight&)> give;
        std::string line;  // the engine line written; empty: none
    };
    const Case cases[] = {
        {"as computed", [](RectSectionFlyweight&) {}, ""},
        {"typed", [&given](RectSectionFlyweight& r) { r.properties = given; }, expected},
        {"one typed", [](RectSectionFlyweight& r) { r.properties[SectionFlyweight::A] = 0.2; },
         "Section  BCSection03 R0 0 0 0 0 0 0 0 0 0 0 0.2 0 0 0 0 0 0 0 "},
        // The engine line's own numbers, as it gave them.
        {"from an engine line", [&given](RectSectionFlyweight& r) { r.TakeEngineProperties(given); },
         "Section  BCSection03 R0 0 0 0 0 0 0 0 0 0 0 0.2 0.0041667 0.0026667 0.0043 0.0166668 0.0133335 0.1666667 "
         "0.1666667 "},
        {"typed, then computed again",
         [&given](RectSectionFlyweight& r) {
             r.properties = given;
             // Computing again discards the typed values, and since the dimensions still give
             // nothing the engine line goes too.
             r.ComputeProperties();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A width of zero is what makes the properties impossible to compute. The section is built
        // anew for each case so that values given in one do not reach the next.
        RectSectionFlyweight r0("R0", 0.5, 0.0);
        EXPECT_FALSE(r0.Computable());
        EXPECT_EQ(r0.ComputationFault(), "its properties cannot be computed from its dimensions");
        c.give(r0);
        EXPECT_EQ(EngineLine(r0), c.line);
    }
}

// Dimensions within the model's numbers may give properties beyond them (a 1e12 square has an
// area of 1e24 and second moments of 8.3e46): no model file could hold those, so the section
// counts as one that cannot be computed and never writes them. Nor is an engine line written
// whose property times its factor lies beyond them.
TEST_F(ShapeSectionFlyweightTest, PropertiesBeyondTheModelsNumbersAreNeverWritten)
{
    RectSectionFlyweight huge("R1", 1e12, 1e12);
    EXPECT_FALSE(huge.Computable());
    EXPECT_EQ(huge.ComputationFault(), "the properties of its dimensions are beyond the range of the model's numbers");
    // Even for a section that cannot be computed the held properties must fit a float, whose
    // largest value is the bound here. None may be infinite or NaN, since either would fail this
    // comparison.
    for (double value : huge.properties) EXPECT_LE(std::fabs(value), 3.4028235e38);
    // The shape, factor and colour lines are still written, so the dimensions survive a save; just
    // the engine line is left out.
    EXPECT_EQ(Written(huge), "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 1e+12 1e+12\n"
                             "GUI_SECTION_PROPERTY_FACTOR R1 1 1 1 1 1 1 1 1 \n"
                             "GUI_SECTION_DISPLAY_COLOR R1 0  1  1  \n");

    RectSectionFlyweight r1("R1", 60, 30);
    EXPECT_TRUE(r1.Computable());
    EXPECT_EQ(r1.ComputationFault(), "");
    EXPECT_TRUE(r1.EngineLineHoldable());
    // 30 * 60^3 / 12 = 540000, an exact number that makes the products below easy to follow.
    EXPECT_EQ(r1.properties[SectionFlyweight::Iz], 540000.0);
    // 540000 * 1e32 = 5.4e37 is still below the float limit of about 3.4e38, so the line is
    // written.
    r1.propertyFactors[SectionFlyweight::Iz] = 1e32;
    EXPECT_TRUE(r1.EngineLineHoldable());
    EXPECT_NE(EngineLine(r1).find(" 5.4e+37 "), std::string::npos) << EngineLine(r1);
    // The factor 1e38 fits on its own, but the product 5.4e43 does not. It is the product that
    // decides, and the factor line still shows the 1e+38.
    r1.propertyFactors[SectionFlyweight::Iz] = 1e38;
    EXPECT_FALSE(r1.EngineLineHoldable());
    EXPECT_EQ(Written(r1), "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 60 30\n"
                           "GUI_SECTION_PROPERTY_FACTOR R1 1 1e+38 1 1 1 1 1 1 \n"
                           "GUI_SECTION_DISPLAY_COLOR R1 0  1  1  \n");
}
