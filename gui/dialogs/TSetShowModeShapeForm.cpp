/*
 * Lets the user pick a vibration mode and a scale factor, and has the main window draw that mode
 * or animate it. Showing the dialog loads its controls from the mode shape reader and the main
 * window. OK checks the mode against the reader's count before storing it, then either starts the
 * timer-driven animation or updates the reader once and switches the view. The two paths keep the
 * scale in different places: the animation in the session's ModeAmplitude, the still picture in
 * the reader's ScaleFactor.
 */
#include "dialogs/TSetShowModeShapeForm.h"

#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"
#include "dialogs/ResultDisplayHost.h"
#include "results/ReadModeShape3D.h"
#include "results/ResultSession.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

// An edit with the arrows that step the number in it.
QSpinBox* ArrowsFor(QLineEdit* edit, int minimum, int maximum, QWidget* parent)
{
    // The arrows write to the edit but do not follow it. If 5 is typed while the arrows stand at
    // 1, the next step up writes 2.
    auto* arrows = new QSpinBox(parent);
    arrows->setRange(minimum, maximum);
    // Narrow enough to leave little more than the arrows visible; the number itself is shown in
    // the edit.
    arrows->setFixedWidth(18);
    QObject::connect(arrows, &QSpinBox::valueChanged, edit,
                     [edit](int value) { edit->setText(QString::number(value)); });
    return arrows;
}

}  // namespace

TSetShowModeShapeForm::TSetShowModeShapeForm(DialogContext& context) : TSetShowModeShapeForm()
{
    // Null when the context is not a ResultDisplayHost, in which case the handlers that need the
    // main window return early.
    MainWindow = dynamic_cast<ResultDisplayHost*>(&context);
}

TSetShowModeShapeForm::TSetShowModeShapeForm() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Show Mode Shape");
    LabeledEdit1 = new QLineEdit("1", this);
    UpDown1 = ArrowsFor(LabeledEdit1, 1, 1, this);
    LabeledEdit2 = new QLineEdit("1", this);
    // The limits bind the arrows only. A typed scale may lie outside them or have a fraction, and
    // a negative one is allowed.
    UpDown2 = ArrowsFor(LabeledEdit2, -1000, 1000, this);
    // A new spin box starts at 0, which this range permits, so it is moved to 1 to agree with the
    // edit's text.
    UpDown2->setValue(1);
    CheckBox1 = new QCheckBox("Animation", this);
    LabeledEdit3 = new QLineEdit(this);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn2 = new QPushButton("Cancel", this);

    auto* form = new QFormLayout;
    auto row = [](QLineEdit* edit, QSpinBox* arrows) {
        auto* box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(edit);
        if (arrows != nullptr) box->addWidget(arrows);
        return box;
    };
    form->addRow("N-th Mode", row(LabeledEdit1, UpDown1));
    form->addRow("Scale Factor", row(LabeledEdit2, UpDown2));
    auto* interval = new QHBoxLayout;
    interval->addWidget(CheckBox1);
    interval->addWidget(new QLabel("Time Interval", this));
    interval->addWidget(LabeledEdit3);
    interval->addWidget(new QLabel("(1/1000 Sec.)", this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(interval);
    layout->addLayout(buttons);
    resize(417, 146);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TSetShowModeShapeForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormPaint();
}

void TSetShowModeShapeForm::FormPaint()
{
    if (ModeShapeReader == nullptr || MainWindow == nullptr) return;
    // The lower bound of 1 on the count keeps the range valid when the reader reports no modes.
    UpDown1->setRange(1, std::max(1, static_cast<int>(ModeShapeReader->GetModeCount())));
    UpDown1->setValue(1);
    UpDown2->setValue(static_cast<int>(ModeShapeReader->ScaleFactor));
    LabeledEdit3->setText(QString::number(MainWindow->AnimationTimer(ResultAnimation::ModeShape).interval()));
    // The edits are filled after the arrows because a change of the arrows overwrites its edit.
    // With ModeNumber 3, setting the arrows to 1 may first write "1", and the last line of this
    // method then puts "3" there.
    LabeledEdit2->setText(QString::number(MainWindow->Results().ModeAmplitude));
    CheckBox1->setChecked(MainWindow->AnimationChecked != 0);
    LabeledEdit1->setText(QString::number(MainWindow->ModeNumber));
}

// Uses the reader and the main window unchecked, so it is called only after BitBtn1Click has
// tested both and the mode's range. A period of 0.45678 is shown as "0.457sec. ".
void TSetShowModeShapeForm::ShowStatus(int mode, int scaleFactor)
{
    const double period = ModeShapeReader->GetPeriod(mode);
    MainWindow->SetStatusPanelText(2, "Mode: " + QString::number(mode) +
                                          "  ;  Period: " + QString::number(period, 'f', 3) + "sec. ");
    MainWindow->SetStatusPanelText(1, "Scale Factor: " + QString::number(scaleFactor));
    MainWindow->SetStatusPanelText(0, "Show Mode Shape - Ready");
}

void TSetShowModeShapeForm::BitBtn1Click()
{
    if (MainWindow == nullptr) return;
    // The main window frees its readers (and closes this dialog) when another picture is asked for.
    if (ModeShapeReader == nullptr) {
        close();
        return;
    }
    ResultDisplayHost& form = *MainWindow;
    form.AnimationChecked = CheckBox1->isChecked() ? 1 : 0;
    const int mode = DialogText::Integer(LabeledEdit1, "N-th Mode");
    const int modes = ModeShapeReader->GetModeCount();
    // Modes count from 1. With 12 modes, 0 and 13 are refused with a message, and neither
    // ModeNumber nor the reader is touched.
    if (mode < 1 || mode > modes) {
        PlatformUi::Current().ShowMessage("Mode " + std::to_string(mode) + " is not among the " +
                                          std::to_string(modes) + " modes of the results.");
        return;
    }
    // Remembered in the main window, so that the next FormPaint shows this mode again.
    form.ModeNumber = mode;

    if (CheckBox1->isChecked()) {
        // Marks the mode animation as the running one and clears the other two kinds.
        form.Results().ModeAnimationOn = 1;
        form.Results().NodeAnimationOn = 0;
        form.Results().HingeAnimationOn = 0;
        ModeShapeReader->ModeNumber = mode;
        form.Results().ModeAmplitude = static_cast<float>(DialogText::Number(LabeledEdit2, "Scale Factor"));
        // The status takes a whole number, so an amplitude of 2.5 is shown as 2 while the
        // animation state keeps 2.5.
        ShowStatus(mode, static_cast<int>(form.Results().ModeAmplitude));
        // The timer counts in milliseconds, the same unit as the dialog's label. The interval is
        // set before the start so that the first tick already uses it.
        form.AnimationTimer(ResultAnimation::ModeShape).setInterval(DialogText::Integer(LabeledEdit3, "Time Interval"));
        form.StartAnimation(ResultAnimation::ModeShape);
    } else {
        ModeShapeReader->ModeNumber = mode;
        ModeShapeReader->ScaleFactor = DialogText::Number(LabeledEdit2, "Scale Factor");
        // The conversion drops the fraction: at 2.5 the reader draws with 2.5, while
        // ResultScaleFactor and the status line hold 2.
        form.ResultScaleFactor = static_cast<std::int32_t>(ModeShapeReader->ScaleFactor);
        // The reader says why a mode cannot be drawn; the picture then stays as it is.
        if (!ModeShapeReader->UpdateDeformedShape()) return;
        ShowStatus(mode, form.ResultScaleFactor);
        // The view is switched only after the reader has updated its shape, so the repaint finds
        // the new mode ready.
        form.MODEL_VIEW = 0;
        form.MODE_SHAPE_VIEW = 1;
        form.RepaintViews();
    }
    // Both paths end here once they succeed; a refused mode or a failed update has already
    // returned and left the dialog open.
    close();
}

void TSetShowModeShapeForm::BitBtn2Click() { close(); }
