#pragma once

#include "results/EnergyChart.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;

// The energy distribution window: the kinetic, damping and strain energy of the last run stacked
// over time as three filled bands with their shares in percent, and on request the input energy
// and the energy groups as dashed curves. It keeps its own copy of the energy columns, so the
// reader that read them may go. It frees itself when closed.
class TShowEnergyForm : public QWidget {
    Q_OBJECT
public:
    // The energy output steps (the third count of ".BRINEL") and the columns of the energy table.
    TShowEnergyForm(QWidget* owner, std::uint32_t stepCount, EnergyChart::Columns columns);

    // Paints the chart again from the stored columns and sets the share captions.
    void Redraw();
    void InputEnergy_CheckBoxClick();
    void Group_CheckBoxClick();

    const QImage& Image() const { return image_; }
    const EnergyChart::Layout& LastLayout() const { return layout_; }

    QLabel* Image1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Kinematic_Panel = nullptr;
    QLabel* Damping_Panel = nullptr;
    QLabel* Strain_Panel = nullptr;
    QCheckBox* InputEnergy_CheckBox = nullptr;
    QCheckBox* Group_CheckBox = nullptr;

    std::uint32_t StepCount = 0;
    EnergyChart::Columns EnergyColumns;

private:
    QImage image_;
    EnergyChart::Layout layout_;
};

// The main window's "Display Energy Distribution": reads the step totals of "<model>.BRINEL" and
// the energy table "<model>.ENERGY" beside the model path (without extension), opens the window
// with them, draws and shows it. A missing file is reported and opens nothing (null).
TShowEnergyForm* ShowEnergyDistribution(const std::string& modelBasePath, QWidget* owner = nullptr);
