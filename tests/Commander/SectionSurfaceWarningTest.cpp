// An interaction surface's points are ratios (M/Mp, P/Py). A section whose hinges follow a surface
// with a point no section has (an axial ratio above 1, a moment ratio above 10: a surface typed as
// moments and forces) is warned of, naming the surface, the section and the point; the run goes
// on. Ordinary surfaces, those of the tests and of the program's own defaults among them, say
// nothing.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using static_results::InputFile;

namespace {

// A cantilever on the section line given, under a tip load. The section line is input line 12.
std::string Cantilever(const std::string& surface, const std::string& section)
{
    return InputFile({"Node BASE 0 0 0", "Node TIP 0 3 0", "DOF BASE -1 -1 -1 -1 -1 -1", "DOF TIP 0 -1 -1 -1 -1 0",
                      "Material Bilinear STEEL 2.0e8 0.02 2.5e5 -2.5e5 0.3", "Material Elastic E 2.0e8 0.3", surface,
                      section, "Element BeamColumn C BASE TIP COL", "LoadPattern NodalLoad P TIP 10",
                      "Analysis Gravity P 1.0"});
}

const char* const kOnBilinear = "Section BCSection col STEEL PM 0.01 1e-4 1e-4 1e-5 1e-3 1e-3 0 0";

// What the error stream holds for the warning on input line 12.
std::string Warned(const std::string& section, const std::string& point)
{
    return "\n\nInput line 12: " + section + "\n Warning: InteractionSurface PM of Section COL has the point " + point +
           ", which no section reaches!\n"
           "          A point is a pair of ratios (M/Mp, P/Py): M/Mp at most 10, P/Py at most 1.\n\n";
}

TEST(SectionSurfaceWarning, APointBeyondEverySectionIsWarnedOfNamingSurfaceSectionAndPoint)
{
    const struct {
        const char* what;
        const char* surface;
        const char* point;  // as the warning names it; empty: no warning
    } cases[] = {
        // Moments and forces instead of ratios: 200 kN m and 2000 kN.
        {"a steel surface in kN m and kN", "InteractionSurface Steel PM 200 2000 200 2000", "A (200, 2000)"},
        {"an RC surface's second pair in kN m and kN", "InteractionSurface RC PM 0.8 0.3 0.8 0.3 350 1500 350 1500",
         "C (350, 1500)"},
        {"a steel surface's second pair", "InteractionSurface Steel PM 1 0.15 1 0.15 250 900", "E (250, 900)"},
        {"the last point alone", "InteractionSurface Steel PM 1 0.15 1 0.15 1 0.4 -1 40 2 2", "F (1, 40)"},
        {"a negative moment ratio beyond 10", "InteractionSurface Steel PM 1 0.15 -12 0.15", "B (12, 0.15)"},
        {"just beyond the moment bound", "InteractionSurface Steel PM 10.01 0.5 1 0.5", "A (10.01, 0.5)"},
        {"just beyond the axial bound", "InteractionSurface RC PM 1 1.001 1 0.5", "A (1, 1.001)"},
        {"a negative axial ratio beyond 1", "InteractionSurface RC PM 1 0.5 1 -1.5", "B (1, 1.5)"},
        // Ratios: the surfaces of the tests and the program's defaults, and the bounds themselves.
        {"a steel surface of the tests", "InteractionSurface Steel PM 1 0.15 1 0.15", ""},
        {"an RC surface of the tests", "InteractionSurface RC PM 0.8 0.3 0.8 -0.2", ""},
        {"a steel surface near the axial capacity", "InteractionSurface Steel PM 1 0.9 1 0.9", ""},
        {"an RC surface of twelve tokens", "InteractionSurface RC PM 1 0.5 0.8 0.3 1 0.5 0.8 0.3 2", ""},
        {"the imported models' steel surface", "InteractionSurface Steel PM 1.0 0.15 -1.0 0.15 1.0 0.4 -1.0 0.4 2 2",
         ""},
        {"an RC balance point above the moment without axial force", "InteractionSurface RC PM 2.5 0.35 2.5 0.35", ""},
        {"the bounds", "InteractionSurface Steel PM 10 1 -10 1 10 0.999 10 1", ""},
        {"zeros", "InteractionSurface Steel PM 0 0 0 0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun run = EngineRun::Run(Cantilever(c.surface, kOnBilinear));
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, *c.point == '\0' ? "" : Warned(kOnBilinear, c.point));
        EXPECT_TRUE(run.HasResult(".BRINEL"));
    }
}

// The hinges of a BCSection on Bilinear follow its surface, and that section warns; the spring
// sections only echo a surface and say nothing, and neither does a surface no section takes.
TEST(SectionSurfaceWarning, OnlyASectionWhoseHingesFollowTheSurfaceWarns)
{
    const std::string surface = "InteractionSurface Steel PM 200 2000 200 2000";
    const struct {
        std::string section;
        bool warns;
    } cases[] = {
        {kOnBilinear, true},
        {"Section BCSection COL STEEL pm 0.01 1e-4 1e-4 1e-5 1e-3 1e-3 0 0", true},
        {"Section BCSection COL E PM 0.01 1e-4 1e-4 1e-5 1e-3 1e-3 0 0", false},
        {"Section BCSection02 COL E E E E E PM 0.01 1e-4 1e-4 1e-5 1e-3 1e-3 0 0", false},
        {"Section BCSection03 COL E E E E E E E E E PM 0.01 1e-4 1e-4 1e-5 1e-3 1e-3 0 0", false},
        {"Section BCSection COL STEEL 0 0.01 1e-4 1e-4 1e-5 1e-3 1e-3 0 0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        const EngineRun run = EngineRun::Run(Cantilever(surface, c.section));
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, c.warns ? Warned(c.section, "A (200, 2000)") : "");
        // In the echo too, where every message goes.
        EXPECT_EQ(run.ReadText(".Echo").find(" Warning: InteractionSurface PM of Section COL has the point A (200, "
                                             "2000), which no section reaches!\n") != std::string::npos,
                  c.warns);
    }
}

}  // namespace
