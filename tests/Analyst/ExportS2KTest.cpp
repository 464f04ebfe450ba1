// The export of a model read from its input file to the s2k text format: the file's exact lines,
// the Z-up axes that the project's own s2k reader turns back into the model (file (X, Y, Z) to
// model (X, Z, -Y)), and a file that cannot be created.

#include "Analyst/SpaceAnalyst.h"
#include "Inputer/FullFreeFormat.h"
#include "Model/SpaceModel.h"
#include "ModelBuilder/SpaceModelBuilder.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A model read by the engine's input reader from "<folder>/MODEL.ipt", with an analyst that has
// numbered its equations, and the working directory moved into the folder while it exists.
class ExportedModel {
public:
    explicit ExportedModel(const std::string& input)
        : folder(MakeTemporaryFolder()), path((folder / "MODEL").string()), previous(std::filesystem::current_path())
    {
        WriteFileText(folder / "MODEL.ipt", input);
        Console::SetStreams(&out, &err);
        recorder = std::make_unique<Recorder>(path);
        inputer = std::make_unique<FullFreeFormat>(path, *recorder);
        model = std::make_unique<SpaceModel>(*recorder);
        builder = std::make_unique<SpaceModelBuilder>(path, *inputer, *recorder);
        builder->BuildModel(*model);
        analyst = std::make_unique<SpaceAnalyst>(*model, *builder, *recorder, SpaceAnalyst::EquationsOnly{});
        std::filesystem::current_path(folder);
    }
    ~ExportedModel()
    {
        std::filesystem::current_path(previous);
        analyst.reset();
        builder.reset();
        model.reset();
        inputer.reset();
        recorder.reset();
        Console::SetStreams(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string Exported() const { return ReadFileText(folder / "KORVALtoS2K.S2K"); }
    std::string Echo() const
    {
        std::fflush(recorder->echoFile);
        return ReadFileText(folder / "MODEL.Echo");
    }

    std::filesystem::path folder;
    std::string path;
    std::filesystem::path previous;
    std::ostringstream out, err;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<FullFreeFormat> inputer;
    std::unique_ptr<SpaceModel> model;
    std::unique_ptr<SpaceModelBuilder> builder;
    std::unique_ptr<SpaceAnalyst> analyst;
};

const std::string kHead = "KORVAL\nExport\nkN\nm\n";
const std::string kFrameData = "Material Elastic STEEL 2.0e8 0.3\n"
                               "Section BCSection S STEEL 0 0.01 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\n";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (at < text.size()) lines.push_back(text.substr(at));
    return lines;
}

}  // namespace

// Three nodes (0, 0, 0), (0, 3, 0), (5, 3, 0) and two beam-columns: the whole file, line by line.
TEST(ExportS2K, TwoBeamColumnsWriteTheWholeFileLineByLine)
{
    ExportedModel m(kHead + "Node N1 0 0 0\nNode N2 0 3 0\nNode N3 5 3 0\n" + kFrameData +
                    "Element BeamColumn E1 N1 N2 S\nElement BeamColumn E2 N2 N3 S\nAnalysis Gravity\nSTOP\n");
    ASSERT_TRUE(m.analyst->ExportS2K());
    const std::vector<std::string> expected = {
        "",
        "",
        ";",
        "",
        "SYSTEM",
        "DOF=UX,UY,UZ,RX,RY,RZ Length=m Force=kN PAGE=SECTIONS",
        "",
        "JOINT",
        " 1 X=0.00000       Y=0.00000       Z=0.00000      ",
        " 2 X=0.00000       Y=0.00000       Z=3.00000      ",
        " 3 X=5.00000       Y=0.00000       Z=3.00000      ",
        "",
        "PATTERN",
        " NAME=DEFAULT",
        "",
        "MATERIAL",
        "NAME=STEEL  IDES=S  M=7.827099E-12  W=7.681955E-08",
        "T=0  E=199.948  U=.3  A=.0000117  FY=.2482113",
        "",
        "FRAME SECTION",
        "NAME=FSEC1 MAT=STEEL SH=R T=400,200 A=80000 J=7.324167E+08 I=1.066667E+09,2.666667E+08 "
        "AS=66666.66,66666.66",
        "",
        "FRAME",
        " 1 J=1,2 SEC=FSEC1  NSEG=4  ANG=0",
        " 2 J=2,3 SEC=FSEC1  NSEG=4  ANG=0",
        "",
        "LOAD",
        "NAME=LOAD1  SW=1  CSYS=0",
        "",
        "OUTPUT",
        "; No Output Requested",
        "",
        "END",
    };
    const std::string text = m.Exported();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    ASSERT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), expected.size()) << text;
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;
}

// Nodes off the X-Y plane: file Y is minus the model's z and file Z the model's y, so the
// project's own reader (file (X, Y, Z) to model (X, Z, -Y)) gets every node back where it was,
// not mirrored; a z that rounds to zero is written without a sign. Elements of every kind are
// frames between their first two nodes, numbered in model order, whatever the names' case.
TEST(ExportS2K, NodesOffThePlaneComeBackThroughTheReadersAxesAndEveryElementIsAFrame)
{
    struct Point {
        const char* name;
        double x, y, z;
    };
    const Point points[] = {
        {"a", 0, 0, 0},       {"b", 4, 0, 0},       {"c", 4, 3, 0},    {"d", 0, 3, 0},
        {"e", 1.5, -2.25, 4}, {"f", -3, 2, -6.125}, {"g", 2, 1, 1e-7},
    };
    std::string input = kHead;
    for (const Point& p : points) {
        char line[120];
        std::snprintf(line, sizeof line, "Node %s %.17g %.17g %.17g\n", p.name, p.x, p.y, p.z);
        input += line;
    }
    input += kFrameData + "Element Truss T1 E F STEEL 0.01\nElement Panel P1 A B C D STEEL 0.01\n"
                          "Element BeamColumn B1 G e S\nAnalysis Gravity\nSTOP\n";
    ExportedModel m(input);
    ASSERT_TRUE(m.analyst->ExportS2K());
    const std::vector<std::string> lines = Lines(m.Exported());
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != "JOINT") ++at;
    ASSERT_LT(at + 7, lines.size());
    int n = 0;
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        const std::string& line = lines[at + 1 + static_cast<std::size_t>(n)];
        int number = 0;
        double X = 0, Y = 0, Z = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), " %d X=%lf Y=%lf Z=%lf", &number, &X, &Y, &Z), 4) << line;
        EXPECT_EQ(number, ++n);
        // The reader's axes: model (X, Z, -Y).
        EXPECT_NEAR(X, p.x, 5e-6);
        EXPECT_NEAR(Z, p.y, 5e-6);
        EXPECT_NEAR(-Y, p.z, 5e-6);
        EXPECT_EQ(line.find("-0.00000"), std::string::npos) << line;
    }
    EXPECT_EQ(lines[at + 5], " 5 X=1.50000       Y=-4.00000      Z=-2.25000     ");
    EXPECT_EQ(lines[at + 7], " 7 X=2.00000       Y=0.00000       Z=1.00000      ");

    while (at < lines.size() && lines[at] != "FRAME") ++at;
    ASSERT_LT(at + 3, lines.size());
    EXPECT_EQ(lines[at + 1], " 1 J=5,6 SEC=FSEC1  NSEG=4  ANG=0");
    EXPECT_EQ(lines[at + 2], " 2 J=1,2 SEC=FSEC1  NSEG=4  ANG=0");
    EXPECT_EQ(lines[at + 3], " 3 J=7,5 SEC=FSEC1  NSEG=4  ANG=0");
    EXPECT_EQ(lines[at + 4], "");
}

// Where the file cannot be created (a folder of that name stands in the way) the export reports
// it through the recorder, naming the file, and the caller goes on.
TEST(ExportS2K, AFileThatCannotBeCreatedIsReportedByName)
{
    ExportedModel m(kHead + "Node N1 0 0 0\nNode N2 0 3 0\n" + kFrameData +
                    "Element BeamColumn E1 N1 N2 S\nAnalysis Gravity\nSTOP\n");
    std::filesystem::create_directory(m.folder / "KORVALtoS2K.S2K");
    EXPECT_FALSE(m.analyst->ExportS2K());
    EXPECT_NE(m.err.str().find("KORVALtoS2K.S2K cannot be created!"), std::string::npos) << m.err.str();
    EXPECT_NE(m.Echo().find((m.folder / "KORVALtoS2K.S2K").string()), std::string::npos) << m.Echo();
    // The model is untouched and a later export, once the way is clear, writes the file.
    std::filesystem::remove(m.folder / "KORVALtoS2K.S2K");
    EXPECT_TRUE(m.analyst->ExportS2K());
    EXPECT_NE(m.Exported().find(" 2 X=0.00000       Y=0.00000       Z=3.00000      \n"), std::string::npos);
}
