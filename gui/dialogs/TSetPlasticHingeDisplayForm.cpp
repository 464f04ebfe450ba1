/*
 * Lets the user choose the step, state and mark size of the plastic hinge marks and applies them
 * to the main window and its results. Showing the window runs FormPaint, which fills the widgets
 * from the host; OK goes the other way, storing the mark size, then checking the step, then
 * preparing the deformed shape or the hinge values, and last starting an animation or drawing the
 * state. The sign of StateThreshold carries the size option between the two. The step's reader is
 * looked up among those the dialog holds and then entered in the results as the current one.
 */
#include "dialogs/TSetPlasticHingeDisplayForm.h"

#include "base/ExceptionWall.h"
#include "base/NumberDisplay.h"
#include "base/PlatformUi.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"
#include "dialogs/ResultDisplayHost.h"
#include "dialogs/StepDisplayDialogs.h"
#include "model/ElementDB.h"
#include "model/HingeMarkSize.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "results/ResultSession.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Whether marks that span this model length can be drawn: their points are single precision, and
// a mark reaches to either side of its place.
bool Drawable(double length) { return std::fabs(length) <= static_cast<double>(std::numeric_limits<float>::max()) / 2; }

// Gives the buttons ids 0, 1, 2 and so on in list order, so checkedId() is the position of the
// caption. The index methods and the state numbers stored on OK rest on this, so reordering the
// captions changes what a stored index means. The button group comes back through the reference
// and belongs to the box.
QGroupBox* RadioGroup(const QString& caption, std::initializer_list<const char*> items, QButtonGroup*& buttons,
                      QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    auto* rows = new QVBoxLayout(box);
    buttons = new QButtonGroup(box);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(item, box);
        buttons->addButton(button, id++);
        rows->addWidget(button);
    }
    return box;
}

}  // namespace

// A context that is no ResultDisplayHost leaves MainWindow null; FormPaint and BitBtn1Click then
// return at once.
TSetPlasticHingeDisplayForm::TSetPlasticHingeDisplayForm(DialogContext& context) : TSetPlasticHingeDisplayForm()
{
    MainWindow = dynamic_cast<ResultDisplayHost*>(&context);
}

TSetPlasticHingeDisplayForm::TSetPlasticHingeDisplayForm() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Show Plastic Hinges");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    TrackBar1 = new QSlider(Qt::Horizontal, this);
    // One step only until FormPaint knows the real count.
    TrackBar1->setRange(1, 1);
    RadioGroup1 = RadioGroup("State", {"Now", "Envelope (+)", "Envelope (-)", "Accumulative(+)", "Accumulative(-)"},
                             RadioGroup1Buttons, this);
    LabeledEdit2 = new QLineEdit("1", this);
    LabeledEdit3 = new QLineEdit("0.01", this);
    LabeledEdit3->setStyleSheet("color: maroon");
    PH_DisplayRadioGroup = RadioGroup("Options",
                                      {"[1] Show Plastic Hinges according to Standard Size",
                                       "[2] Show Plastic Hinges greater than Standard Size",
                                       "[3] Show Plastic Hinges in an Identical Size"},
                                      PH_DisplayRadioGroupButtons, this);
    CheckBox1 = new QCheckBox("Show Deformed Shape", this);
    CheckBox1->setStyleSheet("color: navy");
    CheckBox1->setVisible(false);
    LabeledEdit1 = new QLineEdit("20", this);
    LabeledEdit1->setStyleSheet("color: navy");
    LabeledEdit1->setVisible(false);
    CheckBox2 = new QCheckBox("Animation", this);
    LabeledEdit4 = new QLineEdit(this);
    CheckBox3 = new QCheckBox("Record", this);
    CheckBox3->setEnabled(false);
    CheckBox4 = new QCheckBox("Show Analysis Step", this);
    CheckBox4->setVisible(false);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn2 = new QPushButton("Cancel", this);
    // Ticks a button in both groups from the start, as checkedId() would be -1 with none ticked.
    SetRadioGroup1Index(0);
    SetPH_DisplayRadioGroupIndex(0);

    auto* parameters = new QGroupBox("Prarmeters", this);
    auto* parameterRows = new QVBoxLayout(parameters);
    parameterRows->addWidget(new QLabel("Step", parameters));
    parameterRows->addWidget(LabeledEdit2);
    parameterRows->addWidget(new QLabel("Standard Size", parameters));
    parameterRows->addWidget(LabeledEdit3);
    parameterRows->addWidget(CheckBox1);
    parameterRows->addWidget(LabeledEdit1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(RadioGroup1);
    middle->addWidget(parameters);
    middle->addWidget(
        StepDisplayDialogs::AnimationGroup(this, CheckBox2, "Time Interval", LabeledEdit4, CheckBox3, CheckBox4));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TrackBar1);
    layout->addLayout(middle);
    layout->addWidget(PH_DisplayRadioGroup);
    layout->addLayout(StepDisplayDialogs::ButtonRow(BitBtn1, BitBtn2));
    resize(663, 379);

    // The link runs one way: moving the slider rewrites the step edit, but a typed step does not
    // move the slider. OK reads the edit.
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    // StandardSize throws on a size it refuses, and an exception must not travel through Qt's
    // signal delivery, so the handler runs inside RunGuarded.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

std::string TSetPlasticHingeDisplayForm::FormatNumber(float value)
{
    NumberDisplay display;
    // Just under 0.01, so the starting size 0.01, which a float holds as about 0.0099999998, does
    // not fall below the limit.
    display.NumberSmallThreshold = 0.00999F;
    display.NumberLargeThreshold = 1e10F;
    display.NumberFormats = {"0.000E+00", "0.000E+00", "0.000"};
    return NumberDisplay::CutTrailingZeros(display.FormatNumber(value));
}

int TSetPlasticHingeDisplayForm::RadioGroup1Index() const { return RadioGroup1Buttons->checkedId(); }

int TSetPlasticHingeDisplayForm::PH_DisplayRadioGroupIndex() const { return PH_DisplayRadioGroupButtons->checkedId(); }

void TSetPlasticHingeDisplayForm::SetRadioGroup1Index(int index)
{
    // An index without a button, such as -1, changes nothing and the former choice stays.
    if (QAbstractButton* button = RadioGroup1Buttons->button(index)) button->setChecked(true);
}

void TSetPlasticHingeDisplayForm::SetPH_DisplayRadioGroupIndex(int index)
{
    if (QAbstractButton* button = PH_DisplayRadioGroupButtons->button(index)) button->setChecked(true);
}

// Refills the widgets at every show event, so entries not yet confirmed with OK give way to the
// host's values.
void TSetPlasticHingeDisplayForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormPaint();
}

void TSetPlasticHingeDisplayForm::FormPaint()
{
    if (MainWindow == nullptr) return;
    ResultDisplayHost& form = *MainWindow;
    // With no steps at all the range is still 1 to 1.
    TrackBar1->setRange(1, std::max(1, form.Results().ElementStepCount));
    // One step number serves both the hinge and the node results, so the deformed shape is offered
    // only when both have the same number of steps.
    const bool sameSteps = form.Results().NodeStepCount == form.Results().ElementStepCount;
    CheckBox1->setVisible(sameSteps);
    LabeledEdit1->setVisible(sameSteps);
    TrackBar1->setValue(1);
    // Called directly because setValue emits valueChanged only on a change: with the slider
    // already at 1, the edit would keep its old text.
    TrackBar1Change();
    SetRadioGroup1Index(form.Results().HingeStateIndex);
    CheckBox2->setChecked(form.AnimationChecked != 0);
    CheckBox1->setChecked(form.Results().HingeShowDeformedChecked != 0);
    CheckBox4->setChecked(form.ShowAnalysisStep != 0);
    // Undoes the coding of StandardSize and BitBtn1Click: a threshold of 0.02 selects option [1],
    // -0.02 selects option [2] with the size 0.02, and 0 selects option [3], whose size is kept in
    // HingeMarkSize.
    if (form.StateThreshold > 0.0F) {
        SetPH_DisplayRadioGroupIndex(0);
        LabeledEdit3->setText(QString::fromStdString(FormatNumber(form.StateThreshold)));
    } else if (form.StateThreshold < 0.0F) {
        SetPH_DisplayRadioGroupIndex(1);
        LabeledEdit3->setText(QString::fromStdString(FormatNumber(std::fabs(form.StateThreshold))));
    } else {
        // One identical size: the size the marks have now (0.01 before any was entered), so that
        // OK keeps it.
        SetPH_DisplayRadioGroupIndex(2);
        const float identical = HingeMarkSize::Identical();
        LabeledEdit3->setText(identical != 0.0F ? QString::fromStdString(FormatNumber(identical)) : QString("0.01"));
    }
    LabeledEdit1->setText(QString::number(form.ResultScaleFactor));
    LabeledEdit4->setText(QString::number(form.AnimationTimer(ResultAnimation::PlasticHinge).interval()));
}

void TSetPlasticHingeDisplayForm::TrackBar1Change() { LabeledEdit2->setText(QString::number(TrackBar1->value())); }

// Makes the held reader for the step the current one. MainWindow must not be null, and
// StateThreshold must already have its new value, since it is copied into the reader here. Without
// a reader for the step the result is null and the current reader, chunk index and threshold stay
// as they were.
ReadPlasticHinge3D* TSetPlasticHingeDisplayForm::ChooseHingeReader(std::int32_t step)
{
    ResultDisplayHost& form = *MainWindow;
    std::int64_t index = 0;
    ReadPlasticHinge3D* reader = StepDisplayDialogs::HeldReaderOfStep(form.Results(), HingeReaders, step, index);
    if (reader == nullptr) return nullptr;
    form.Results().HingeChunkIndex = static_cast<std::int32_t>(index);
    reader->HingeThreshold = form.StateThreshold;
    reader->CurrentStep = step;
    ChosenHingeReader = reader;
    form.Results().CurrentHingeReader = reader;
    return reader;
}

// The node counterpart of ChooseHingeReader, with the same need for MainWindow and the same null
// result; a node reader takes no threshold.
ReadNodeDis3D* TSetPlasticHingeDisplayForm::ChooseNodeReader(std::int32_t step)
{
    ResultDisplayHost& form = *MainWindow;
    std::int64_t index = 0;
    ReadNodeDis3D* reader = StepDisplayDialogs::HeldReaderOfStep(form.Results(), NodeReaders, step, index);
    if (reader == nullptr) return nullptr;
    form.Results().NodeChunkIndex = static_cast<std::int32_t>(index);
    reader->CurrentStep = step;
    ChosenNodeReader = reader;
    form.Results().CurrentNodeReader = reader;
    return reader;
}

// Turns the typed size into the signed number the options share. Typing -0.02 gives 0.02 for
// option [1] and -0.02 for option [2], and is refused for option [3].
float TSetPlasticHingeDisplayForm::StandardSize(int option) const
{
    const std::string typed = LabeledEdit3->text().toStdString();
    const double number = DialogText::Number(LabeledEdit3, "Standard Size");
    // In one identical size 0 stands for the marks drawn by their own values: a size that is not
    // above 0 is refused there. Options [1] and [2] take the size without its sign, 0 for the
    // default size.
    if (option == 2) FieldNumber::CheckPositive(number, typed, "Standard Size");
    if (number == 0.0) return 0.0F;
    // Options [1] and [2] draw each mark its value over the size, option [3] every mark the size
    // at the default scale, and the marks' points are single precision. A size is taken only
    // when it can be drawn both ways, so that every option takes the same sizes: one that is
    // lost in single precision, or whose scale is beyond it, is too small; one whose marks at
    // the default scale are beyond it is too large.
    const float size = static_cast<float>(std::fabs(number));
    // The test for 0 catches what the cast loses: 1e-60 is above 0 as a double but becomes 0 as a
    // float. A length that is not a number fails the comparison in Drawable and is refused too.
    if (size == 0.0F || !Drawable(MainWindow->StateMarkLength(size)))
        throw std::invalid_argument("Standard Size: '" + typed + "' is too small to draw");
    if (!Drawable(static_cast<double>(size) * MainWindow->StateMarkLength(0.0F)))
        throw std::invalid_argument("Standard Size: '" + typed + "' is too large to draw");
    return option == 1 ? -size : size;
}

void TSetPlasticHingeDisplayForm::BitBtn1Click()
{
    if (MainWindow == nullptr) return;
    ResultDisplayHost& form = *MainWindow;
    const WaitCursor wait;

    const int option = PH_DisplayRadioGroupIndex();
    // Read before anything is stored, so a refused size leaves the marks as they are.
    const float standard = StandardSize(option);
    // Exactly one of the two may carry the entry: 0.05 under option [3] gives size 0 and identical
    // 0.05, under option [2] size -0.05 and identical 0. Passing 0 to SetIdentical also clears a
    // size left from an earlier option [3].
    const float size = option == 2 ? 0.0F : standard;
    const float identical = option == 2 ? standard : 0.0F;
    HingeMarkSize::SetIdentical(identical);
    form.SetStateMarkSize(size);
    form.StateLegendText = LabeledEdit3->text().toStdString() + "  Plastic Hinge";
    // Has to precede ChooseHingeReader, which copies it into the reader.
    form.StateThreshold = size;

    form.ShowAnalysisStep = CheckBox4->isChecked() ? 1 : 0;
    const std::int32_t step = DialogText::Integer(LabeledEdit2, "Step");
    // Like the other early returns below, this one skips close(), so the window stays open.
    if (!StepDisplayDialogs::StepInRange(step, form.Results().ElementStepCount)) return;
    form.Results().HingeStep = step;
    form.Results().HingeShowDeformedChecked = CheckBox1->isChecked() ? 1 : 0;

    // The box is hidden, and counts as unticked, when the node steps are not the element steps.
    const bool deformed = CheckBox1->isChecked() && form.Results().NodeStepCount == form.Results().ElementStepCount &&
                          !NodeReaders.empty();
    if (deformed) {
        form.Results().NodeStep = step;
        ReadNodeDis3D* nodes = ChooseNodeReader(step);
        if (nodes == nullptr) return;
        form.ResultScaleFactor = DialogText::Integer(LabeledEdit1, "Scale Factor");
        // The reader needs the scale before UpdateDeformedShape uses it.
        nodes->ScaleFactor = form.ResultScaleFactor;
        if (!nodes->UpdateDeformedShape()) return;
    } else {
        // The nodes back at their places.
        ElementDB::Instance()->ComputeDeformedShapes();
        ReadPlasticHinge3D* hinges = ChooseHingeReader(step);
        if (hinges == nullptr) return;
        if (!hinges->FillResponseValues()) return;
    }

    const int state = RadioGroup1Index();
    form.AnimationChecked = CheckBox2->isChecked() ? 1 : 0;
    if (CheckBox2->isChecked()) {
        form.Results().ModeAnimationOn = 0;
        form.Results().NodeAnimationOn = 0;
        form.Results().HingeAnimationOn = 1;
        if (ChooseHingeReader(step) == nullptr) return;
        // Counts from 1 where the radio index counts from 0: "Now" is 1 and "Accumulative(-)" is
        // 5. An index outside 0 to 4 becomes 1.
        form.Results().HingeStateKind = state >= 0 && state <= 4 ? state + 1 : 1;
        // In milliseconds, on the same timer FormPaint reads back, and set before the animation
        // starts.
        form.AnimationTimer(ResultAnimation::PlasticHinge)
            .setInterval(DialogText::Integer(LabeledEdit4, "Time Interval"));
        form.StartAnimation(ResultAnimation::PlasticHinge);
        close();
    }

    // Runs with an animation as well, since the branch above does not return. The reader is chosen
    // again because the deformed path has so far chosen only a node reader.
    ReadPlasticHinge3D* hinges = ChooseHingeReader(step);
    if (hinges == nullptr) return;
    // Kept counting from 0, unlike HingeStateKind, as FormPaint hands it straight back to the
    // radio group.
    form.Results().HingeStateIndex = state;
    if (!hinges->ReadState(StepDisplayDialogs::HingeStateOf(state))) return;
    // The view switches are set before the repaint so that it draws with them.
    form.MODEL_VIEW = 0;
    form.DEFORMED_SHAPE_VIEW = 1;
    form.ShowElementStates = 1;
    form.RepaintViews();
    close();
}

void TSetPlasticHingeDisplayForm::BitBtn2Click() { close(); }
