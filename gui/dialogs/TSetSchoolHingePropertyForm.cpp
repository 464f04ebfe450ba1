/*
 * Lets the user tick element kinds and name a force group, then turns a finished gravity run into
 * hinge settings. The opener first calls SetModelBasePath, which keeps the model path and the
 * input file's time, because OK judges the run against both. OK then works in a fixed order:
 * confirm the run, read its axial forces, hand forces and choices to SchoolHingeSetting::Run, and
 * refresh the main window if anything changed. Each step needs the result of the one before, and a
 * step that fails ends the handler with the window still open.
 */
#include "dialogs/TSetSchoolHingePropertyForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "results/GravityAxialForces.h"
#include "school/SchoolHingeSetting.h"
#include "widgets/TypedComboBox.h"
#include "widgets/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cctype>

TSetSchoolHingePropertyForm::TSetSchoolHingePropertyForm(DialogContext& context) : MainForm(&context)
{
    DefinitionRules::SetUpWindow(this, "Vosk", false);
    auto* layout = new QVBoxLayout(this);

    auto* hinges = new QGroupBox("Set Hinge Properties", this);
    auto* hingeLayout = new QGridLayout(hinges);
    ColumnCheckBox = new QCheckBox("Column", hinges);
    BeamCheckBox = new QCheckBox("Beam", hinges);
    BeamShearCheckBox = new QCheckBox("Shear Failure", hinges);
    BrickWallCheckBox = new QCheckBox("Brick Wall", hinges);
    ShearWallCheckBox = new QCheckBox("Shear Wall", hinges);
    hingeLayout->addWidget(ColumnCheckBox, 0, 0);
    hingeLayout->addWidget(BeamCheckBox, 1, 0);
    hingeLayout->addWidget(new QLabel("(", hinges), 1, 1);
    hingeLayout->addWidget(BeamShearCheckBox, 1, 2);
    hingeLayout->addWidget(new QLabel(")", hinges), 1, 3);
    hingeLayout->addWidget(BrickWallCheckBox, 2, 0);
    hingeLayout->addWidget(ShearWallCheckBox, 3, 0);
    // These defaults do not run BeamCheckBoxClick, which is tied to clicked, a signal that
    // setChecked does not emit. The state still agrees with it: Beam starts ticked and Shear
    // Failure starts enabled but unticked.
    for (QCheckBox* box : {ColumnCheckBox, BeamCheckBox, BrickWallCheckBox, ShearWallCheckBox}) box->setChecked(true);
    BeamShearCheckBox->setChecked(false);
    layout->addWidget(hinges);

    auto* capacity = new QGroupBox("Output the Lateral Capacity", this);
    auto* capacityLayout = new QFormLayout(capacity);
    ForceGroupComboBox = new QComboBox(capacity);
    MakeTypedComboBox(ForceGroupComboBox);
    // Pressing Enter on a typed name does not add it to the list, so the list keeps to the names
    // given by SetForceGroupItems.
    ForceGroupComboBox->setInsertPolicy(QComboBox::NoInsert);
    capacityLayout->addRow("Force Group", ForceGroupComboBox);
    layout->addWidget(capacity);

    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    connect(BeamCheckBox, &QCheckBox::clicked, this, [this] { BeamCheckBoxClick(); });
    connect(BeamShearCheckBox, &QCheckBox::clicked, this, [this] { BeamShearCheckBoxClick(); });
    // The layout holds the window at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TSetSchoolHingePropertyForm::SetForceGroupItems(const std::vector<std::string>& items, const std::string& text)
{
    // Keeps the box from signalling while its list is rebuilt. The text is set last because
    // clearing and refilling the box changes it; the text need not be one of the items.
    const QSignalBlocker blocker(ForceGroupComboBox);
    ForceGroupComboBox->clear();
    for (const std::string& item : items) ForceGroupComboBox->addItem(QString::fromStdString(item));
    ForceGroupComboBox->setEditText(QString::fromStdString(text));
}

void TSetSchoolHingePropertyForm::SetModelBasePath(const std::string& path)
{
    modelBasePath_ = path;
    // The time is taken once, here, and not again at OK. An input file written later therefore no
    // longer matches the run this window waits for.
    runInput_ = GravityAxialForces::InputFileTime(path);
}

// Puts the outcome in brackets, then searches the engine's output from its end for a reason.
// Without a usable line the text stops after the bracket, as in "(cancelled)".
std::string TSetSchoolHingePropertyForm::GravityRunFailedText(const EngineRunController::End& end)
{
    const std::string& engineOutput = end.output;
    std::string text = "The gravity analysis without braces failed (";
    switch (end.outcome) {
    case EngineRunController::Outcome::Finished: text += "engine status " + std::to_string(end.exitCode); break;
    case EngineRunController::Outcome::Crashed: text += "the engine stopped abnormally"; break;
    case EngineRunController::Outcome::Cancelled: text += "cancelled"; break;
    }
    text += ")";
    // The engine's reason: its last line that says more than that it stops.
    std::string reason;
    std::size_t end = engineOutput.size();
    while (end > 0 && reason.empty()) {
        // Takes the line that ends just before the current end, then moves the end back to the
        // newline in front of it. With "Singular\nExit execute!\n" the passes see an empty line,
        // then "Exit execute!", then "Singular", which becomes the reason.
        const std::size_t start = engineOutput.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        std::string line = engineOutput.substr(from, end - from);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        line = first == std::string::npos ? std::string() : line.substr(first);
        if (!line.empty() && line != "Exit execute!") reason = line;
        end = start == std::string::npos ? 0 : start;
    }
    if (!reason.empty()) text += ": " + reason;
    return text;
}

// Only the enabled state follows Beam; a tick in Shear Failure stays. BitBtn1Click passes both
// ticks on as they stand.
void TSetSchoolHingePropertyForm::BeamCheckBoxClick() { BeamShearCheckBox->setEnabled(BeamCheckBox->isChecked()); }

void TSetSchoolHingePropertyForm::BitBtn1Click()
{
    // The decision is carried out of the block so that the wait cursor object is gone before the
    // window closes.
    bool closes = false;
    {
        const WaitCursor hourglass;
        Format::StepTotals totals;
        if (!GravityAxialForces::RunFinished(modelBasePath_, runInput_, totals)) {
            // A run that has ended without its results failed: say so, with the engine's reason.
            const std::optional<EngineRunController::End> end = runEnd_ ? runEnd_() : std::nullopt;
            // Crashed or cancelled counts as failed whatever the exit code, and so does finishing
            // with a code such as 1. No known end, or a finish with code 0, gives the "not
            // finished" text instead.
            const bool failed =
                end.has_value() && (end->outcome != EngineRunController::Outcome::Finished || end->exitCode != 0);
            PlatformUi::Current().ShowMessage(failed ? GravityRunFailedText(*end)
                                                     : std::string(GravityAxialForces::NotFinishedText));
            return;
        }
        GravityAxialForces::Forces forces;
        // Needs the totals that RunFinished has just filled in, so the two calls cannot change
        // places.
        if (!GravityAxialForces::Read(modelBasePath_, MainForm->ResponseChunkSizeKB(), totals.element, forces)) return;

        SchoolHingeSetting::Choices choices;
        choices.columns = ColumnCheckBox->isChecked();
        choices.beams = BeamCheckBox->isChecked();
        choices.beamShearFailure = BeamShearCheckBox->isChecked();
        choices.brickWalls = BrickWallCheckBox->isChecked();
        choices.shearWalls = ShearWallCheckBox->isChecked();
        const SchoolHingeSetting::Outcome outcome = SchoolHingeSetting::Run(
            choices, ForceGroupComboBox->currentText().trimmed().toStdString(), forces, modelBasePath_);
        if (outcome.changed) {
            // The sections changed outside the undoable commands.
            MainForm->ClearUndoHistory();
            MainForm->EnableSaveButton();
            MainForm->RepaintViews();
        }
        // A missing force group does not undo the hinge changes: the model is already marked
        // changed and repainted, and only the closing is held back.
        closes = outcome.changed && !outcome.groupMissing;
    }
    if (closes) close();
}
