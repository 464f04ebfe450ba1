// Materials defined and edited in "Define Materials" on a model open in the window, saved by the
// window and run by the engine of this build: the engine takes what the dialog wrote.
#include "dialogs/TMaterialDefineForm.h"

#include "dialogs/support/PortalRun.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// printf-style text, as the engine's echo writes it.
template <class... Values>
std::string Echoed(const char* format, Values... values)
{
    // The text has to fit in 1024 bytes with its terminator: snprintf cuts anything longer without
    // a sign, and the search would then look only for the part that fitted.
    char text[1024];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Both widths are minimums, left-aligned: "EL" is padded to six characters and "Elastic" to
// thirteen, while a longer type such as "TensionOnlyBilinear" runs past its column uncut. The
// spacing is part of what the tests search for.
std::string Head(const char* tag, const char* type) { return Echoed("   %-6s    %-13s", tag, type); }

// Fracture and Fracture02: the four numbers, then the backbone points as typed.
std::string FractureEcho(const std::vector<double>& v)
{
    // Needs twenty numbers, since the indices are not checked. After the first four come four x,y
    // pairs for B to E, then four for B' to E': with the FR record, v[4] and v[5] give
    // B=(1.50,1.10), and v[12] and v[13] give B'=(-1.60,-1.05). The two blanks after the head are
    // left to the caller.
    return Echoed("Ei=%-9.3ffy=%-9.3fν=%-6.2fUFac=%-6.2f\n", v[0], v[1], v[2], v[3]) +
           Echoed("                            B=(%-4.2f,%-4.2f) C(%-4.2f,%-4.2f) D(%-4.2f,%-4.2f) E(%-4.2f,%-4.2f)\n",
                  v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]) +
           Echoed("                            B'=(%-4.2f,%-4.2f) C'(%-4.2f,%-4.2f) D'(%-4.2f,%-4.2f) "
                  "E'(%-4.2f,%-4.2f)\n",
                  v[12], v[13], v[14], v[15], v[16], v[17], v[18], v[19]);
}

class MaterialDefineFormRunTest : public PortalRunTest {
protected:
    // Registered in the constructor, which gtest runs before SetUp, so the dialog is already known
    // when the inherited set-up starts.
    MaterialDefineFormRunTest() { Register<TMaterialDefineForm>(); }

    // "Define Material" in the tool bar.
    TMaterialDefineForm* OpenDialog() { return OpenFromToolBar<TMaterialDefineForm>(form->SpeedButton1); }
};

// STEEL's modulus doubled in the dialog halves the sway of the example's closed form (4.0E-03 m).
TEST_F(MaterialDefineFormRunTest, DoublingSteelsModulusInTheDialogHalvesTheSway)
{
    TMaterialDefineForm* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->RadioGroup1->Button(2)->click();  // Edit/Show Material
    dialog->MaterialComboBox->setEditText("STEEL");
    // Picking the name must have loaded the stored record. The start value is pinned because the
    // halved sway below only follows if 4.0e8 is exactly twice what was there.
    ASSERT_EQ(dialog->Pages[0].Values[0]->text(), "200000000.");
    dialog->Pages[0].Values[0]->setText("4.0e8");
    dialog->BitBtn1->click();
    // The question shows that the dialog took this as a change to an existing material, not as a
    // new one.
    ASSERT_EQ(ui.questions.back().text, "Edit STEEL?");

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // The example's load-control case (WIND, 1.0, 4 steps) is kept.
    EXPECT_NE(saved.find("\nAnalysis  LoadControl  WIND  1  4\n"), std::string::npos) << saved;
    // The echo shows the modulus as the engine read it, so a wrong number in the file can be told
    // apart from a wrong response.
    const std::string echo = run.ReadText(".Echo");
    EXPECT_NE(echo.find(Head("STEEL", "Elastic") + "  Elastic Modulus = 400000000.000"), std::string::npos) << echo;
    // Linear elastic sway goes with 1/E, so 4.0e-3 m at 2.0e8 becomes 2.0e-3 m at 4.0e8. The 4 is
    // the model's node count and the final 0 picks the horizontal component.
    for (const char* node : {"2", "3"}) EXPECT_NEAR(LastNodeResponse(run, 4, NodeIndex(node), 0), 2.0e-3, 1e-9) << node;
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// One record per page, typed into the dialog: each comes back in the engine's echo with its
// numbers in their places (compression strengths shown negative).
TEST_F(MaterialDefineFormRunTest, ARecordOfEveryPageReachesTheEngineWithItsNumbersInPlace)
{
    // The numbers in v stand in the order of the page's edit fields, which is often not the order
    // of the echo; each echoed function does the reordering.
    struct Case {
        int page;
        const char* tag;
        std::vector<double> v;
        std::function<std::string(const std::vector<double>&)> echoed;
    };
    const Case cases[] = {
        {0,
         "EL",
         {2.05e8, 0.31},
         [](const auto& v) {
             return Head("EL", "Elastic") + Echoed("  Elastic Modulus = %-8.3f  ν = %-8.3f\n", v[0], v[1]);
         }},
        {1,
         "BI",
         {2.1e8, 0.02, 3.5e5, 3.4e5, 0.3},
         [](const auto& v) {
             // Strengths are typed positive and the compression one is negated here: 3.4e5 is
             // expected as fyc=-340000.00.
             return Head("BI", "Bilinear") +
                    Echoed("  Ei=%-8.3f SHR=%-5.2f fyt=%-6.2ffyc=%-6.2fν=%-6.2f\n", v[0], v[1], v[2], -v[3], v[4]);
         }},
        {2,
         "HA",
         {2.2e8, 3.3e5, 3.2e5, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 1.7, 0.29, 8},
         [](const auto& v) {
             // The echo jumps about in the field order: Hk1 and Hk2+ are v[7] and v[8] (0.15,
             // 0.16), ahead of the four Hi values v[3] to v[6]. The step count is cast because %d
             // needs an int, and v holds doubles.
             return Head("HA", "Hardening") +
                    Echoed("  Ei=%-7.3f fyt=%-5.2f fyc=%-4.2f Hk1=%-4.2f Hk2+=%-4.2f ν=%-4.2f\n", v[0], v[1], -v[2],
                           v[7], v[8], v[10]) +
                    Echoed("                            Hi1+=%-4.2f Hi2+=%-4.2f Hi1-=%-4.2f Hi2-=%-4.2f BS/YS=%-4.2f "
                           "Step=%-d\n",
                           v[3], v[4], v[5], v[6], v[9], static_cast<int>(v[11]));
         }},
        {3,
         "DE",
         {2.3e8, 3.1e5, 3.0e5, 0.02, 0.03, 0.5, 0.9, 0.6, 0.1, 0.35, 0.8, 0.4, 0.28},
         [](const auto& v) {
             // Poisson's ratio is the last field, v[12], but closes the first group of factors,
             // while BV, v[8], closes the second. Distinct values, 0.28 and 0.10, make a swap
             // show.
             return Head("DE", "Degrading") +
                    Echoed("  Ei=%-7.3f fyt=%-5.2f fyc=%-4.2f SHR+=%-4.2f SHR-=%-4.2f\n", v[0], v[1], -v[2], v[3],
                           v[4]) +
                    Echoed("                            Fstiff1=%-4.2f Fstrength1=%-4.2f Fpinch1=%-4.2f ν=%-4.2f\n",
                           v[5], v[6], v[7], v[12]) +
                    Echoed("                            Fstiff2=%-4.2f Fstrength2=%-4.2f Fpinch2=%-4.2f BV=%-4.2f\n",
                           v[9], v[10], v[11], v[8]);
         }},
        {4,
         "BE",
         {2.0e8, 0.05, 3.0e5, 0.32, 1.5e8, 0.04, 2.5e5},
         [](const auto& v) {
             return Head("BE", "Bi-Elastic") +
                    Echoed("  Ei+=%-8.3f SHR+=%-5.2f fyt=%-6.2fν=%-6.2f\n", v[0], v[1], v[2], v[3]) +
                    Echoed("                            Ei-=%-8.3f SHR-=%-5.2f fyc=%-6.2f\n", v[4], v[5], -v[6]);
         }},
        {5,
         "B2",
         {1.9e8, 0.045, 3.6e5, 3.7e5, 0.27, 0},
         [](const auto& v) {
             // The expected text stops after ν with no line end, so the sixth number, 0, is typed
             // but not compared.
             return Head("B2", "Bilinear02") +
                    Echoed("  Ei=%-8.3f SHR=%-5.2f fyt=%-6.2ffyc=%-6.2fν=%-5.2f", v[0], v[1], v[2], -v[3], v[4]);
         }},
        {6,
         "FR",
         {1.8e8, 3.8e5, 0.26, 0.75,  1.5,  1.1,   3,    1.2,   6,    0.9,
          9,     0.1,   -1.6, -1.05, -3.5, -1.25, -6.5, -0.85, -9.5, -0.15},
         [](const auto& v) { return Head("FR", "Fracture") + "  " + FractureEcho(v); }},
        {7,
         "BU",
         {2.4e8, -1.0e5, 3.9e5, 0.025, -1, -3, -0.3, 0.01, 1, 0.5, 2, 0.8, 3, 1, 0.02, -0.5, 0.45, 0.31},
         [](const auto& v) {
             // PCR is typed with its sign, -1.0e5, and is not negated again. The yield strength
             // v[2] appears only at the end of the third line, and GF (v[16]) comes before PCRF
             // (v[15]). The last number, 0.31, is not part of the comparison.
             return Head("BU", "Buckle") +
                    Echoed("  Einit=%-8.3f PCR=%-5.2f U34=%-7.3f U45=%-7.3f\n", v[0], v[1], v[4], v[5]) +
                    Echoed("                            P45=%-7.3f E5=%-7.3f U6=%-7.3f P6=%-7.3f U7=%-7.3f\n", v[6],
                           v[7], v[8], v[9], v[10]) +
                    Echoed("                            P7=%-7.3f U8=%-7.3f P8=%-7.3f E8=%-7.3f fy=%-7.3f\n", v[11],
                           v[12], v[13], v[14], v[2]) +
                    Echoed("                            SHR=%-7.3f GF=%-7.3f PCRF=%-7.3f", v[3], v[16], v[15]);
         }},
        {8,
         "F2",
         {1.7e8, 4.0e5, 0.25, 0.5,  1.6,  1.05, 3.2,  1.15, 6.4,  0.85,
          9.6,   0.12,  -1.7, -1.1, -3.6, -1.3, -6.8, -0.8, -9.8, -0.2},
         [](const auto& v) { return Head("F2", "Fracture02") + "  " + FractureEcho(v); }},
        {9,
         "TO",
         {2.06e8, 0.015, 2.45e5, 0.33},
         [](const auto& v) {
             // There is a single strength, so nothing is negated.
             return Head("TO", "TensionOnlyBilinear") +
                    Echoed("  Ei=%-8.2f SHR=%-5.2f fy=%-6.2f ν=%-6.2f\n", v[0], v[1], v[2], v[3]);
         }},
    };
    TMaterialDefineForm* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        // One index picks both the visible tab and the entry in Pages, so the two must keep the
        // same order.
        dialog->PageControl1->setCurrentIndex(c.page);
        TMaterialDefineForm::Page& page = dialog->Pages[c.page];
        // Stops the test before the loop below could index past the page's fields.
        ASSERT_EQ(page.Values.size(), c.v.size()) << c.tag;
        page.Tag->setText(c.tag);
        // Ten significant digits keep the values in plain notation: 2.05e8 is typed as 205000000.
        for (std::size_t p = 0; p < c.v.size(); ++p) page.Values[p]->setText(QString::number(c.v[p], 'g', 10));
        dialog->BitBtn1->click();
        // The box showing the new tag means the record was accepted; a refused one stops the test
        // here, at its own page.
        ASSERT_EQ(dialog->MaterialComboBox->currentText(), c.tag) << ui.messages.size();
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();

    // All ten records go through one file and one run, so they must also be readable side by side.
    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const std::string echo = run.ReadText(".Echo");
    // Each record is searched for on its own, so their order in the echo does not matter, and a
    // missing one does not hide the rest.
    for (const Case& c : cases)
        EXPECT_NE(echo.find(c.echoed(c.v)), std::string::npos) << "not echoed: \"" << c.echoed(c.v) << "\"\n" << echo;
}

}  // namespace
