#include "dialogs/DefinitionRules.h"

#include "base/units/KNUnit.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/lbUnit.h"
#include "base/units/mUnit.h"
#include "base/units/mmUnit.h"
#include "dialogs/TBaseDefinitionForm.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class DefinitionRulesTest : public ::testing::Test {
protected:
    void SetUp() override { UnitControlCenter::Instance()->Reset(); }
    void TearDown() override { UnitControlCenter::Instance()->Reset(); }

    RecordingUi ui;
};

// Text typed into a tag field all at once.
std::string Typed(const QString& text, bool combo)
{
    if (combo) {
        QComboBox field;
        field.setEditable(true);
        DefinitionRules::FilterBlanks(&field);
        field.setEditText(text);
        return field.currentText().toStdString();
    }
    QLineEdit field;
    DefinitionRules::FilterBlanks(&field);
    field.setText(text);
    return field.text().toStdString();
}

template <class Force, class Length>
std::string UnitName()
{
    UnitControlCenter::Instance()->SetForceUnit(std::make_unique<Force>());
    UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<Length>());
    TBaseDefinitionForm form;
    QLabel label("as before");
    form.ShowUnitName(&label);
    EXPECT_TRUE(form.CurrentForceUnit && form.CurrentLengthUnit);
    return label.text().toStdString();
}

std::string Copy(const std::string& tag, std::set<std::string> taken)
{
    return DefinitionRules::CopyTag(tag, [&taken](const std::string& t) { return taken.count(t) == 0; });
}

std::string Shown(float value) { return DefinitionRules::Numbers().FormatNumber(value); }

// The rules every definition dialog shares, each case with the text it leaves and the messages it
// shows, in order.
TEST_F(DefinitionRulesTest, TagFieldsUnitPairsCopyTagsAndNumbers)
{
    const std::string blank = "Incorrect Format";
    struct Case {
        const char* what;
        std::function<std::string()> run;
        std::string text;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"blanks between letters", [] { return Typed("a b c", false); }, "abc", {blank, blank}},
        {"three blanks alone", [] { return Typed("   ", true); }, "", {blank, blank, blank}},
        // A tab pasted in, a comma and a line break part a name in a model file's line as a blank does.
        {"a tab, a comma and a line break", [] { return Typed("a\tb,c\nd", true); }, "abcd", {blank, blank, blank}},
        {"kN and m", [] { return UnitName<KNUnit, mUnit>(); }, "kN-m", {}},
        {"lb and mm", [] { return UnitName<lbUnit, mmUnit>(); }, "as before", {"No this Unit type"}},
        {"copy of a new tag", [] { return Copy("M1", {"M1"}); }, "M1_1", {}},
        {"first two copies taken",
         [] {
             return Copy("M1", {"M1", "M1_1", "M1_2"});
         },
         "M1_3",
         {}},
        {"only the second taken",
         [] {
             return Copy("M1", {"M1", "M1_2"});
         },
         "M1_1",
         {}},
        {"after nine copies",
         [] {
             return Copy("M1", {"M1_1", "M1_2", "M1_3", "M1_4", "M1_5", "M1_6", "M1_7", "M1_8", "M1_9"});
         },
         "M1_10",
         {}},
        {"zero", [] { return Shown(0.0F); }, "0.", {}},
        {"small", [] { return Shown(0.005F); }, "5.000E-03", {}},
        {"large", [] { return Shown(2.1e11F); }, "2.100E+11", {}},
        {"negative", [] { return Shown(-0.3F); }, "-0.3", {}},
        {"single precision", [] { return Shown(16384.3F); }, "16384.301", {}},
        {"whole", [] { return Shown(12345.0F); }, "12345.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        EXPECT_EQ(c.run(), c.text);
        EXPECT_EQ(ui.messages, c.messages);
    }
}

// A number shown from a store reads back as the stored value while its text is unchanged, not as
// its rounded display; a changed text is read as typed, and one that is no number names the field.
TEST_F(DefinitionRulesTest, ShownNumbersReadBackAsStoredUntilTheTextChanges)
{
    QLineEdit edit;
    const double stored = 16384.3;
    DefinitionRules::ShowNumber(&edit, stored, DefinitionRules::Numbers());
    EXPECT_EQ(edit.text(), "16384.301");
    EXPECT_EQ(DefinitionRules::ShownNumber(&edit, "E"), stored);

    edit.setText("16384.3012");
    EXPECT_EQ(DefinitionRules::ShownNumber(&edit, "E"), 16384.3012);
    edit.setText("16384.301");  // typed back as it was shown: the stored value again
    EXPECT_EQ(DefinitionRules::ShownNumber(&edit, "E"), stored);

    edit.setText("abc");
    try {
        DefinitionRules::ShownNumber(&edit, "Elastic Modulus");
        ADD_FAILURE() << "no error for a text that is no number";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Elastic Modulus"), std::string::npos) << error.what();
    }

    // A plain edit, never shown from a store, reads its text.
    QLineEdit typed("2.5");
    EXPECT_EQ(DefinitionRules::ShownNumber(&typed, "E"), 2.5);
}

}  // namespace
