/*
 * Edits five geometric tolerances as multiples of the grid's scale and writes them back to the
 * stores as model lengths. The constructor builds the rows and FormCreate fills them, keeping each
 * multiple beside the text that showed it. On OK those pairs tell an untouched edit from a typed
 * one. The labels, default texts, edits and kept values share one row order, so a change to it
 * must be made in each of them.
 */
#include "dialogs/TSetToleranceForm.h"

#include "base/FieldNumber.h"
#include "base/PictureFormat.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr const char* kLabels[5] = {"Column & Beam Error", "Layer Error", "Duplicate Error", "Snap Error",
                                    "Point Error"};
// The texts of the form before it is filled.
constexpr const char* kDefaults[5] = {"2", "1", "2", "2", "2"};

}  // namespace

// The members bear the names of their classes, so the classes are reached through the leading
// "::".
TSetToleranceForm::TSetToleranceForm(DialogContext& context)
    : GridDB(::GridDB::Instance()), ElementDB(::ElementDB::Instance()), NodeDB(::NodeDB::Instance()),
      ConstraintDB(::ConstraintDB::Instance()), Context(&context)
{
    DefinitionRules::SetUpWindow(this, "SetToleranceForm", true);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Tolerance");
    // Labels without buddies, so that the "&" of the first one shows as it is.
    auto* rows = new QGridLayout(group);
    // Pointers to the members let one loop set both the named edit and its entry in edits_.
    QLineEdit** members[5] = {&LabeledEdit1, &LabeledEdit2, &LabeledEdit3, &LabeledEdit4, &LabeledEdit5};
    for (int i = 0; i < 5; ++i) {
        *members[i] = edits_[i] = new QLineEdit(kDefaults[i]);
        rows->addWidget(new QLabel(kLabels[i]), i, 0);
        rows->addWidget(edits_[i], i, 1);
    }
    layout->addWidget(group);
    Label1 = new QLabel;
    layout->addWidget(Label1);
    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    // Needs the edits and Label1 to exist, since it writes into them.
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
}

void TSetToleranceForm::FormCreate()
{
    const double s = GridDB->scale;
    // Rows 0 and 1 each stand for several tolerances; the one read here speaks for its row.
    const float stored[5] = {ElementDB->levelTolerance, ElementDB->axisTolerance, NodeDB->duplicateTolerance,
                             GridDB->snapTolerance, NodeDB->pointTolerance};
    for (int i = 0; i < 5; ++i) {
        // A stored 5 at scale 2.5 shows as 2.00000.
        shownValues_[i] = stored[i] / s;
        shownTexts_[i] = QString::fromStdString(FormatPicture(shownValues_[i], "0.00000"));
        edits_[i]->setText(shownTexts_[i]);
    }
    Label1->setText("Scale Factor = " + QString::number(s, 'g', 15));
}

void TSetToleranceForm::BitBtn1Click()
{
    // Every edit is read before any tolerance changes.
    std::array<float, 5> values{};
    const double s = GridDB->scale;
    for (int i = 0; i < 5; ++i) {
        const QString text = edits_[i]->text();
        std::optional<double> multiple;
        // An unchanged text gives back the unrounded multiple: 1 at scale 3 shows as 0.33333,
        // which read as text would store 0.99999.
        if (text == shownTexts_[i])
            multiple = shownValues_[i];
        else
            multiple = FieldNumber::TryReal(text.toStdString());
        if (!multiple) {
            PlatformUi::Current().ShowMessage("Error!");
            edits_[i]->setFocus();
            return;
        }
        values[i] = static_cast<float>(*multiple * s);
    }
    // From here on nothing can be refused, so the stores change together or not at all.
    ElementDB->levelTolerance = ElementDB->plumbTolerance = values[0];
    NodeDB->planeTolerance = ElementDB->axisTolerance = ConstraintDB->levelTolerance = values[1];
    NodeDB->duplicateTolerance = values[2];
    GridDB->snapTolerance = values[3];
    NodeDB->pointTolerance = values[4];
    close();
}

void TSetToleranceForm::BitBtn2Click() { close(); }
