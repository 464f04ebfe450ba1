#pragma once

#include "results/PlotData.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PlotSeries {
class HistoryRead;
}

class ElementDB;
class EnergyGpDB;
class ForceGpDB;
class NodeDB;
class PlotPanel;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTimer;
class Recorder;
class RecorderDB;

// A captioned group of radio buttons whose checked item is an index (0-based), laid out in
// columns.
class RadioGroup;

// The "Plot Functions" window: defines the model's named plot functions (kept in RecorderDB, so
// they are saved with the model), lists them, and plots one (the vertical function) against time
// or step or against a second one (the horizontal function). The series are read from the engine's
// result files beside the model; the binary response files are read a slice of output steps per
// turn of the event loop (the window keeps answering meanwhile), and no read starts while another
// one runs. Closing the window during a read stops the read; the window frees itself when closed.
//
// The main window opens one per "Plot Function" click with its model path (without extension) and
// the chunk size of the binary response files:
//   auto* window = new TDisplayResponseTimeHistoryForm(nullptr, ModelBasePath, AnimationMemoryBudget);
//   window->show();
class TDisplayResponseTimeHistoryForm : public QWidget {
public:
    TDisplayResponseTimeHistoryForm(QWidget* owner, std::string modelBasePath, std::int32_t chunkSizeKB);
    ~TDisplayResponseTimeHistoryForm() override;

    // Commands and handlers.
    void BitBtn1Click();
    void BitBtn2Click();
    void RadioGroup1Click();
    void VERTICAL_ComboBoxChange();
    void HORIZONTAL_ComboBoxChange();
    void DrawLineCheckBoxClick();
    void ResponseHistoryPanelMouseDown(int x, int y);
    void save1Click();
    void CapturePictur1Click();
    void SaveasthePDfile1Click();

    void FillFunctionLists();
    void FillTagLists();
    // Add, edit and delete: false when refused.
    bool AddPlotFunction();
    bool ShowPlotFunction();
    bool EditPlotFunction();
    void DeletePlotFunction();
    // Reads the series the page shown describes into Series, then runs `then`: at once for the
    // text tables, after the last slice for the binary response files. False when no read could
    // start (one is running, or the window is closing).
    bool ReadActivePageSeries(std::function<void()> then = {});
    // Reads the vertical function (and the horizontal one, paired with it) into Series, then runs
    // `then`.
    void BuildPlotPairs(std::function<void()> then = {});
    void DrawPlot();

    // Whether a read of the result files is running.
    bool IsReading() const { return reading_; }
    // Stops a running read (the model it reads is going): no series is kept and its continuation
    // does not run.
    void StopRead();

    std::string ModelBasePath;
    std::int32_t ChunkSizeKB = 700000;
    std::vector<float> Series;
    Recorder* CurrentPlotFunction = nullptr;
    bool Idle = true;
    // The geometry of the last paint, used by the read-out.
    PlotData::Extents LastExtents;
    // The picture of the last paint, its labels placed on the panel.
    PlotData::Picture LastPicture;
    bool LastPaintEmpty = true;
    float PickedX = 0.0F;
    float PickedY = 0.0F;

    // Controls (named as the form names them).
    RadioGroup* RadioGroup1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QGroupBox* PF_GroupBox = nullptr;
    QTabWidget* FunctionPageControl = nullptr;
    QComboBox* VERTICAL_ComboBox = nullptr;
    QComboBox* HORIZONTAL_ComboBox = nullptr;
    PlotPanel* ResponseHistoryPanel = nullptr;
    QCheckBox* DrawLineCheckBox = nullptr;
    QLabel* POSLabel = nullptr;
    QPushButton* Button1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* save1 = nullptr;
    QAction* CapturePictur1 = nullptr;
    QAction* SaveasthePDfile1 = nullptr;

    QLineEdit* NODE_LabeledEdit = nullptr;
    QLineEdit* BEAMCOLUMN_LabeledEdit = nullptr;
    QLineEdit* TRUSS_LabeledEdit = nullptr;
    QLineEdit* DAMPER_LabeledEdit = nullptr;
    QLineEdit* PANEL_LabeledEdit = nullptr;
    QLineEdit* JOINT_LabeledEdit = nullptr;
    QLineEdit* FORCE_GROUP_LabeledEdit = nullptr;
    QLineEdit* ENERGY_GROUP_LabeledEdit = nullptr;
    QComboBox* NODEComboBox = nullptr;
    QComboBox* LINEELEMENTComboBox = nullptr;
    QComboBox* TRUSSELEMENTComboBox = nullptr;
    QComboBox* DAMPERELEMENTComboBox = nullptr;
    QComboBox* PANELELEMENTComboBox = nullptr;
    QComboBox* JOINTELEMENTComboBox = nullptr;
    QComboBox* ForceGroupComboBox = nullptr;
    QComboBox* EnergyGroupComboBox = nullptr;
    RadioGroup* NodeResponseDOFRadioGroup = nullptr;
    RadioGroup* NodeResponseRadioGroup = nullptr;
    RadioGroup* ElementResponseTypeRadioGroup = nullptr;
    RadioGroup* ElementResponseRadioGroup = nullptr;
    RadioGroup* TRUSS_RESPONSE_RadioGroup = nullptr;
    RadioGroup* DAMPER_RESPONSE_RadioGroup = nullptr;
    RadioGroup* PANEL_RESPONSE_TYPE_RadioGroup = nullptr;
    RadioGroup* PANEL_RESPONSE_RadioGroup = nullptr;
    RadioGroup* JOINT_RESPONSE_RadioGroup = nullptr;
    RadioGroup* ForceGroupRadioGroup = nullptr;
    RadioGroup* EnergyGroupRadioGroup = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Page;
    void BuildControls();
    void BuildPage(int index);
    const Page& PageOf(int index) const;
    int PageOfKind(const std::string& kind) const;
    void NameEditChanged(QLineEdit* edit);
    void TagChanged(int page);
    void FillItems(Recorder& recorder, int page) const;
    // Whether the function is still held in the store's lists.
    bool IsListed(const Recorder* recorder) const;
    // Re-plots the function boxes' functions.
    void Replot();
    // One slice of the running read; the last one stores the series and runs the continuation.
    void ReadSlice();
    // The hourglass cursor and disabled function boxes while a read runs.
    void SetBusy(bool busy);
    void SetComboText(QComboBox* box, const std::string& text);
    void SetFunctionBoxesEnabled(bool enabled);

    ::ElementDB* ElementDB_ = nullptr;
    ::NodeDB* NodeDB_ = nullptr;
    ::ForceGpDB* ForceGpDB_ = nullptr;
    ::EnergyGpDB* EnergyGpDB_ = nullptr;
    ::RecorderDB* RecorderDB_ = nullptr;

    std::string LookupName;
    std::vector<float> VerticalSeries;
    std::vector<float> HorizontalSeries;
    std::vector<QLineEdit*> nameEdits_;
    std::vector<QComboBox*> tagBoxes_;
    bool reading_ = false;
    bool closing_ = false;
    bool busy_ = false;
    std::unique_ptr<PlotSeries::HistoryRead> read_;
    std::function<void()> afterRead_;
    // Zero-interval timer: one slice of the read per turn of the event loop.
    QTimer* sliceTimer_ = nullptr;
};
