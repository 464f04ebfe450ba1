/*
 * Lets the user pick an output step and a scale factor, and has the main window draw that step
 * deformed or animate from it. Showing the dialog loads its controls from the main window; OK
 * writes the choices back, finds the reader that holds the step, and makes it the current one.
 * Both paths through OK share ChooseReader, which must succeed before the status is shown or
 * anything is drawn or started. A refused choice leaves the dialog open.
 */
#include "dialogs/TSetShowDeformShapeForm.h"

#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"
#include "dialogs/ResultDisplayHost.h"
#include "dialogs/StepDisplayDialogs.h"
#include "results/ReadNodeDis3D.h"
#include "results/ResultSession.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <string>

TSetShowDeformShapeForm::TSetShowDeformShapeForm(DialogContext& context) : TSetShowDeformShapeForm()
{
    // The cast gives null when the context is not a ResultDisplayHost; FormPaint and BitBtn1Click
    // then return before they use it.
    MainWindow = dynamic_cast<ResultDisplayHost*>(&context);
}

TSetShowDeformShapeForm::TSetShowDeformShapeForm() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Show Deform Shape");
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    // A placeholder range of one step, until FormPaint knows the real step count.
    TrackBar1->setRange(1, 1);
    LabeledEdit2 = new QLineEdit("1", this);
    // FormPaint does not reload the scale factor, so a new dialog starts at 20.
    LabeledEdit1 = new QLineEdit("20", this);
    CheckBox1 = new QCheckBox("Animation", this);
    LabeledEdit3 = new QLineEdit(this);
    CheckBox2 = new QCheckBox("Record", this);
    CheckBox2->setEnabled(false);
    CheckBox3 = new QCheckBox("Show Analysis Step", this);
    CheckBox3->setVisible(false);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn2 = new QPushButton("Cancel", this);

    auto* parameters = new QGroupBox("Parameters", this);
    auto* parameterRows = new QVBoxLayout(parameters);
    for (auto [caption, edit] : {std::pair{"Step", LabeledEdit2}, std::pair{"Scale Factor", LabeledEdit1}}) {
        parameterRows->addWidget(new QLabel(caption, parameters));
        parameterRows->addWidget(edit);
    }
    auto* groups = new QHBoxLayout;
    groups->addWidget(parameters);
    groups->addWidget(
        StepDisplayDialogs::AnimationGroup(this, CheckBox1, "Time interval", LabeledEdit3, CheckBox2, CheckBox3));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TrackBar1);
    layout->addLayout(groups);
    layout->addLayout(StepDisplayDialogs::ButtonRow(BitBtn1, BitBtn2));

    // The link runs one way: moving the slider rewrites the step text, but typing a step leaves
    // the slider where it is. OK reads the text.
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    // Qt does not support exceptions passing through its event loop, so the OK handler runs inside
    // RunGuarded.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TSetShowDeformShapeForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormPaint();
}

void TSetShowDeformShapeForm::FormPaint()
{
    if (Readers.empty() && SingleReader == nullptr) {
        PlatformUi::Current().ShowMessage("NodeDis3DReader==NULL");
        return;
    }
    if (MainWindow == nullptr) return;
    // With no steps the upper bound would be 0, below the lower one; the maximum keeps the range
    // at 1 to 1.
    TrackBar1->setRange(1, std::max(1, MainWindow->Results().NodeStepCount));
    TrackBar1->setValue(1);
    // Called directly because the slider does not signal when it already stands at 1, and the text
    // would then keep an earlier step.
    TrackBar1Change();
    LabeledEdit3->setText(QString::number(MainWindow->AnimationTimer(ResultAnimation::DeformedShape).interval()));
    CheckBox3->setChecked(MainWindow->ShowAnalysisStep != 0);
    CheckBox1->setChecked(MainWindow->AnimationChecked != 0);
}

void TSetShowDeformShapeForm::TrackBar1Change() { LabeledEdit2->setText(QString::number(TrackBar1->value())); }

// Copies the chosen step and scale into both the main window and the reader. It dereferences
// MainWindow unchecked, so callers test that first.
bool TSetShowDeformShapeForm::ChooseReader()
{
    ResultDisplayHost& form = *MainWindow;
    const std::int32_t step = DialogText::Integer(LabeledEdit2, "Step");
    if (!StepDisplayDialogs::StepInRange(step, form.Results().NodeStepCount)) return false;
    form.Results().NodeStep = step;
    std::int64_t index = 0;
    // Also returns the reader's index, which is stored so that the result state names the same
    // chunk as ChosenReader.
    ReadNodeDis3D* reader = StepDisplayDialogs::HeldReaderOfStep(form.Results(), Readers, step, index);
    if (reader == nullptr) return false;
    form.Results().NodeChunkIndex = static_cast<std::int32_t>(index);
    ChosenReader = reader;
    reader->CurrentStep = step;
    form.ResultScaleFactor = DialogText::Integer(LabeledEdit1, "Scale Factor");
    // The reader keeps its own step and scale, and both must be set before UpdateDeformedShape is
    // called on it.
    reader->ScaleFactor = form.ResultScaleFactor;
    return true;
}

// Call it after ChooseReader has succeeded, since it shows the step stored there. The scale is
// shown as typed.
void TSetShowDeformShapeForm::ShowStatus()
{
    ResultDisplayHost& form = *MainWindow;
    // The step drawn, as the animation's steps show it: the time a step's records carry is each
    // analysis's own (a static analysis counts its own steps in it) and names no step of the run.
    form.ShowAnalysisStepText(form.Results().NodeStep, form.Results().NodeStepCount);
    form.SetStatusPanelText(1, "Scale Factor: " + LabeledEdit1->text());
    form.SetStatusPanelText(0, "Show Deformed Shape - Ready");
}

void TSetShowDeformShapeForm::BitBtn1Click()
{
    if (MainWindow == nullptr) return;
    ResultDisplayHost& form = *MainWindow;
    form.ShowAnalysisStep = CheckBox3->isChecked() ? 1 : 0;
    form.AnimationChecked = CheckBox1->isChecked() ? 1 : 0;
    if (CheckBox1->isChecked()) {
        // One of the three animation flags is set and the other two cleared, so that a hinge or
        // mode animation is not left marked as running beside this one.
        form.Results().NodeAnimationOn = 1;
        form.Results().HingeAnimationOn = 0;
        form.Results().ModeAnimationOn = 0;
        form.AnimationTimer(ResultAnimation::DeformedShape)
            .setInterval(DialogText::Integer(LabeledEdit3, "Time interval"));
        if (!ChooseReader()) return;
        // The current reader is set before StartAnimation, so the animation begins with the reader
        // of the chosen step.
        form.Results().CurrentNodeReader = ChosenReader;
        ShowStatus();
        form.StartAnimation(ResultAnimation::DeformedShape);
    } else {
        if (!ChooseReader()) return;
        form.Results().CurrentNodeReader = ChosenReader;
        // The reader says why a step cannot be drawn; the picture then stays as it is.
        if (!ChosenReader->UpdateDeformedShape()) return;
        // Both reader calls must succeed before the view flags change, so a failure in either
        // keeps the present view.
        if (!ChosenReader->FillResponseValues()) return;
        form.MODEL_VIEW = 0;
        form.DEFORMED_SHAPE_VIEW = 1;
        ShowStatus();
        form.RepaintViews();
    }
    // Reached only when the step was drawn or its animation started.
    close();
}

void TSetShowDeformShapeForm::BitBtn2Click() { close(); }
