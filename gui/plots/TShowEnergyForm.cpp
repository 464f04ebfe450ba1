/*
 * Shows how a model's energy is distributed, as a painted chart beside a colour legend with
 * percentage-style share labels. ShowEnergyDistribution reads the step totals and the energy file,
 * hands the columns to a new form, then paints and shows it. The form keeps its own columns and
 * step count, so ticking a box repaints from memory through Redraw without reading the files
 * again.
 */
#include "plots/TShowEnergyForm.h"

#include "base/PlatformUi.h"
#include "plots/EnergyPainter.h"
#include "results/ReadEnergy3D.h"
#include "results/ResultFiles.h"
#include "results/RunEnd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Builds one legend swatch, whose text stays empty until Redraw writes a share into it. The parent
// widget owns the label.
QLabel* ColourPanel(QWidget* parent, const char* name, QColor colour)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumSize(80, 24);
    panel->setFrameShape(QFrame::Panel);
    // A child label lets its parent's background show through by default, so the Window colour set
    // below needs this to be visible.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    return panel;
}

}  // namespace

// Only builds the controls: the new image_ has no defined pixels and Image1 has no picture until
// Redraw runs, so call that before showing the form.
TShowEnergyForm::TShowEnergyForm(QWidget* owner, std::uint32_t stepCount, EnergyChart::Columns columns)
    : QWidget(owner, Qt::Window), StepCount(stepCount), EnergyColumns(std::move(columns)),
      image_(500, 500, QImage::Format_RGB32)
{
    setObjectName("ShowEnergyForm");
    setWindowTitle("ShowEnergyForm");
    // Closing the window deletes it, so the form must be created with new and a kept pointer is
    // dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(727, 498);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(500, 500);

    GroupBox1 = new QGroupBox("Energy Distribution", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Kinetic", GroupBox1);
    Label2 = new QLabel("Damping", GroupBox1);
    Label3 = new QLabel("Strain", GroupBox1);
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Label3->setObjectName("Label3");
    Kinematic_Panel = ColourPanel(GroupBox1, "Kinematic_Panel", EnergyPainter::kKinetic);
    Damping_Panel = ColourPanel(GroupBox1, "Damping_Panel", EnergyPainter::kDamping);
    Strain_Panel = ColourPanel(GroupBox1, "Strain_Panel", EnergyPainter::kStrain);
    InputEnergy_CheckBox = new QCheckBox("Show Input Energy", GroupBox1);
    InputEnergy_CheckBox->setObjectName("InputEnergy_CheckBox");
    Group_CheckBox = new QCheckBox("Show Group Energy", GroupBox1);
    Group_CheckBox->setObjectName("Group_CheckBox");

    auto* legend = new QGridLayout(GroupBox1);
    legend->addWidget(Label1, 0, 0);
    legend->addWidget(Kinematic_Panel, 0, 1);
    legend->addWidget(Label2, 1, 0);
    legend->addWidget(Damping_Panel, 1, 1);
    legend->addWidget(Label3, 2, 0);
    legend->addWidget(Strain_Panel, 2, 1);
    legend->addWidget(InputEnergy_CheckBox, 3, 0, 1, 2);
    legend->addWidget(Group_CheckBox, 4, 0, 1, 2);
    // The empty row 5 takes the spare height, which keeps the legend rows together at the top.
    legend->setRowStretch(5, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(GroupBox1);

    // The clicked signal comes from user clicks and not from setChecked, so code that sets a box
    // must call Redraw itself.
    connect(InputEnergy_CheckBox, &QCheckBox::clicked, this, [this] { InputEnergy_CheckBoxClick(); });
    connect(Group_CheckBox, &QCheckBox::clicked, this, [this] { Group_CheckBoxClick(); });
}

void TShowEnergyForm::Redraw()
{
    layout_ = EnergyPainter::Paint(image_, EnergyColumns, StepCount, InputEnergy_CheckBox->isChecked(),
                                   Group_CheckBox->isChecked());
    if (layout_.hasShares) {
        Strain_Panel->setText(QString::fromStdString(EnergyChart::ShareText(layout_.strainShare)));
        Kinematic_Panel->setText(QString::fromStdString(EnergyChart::ShareText(layout_.kineticShare)));
        Damping_Panel->setText(QString::fromStdString(EnergyChart::ShareText(layout_.dampingShare)));
    } else {
        // No energy: no shares to show.
        Strain_Panel->clear();
        Kinematic_Panel->clear();
        Damping_Panel->clear();
    }
    // The label holds a pixmap made from image_, not image_ itself, so each paint has to be handed
    // over again.
    Image1->setPixmap(QPixmap::fromImage(image_));
}

void TShowEnergyForm::InputEnergy_CheckBoxClick() { Redraw(); }

void TShowEnergyForm::Group_CheckBoxClick() { Redraw(); }

// Returns the shown form, or null when the totals can't be read, the energy file isn't found or
// the reader doesn't open.
TShowEnergyForm* ShowEnergyDistribution(const std::string& modelBasePath, QWidget* owner)
{
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(modelBasePath, totals)) return nullptr;
    const std::string path = ResultFiles::Find(modelBasePath, ".ENERGY");
    if (path.empty()) {
        PlatformUi::Current().ShowMessage(ResultFiles::MissingText(modelBasePath + ".ENERGY"));
        return nullptr;
    }
    // A negative count becomes 0 here; cast directly, -1 would turn into 4294967295 steps.
    const std::uint32_t steps = totals.energy > 0 ? static_cast<std::uint32_t>(totals.energy) : 0U;
    ReadEnergy3D reader(path, steps);
    if (!reader.IsOpen) return nullptr;
    auto* form = new TShowEnergyForm(owner, steps, reader.Columns);
    // The energies of a run that stopped on an error end early: the title says so, once.
    form->setWindowTitle(QString::fromStdString(RunEnd::Read(modelBasePath).Titled("ShowEnergyForm")));
    form->Redraw();
    form->show();
    return form;
}
