// Renders the result displays of the two-storey example to PNG pictures, for the guides (docs/): the
// example is opened and run from the main window in a scratch folder, then its first mode shape
// and a deformed step with its plastic hinges are drawn in the 3-D view (saved from the view's own
// framebuffer), the roof's sway and a column's moment are made plot functions in the plot window
// (the moment shown over time) and the energy distribution is shown in the energy window (both
// saved as the windows show them). The
// displays are chosen through the display dialogs, as a user chooses them. Needs an X display with
// OpenGL (run it under xvfb-run, see scripts/render-results.sh).
//
// Usage: korval_render_results OUTPUT_FOLDER EXAMPLES_FOLDER ENGINE_FOLDER
// Writes frame_timehistory_mode1.png, frame_timehistory_hinges.png, frame_timehistory_plot.png and
// frame_timehistory_energy.png.

#include "base/PlatformUi.h"
#include "dialogs/DialogFactory.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/ResultWindowDialogs.h"
#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "dialogs/TSetShowModeShapeForm.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "plots/TShowEnergyForm.h"
#include "results/ReadNodeDis3D.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"
#include "widgets/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Opens the file it is given, runs the file as it stands (no save first) and reports messages on
// the console; a message means a picture may be wrong.
class ScriptUi final : public PlatformUi {
public:
    void ShowMessage(const std::string& text) override
    {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        ++messages;
    }
    bool Confirm(const std::string& text, const std::string&) override { return text != "Update this *.ipt file"; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
    std::string OpenFileName(const std::string&, const std::string&) override { return file; }
    std::string file;
    int messages = 0;
};

// Window pictures keep their few colours in a palette, which keeps the files small.
QImage Paletted(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

bool Saved(const QImage& image, const fs::path& file)
{
    const bool saved = !image.isNull() && image.save(QString::fromStdString(file.string()));
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file.string().c_str());
    return saved;
}

template <class Dialog>
Dialog* Opened(TMainForm& form)
{
    MainFormDialog* open = form.OpenDialog(Dialog::ClassName);
    return open == nullptr ? nullptr : dynamic_cast<Dialog*>(open);
}

// Runs the event loop for a few milliseconds: pending paints and posted events are handled.
void Settle()
{
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the plot window's read of the result files is over.
void WaitForRead(const TDisplayResponseTimeHistoryForm& plots)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!plots.IsReading()) loop.quit();
    });
    poll.start(1);
    if (plots.IsReading()) loop.exec();
}

// The view's frame cut to what is drawn on its background, with a margin.
QImage ViewFrame(TOpenGLForm& view)
{
    Settle();
    const QImage frame = view.Surface()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    if (frame.isNull()) return frame;
    const QRgb background = frame.pixel(0, 0);
    QRect drawn;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != background) drawn |= QRect(x, y, 1, 1);
    if (drawn.isEmpty()) return frame;
    return frame.copy(drawn.adjusted(-40, -40, 40, 40).intersected(frame.rect()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER EXAMPLES_FOLDER ENGINE_FOLDER\n", argv[0]);
        return 2;
    }
    PrepareOpenGL();
    QApplication application(argc, argv);
    StartGlut(argc, argv);
    if (!OpenGLAvailable()) {
        std::fprintf(stderr, "no OpenGL display (run under xvfb-run)\n");
        return 1;
    }
    const fs::path output = fs::absolute(argv[1]);
    const fs::path examples = argv[2];
    fs::create_directories(output);
    ScriptUi ui;
    PlatformUi::Install(&ui);

    // The engine writes its result files beside the model: a copy in a scratch folder is run.
    QTemporaryDir scratch;
    const fs::path folder = scratch.path().toStdString();
    std::error_code error;
    for (const char* name : {"frame_timehistory.ipt", "frame_timehistory_eq.txt"})
        fs::copy_file(examples / name, folder / name, error);
    if (error) {
        std::fprintf(stderr, "could not copy the example from %s\n", examples.string().c_str());
        return 1;
    }
    RegisterDialogs();
    int failures = 0;
    {
        TMainForm form;
        form.ClearModel();
        form.EngineFolderOverride = fs::absolute(argv[3]).string();
        RegisterPlaneView(form.Views);
        RegisterView3D(form.Views);
        form.resize(1400, 1000);
        form.show();

        ui.file = (folder / "frame_timehistory.ipt").string();
        form.DataReadExecute(nullptr);
        form.RunAnalysisExecute(nullptr);
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!form.Engine.IsRunning()) loop.quit();
        });
        tick.start(20);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        if (form.Engine.IsRunning()) loop.exec();
        auto* view = dynamic_cast<TOpenGLForm*>(form.View3D);
        if (form.Engine.IsRunning() || !form.LastEngineRunEnd || form.LastEngineRunEnd->exitCode != 0 ||
            view == nullptr || !QTest::qWaitForWindowExposed(view)) {
            std::fprintf(stderr, "the example did not run, or the 3-D view is missing%s\n",
                         form.LastEngineRunEnd ? ("; engine: " + form.LastEngineRunEnd->output).c_str() : "");
            form.StopEngine();
            form.CloseAllExecute(nullptr);
            PlatformUi::Install(nullptr);
            return 1;
        }
        // The 3-D view filling the MDI area, the frame (8 m with its sway) on about 70 % of it,
        // turned a little.
        view->showMaximized();
        Settle();
        form.DisplayGrid = 0;
        form.DisplayCoordinateRef = 0;
        form.BeamLineSize = form.ColumnLineSize = 2;
        Camera3D camera = view->Camera();
        const float unitsPerPixel = 2 * 1000 * std::tan(15 * 3.14159265F / 180) / static_cast<float>(view->height());
        const float scale = 0.7F * static_cast<float>(std::min(view->width(), view->height())) * unitsPerPixel / 9;
        camera.scale = {scale, scale, scale};
        camera.rotation = {8, 18, 0};
        camera.pan = {0, 0, 0};
        view->SetCamera(camera);

        // ---- Mode 1 at scale 10. ----
        form.SpeedButton10Click(nullptr);
        if (auto* modes = Opened<TSetShowModeShapeForm>(form)) {
            modes->LabeledEdit1->setText("1");
            modes->LabeledEdit2->setText("10");
            modes->BitBtn1Click();
            if (!Saved(ViewFrame(*view), output / "frame_timehistory_mode1.png")) ++failures;
        } else {
            ++failures;
        }

        // ---- The step of the largest roof sway, amplified to about a metre, with the hinges
        // accumulated to that step. ----
        form.SpeedButton11Click(nullptr);
        const Node* roof = NodeDB::Instance()->FindNode("R1");
        int swayStep = 1;
        double sway = 0;
        for (int step = 1; roof != nullptr && step <= form.Results().NodeStepCount; ++step)
            if (ReadNodeDis3D* reader = form.Results().NodeReaderForStep(step)) {
                const double ux = reader->GetDisplacement(step, 1, roof->number);
                if (std::fabs(ux) > std::fabs(sway)) {
                    sway = ux;
                    swayStep = step;
                }
            }
        const int amplification = sway == 0.0 ? 20 : static_cast<int>(std::ceil(1.0 / std::fabs(sway)));
        if (auto* deformed = Opened<TSetShowDeformShapeForm>(form)) {
            deformed->LabeledEdit2->setText(QString::number(swayStep));
            deformed->LabeledEdit1->setText(QString::number(amplification));
            deformed->BitBtn1Click();
        }
        // Once to read the hinges, once more with a standard size that draws the largest as a
        // circle of 0.25 m radius (a value equal to the size is drawn 10 plane-view pixels long,
        // a circle's radius is half that).
        double largest = 0;
        for (int pass = 0; pass < 2; ++pass) {
            form.SpeedButton23Click(nullptr);
            auto* hinges = Opened<TSetPlasticHingeDisplayForm>(form);
            if (hinges == nullptr) break;
            hinges->LabeledEdit2->setText(QString::number(swayStep));
            hinges->SetRadioGroup1Index(3);  // "Accumulative(+)"
            if (pass == 1 && largest > 0) {
                hinges->SetPH_DisplayRadioGroupIndex(0);
                hinges->LabeledEdit3->setText(
                    QString::number(largest * 0.5 * 10 * GridDB::Instance()->scale / 0.25, 'g', 10));
            }
            hinges->CheckBox1->setChecked(true);  // on the deformed shape of the same step
            hinges->LabeledEdit1->setText(QString::number(amplification));
            hinges->BitBtn1Click();
            for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
                for (int value = 1; value <= 8; ++value)
                    largest = std::max(largest, std::fabs(e->hingeValues[static_cast<std::size_t>(value)]));
        }
        if (!Saved(ViewFrame(*view), output / "frame_timehistory_hinges.png")) ++failures;

        // ---- The plot window: the moment at the foot of column C1 over time. ----
        form.SpeedButton30Click(nullptr);
        MainFormDialog* plotDialog = form.OpenDialog(ResponseTimeHistoryDialog::ClassName);
        auto* plots =
            plotDialog == nullptr ? nullptr : dynamic_cast<TDisplayResponseTimeHistoryForm*>(plotDialog->Widget());
        if (plots != nullptr) {
            plots->resize(1100, 950);
            plots->FunctionPageControl->setCurrentIndex(0);
            plots->NodeResponseDOFRadioGroup->Button(0)->click();
            plots->NodeResponseRadioGroup->Button(0)->click();
            plots->NODEComboBox->setCurrentText("R1");
            plots->BitBtn1Click();
            WaitForRead(*plots);
            plots->FunctionPageControl->setCurrentIndex(1);
            plots->ElementResponseTypeRadioGroup->Button(0)->click();
            plots->ElementResponseRadioGroup->Button(2)->click();
            plots->LINEELEMENTComboBox->setCurrentText("C1");
            plots->BitBtn1Click();
            WaitForRead(*plots);
            plots->DrawLineCheckBox->setChecked(true);
            plots->DrawPlot();
            if (!QTest::qWaitForWindowExposed(plots)) ++failures;
            Settle();
            if (!Saved(Paletted(plots->grab().toImage()), output / "frame_timehistory_plot.png")) ++failures;
            plots->close();
        } else {
            ++failures;
        }

        // ---- The energy window. ----
        form.SpeedButton29Click(nullptr);
        MainFormDialog* energyDialog = form.OpenDialog(ShowEnergyDialog::ClassName);
        auto* energy = energyDialog == nullptr ? nullptr : dynamic_cast<TShowEnergyForm*>(energyDialog->Widget());
        if (energy != nullptr) {
            energy->InputEnergy_CheckBox->setChecked(true);
            energy->Redraw();
            if (!QTest::qWaitForWindowExposed(energy)) ++failures;
            Settle();
            if (!Saved(Paletted(energy->grab().toImage()), output / "frame_timehistory_energy.png")) ++failures;
            energy->close();
        } else {
            ++failures;
        }
        Settle();
        form.CloseAllExecute(nullptr);
    }
    for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
    PlatformUi::Install(nullptr);
    if (ui.messages > 0) std::fprintf(stderr, "%d message(s) shown: check the pictures\n", ui.messages);
    return failures == 0 && ui.messages == 0 ? 0 : 1;
}
