// "ModifyStiffnessForm": the six end-stiffness factors of the selected line elements.
#include "dialogs/TModifyStiffnessForm.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Factors = std::array<double, 6>;
using Texts = std::array<std::string, 6>;

// Two beam-columns that share node N2: a column 3 high and a beam 6 long. The tests look at the
// factors left in the elements, at context.calls for requests to the main window and at ui for
// messages.
class ModifyStiffnessFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        Node* a = MakeNode("N1", 0, 0, 0);
        Node* b = MakeNode("N2", 0, 3, 0);
        Node* c = MakeNode("N3", 6, 3, 0);
        column = Line(kBeamColumn, "C1", a, b);
        beam = Line(kBeamColumn, "B1", b, c);
    }
    // As the main window opens it.
    QPointer<TModifyStiffnessForm> Open(const std::vector<LineElement*>& lines)
    {
        // Handed out as a QPointer because the dialog frees itself after closing; isNull shows
        // this once FreeClosedWindows has run.
        auto* dialog = new TModifyStiffnessForm(context);
        dialog->SetLineElements(lines);
        dialog->show();
        return dialog;
    }
    // The six edits in the order of stiffnessCoefficients; the tests below find KZii at index 0
    // and KYij at index 5.
    static Texts Shown(const TModifyStiffnessForm& dialog)
    {
        Texts texts;
        for (int k = 0; k < 6; ++k) texts[k] = dialog.Edits[k]->text().toStdString();
        return texts;
    }

    LineElement *column = nullptr, *beam = nullptr;
};

TEST_F(ModifyStiffnessFormTest, OneElementShowsItsFactorsByTheNumberDisplay)
{
    // The second row covers the display's forms: 1.23456 is rounded to "1.235", 1e-5 and 2e10 turn
    // to exponents, and -4 keeps a trailing point.
    const std::vector<std::pair<Factors, Texts>> cases{
        {{0, 3, 0, 4, 4, 2}, {"0.", "3.", "0.", "4.", "4.", "2."}},
        {{1e-5F, 2.5F, 1.23456F, -4, 2e10F, 0.01F}, {"1.000E-05", "2.5", "1.235", "-4.", "2.000E+10", "0.01"}},
    };
    for (const auto& [factors, texts] : cases) {
        beam->stiffnessCoefficients = factors;
        QPointer<TModifyStiffnessForm> dialog = Open({beam});
        EXPECT_EQ(dialog->windowTitle(), "ModifyStiffnessForm");
        EXPECT_EQ(Shown(*dialog), texts);
        // OK on what is shown leaves every factor bit for bit as it was.
        dialog->BitBtn1->click();
        // Comparing bytes also tells -0.0 from 0.0, which == does not. For the factor shown as
        // "1.235" it proves that OK did not store the rounded text.
        EXPECT_EQ(std::memcmp(beam->stiffnessCoefficients.data(), factors.data(), sizeof factors), 0);
        FreeClosedWindows();
        EXPECT_TRUE(dialog.isNull());
    }
    // OK asks the main window for nothing: the selection stays and nothing is repainted.
    EXPECT_TRUE(context.calls.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ModifyStiffnessFormTest, FastSetButtonsWriteTheirTextsAndOkGivesEveryElementTheEdits)
{
    // Unlike the values the dialog is about to show, so the check below proves that the beam's own
    // are not read.
    beam->stiffnessCoefficients = {0, 3, 0, 0, 3, 0};
    QPointer<TModifyStiffnessForm> dialog = Open({column, beam});
    // Two elements: the beam-column values, whatever the elements hold.
    EXPECT_EQ(Shown(*dialog), (Texts{"4", "4", "2", "4", "4", "2"}));
    // Each row gives all six texts, because a button has to overwrite whatever the button before
    // it left.
    const std::vector<std::pair<QPushButton*, Texts>> buttons{
        {dialog->Button1, {"0", "3", "0", "4", "4", "2"}}, {dialog->Button4, {"0", "3", "0", "3", "0", "0"}},
        {dialog->Button2, {"3", "0", "0", "3", "0", "0"}}, {dialog->Button3, {"3", "0", "0", "0", "3", "0"}},
        {dialog->Button5, {"4", "4", "2", "4", "4", "2"}},
    };
    for (const auto& [button, texts] : buttons) {
        button->click();
        EXPECT_EQ(Shown(*dialog), texts) << button->text().toStdString();
    }
    EXPECT_EQ(dialog->Button1->text(), "Pin at local Z-axis at End I");
    EXPECT_EQ(dialog->Button5->text(), "Default (BeamColumn)");

    // Button1 writes 0 3 0 4 4 2 and the typed -1.5 then replaces the last one; both elements must
    // receive this same set.
    dialog->Button1->click();
    dialog->Edit1_KYij->setText("-1.5");
    dialog->BitBtn1->click();
    for (const LineElement* element : {column, beam})
        EXPECT_EQ(element->stiffnessCoefficients, (Factors{0, 3, 0, 4, 4, -1.5F})) << element->name;
    EXPECT_TRUE(context.calls.empty());
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(ModifyStiffnessFormTest, AnEditHoldingNoNumberStopsOkNamingTheField)
{
    QPointer<TModifyStiffnessForm> dialog = Open({beam});
    // A good value beside the bad one: the 0 must not reach the beam, whose first factor is still
    // 4 after the refusal.
    dialog->Edit1_KZii->setText("0");
    dialog->Edit1_KYij->setText("x");
    dialog->BitBtn1->click();
    FreeClosedWindows();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(beam->stiffnessCoefficients, (Factors{4, 4, 2, 4, 4, 2}));
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].rfind("Invalid Value\n", 0), 0U) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("KYij: 'x' is not a number"), std::string::npos) << ui.messages[0];
    // The refused dialog stays usable. Correcting KYij is enough, and the 0 typed earlier into
    // KZii is stored with it.
    ui.messages.clear();
    dialog->Edit1_KYij->setText("2");
    dialog->BitBtn1->click();
    EXPECT_EQ(beam->stiffnessCoefficients, (Factors{0, 4, 2, 4, 4, 2}));
    FreeClosedWindows();
}

}  // namespace
