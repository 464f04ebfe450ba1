#pragma once

#include "base/units/UnitControlCenter.h"
#include "dialogs/DialogFactory.h"
#include "dialogs/DialogRoles.h"
#include "main/TEngineProgressForm.h"
#include "main/TMainForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <array>

#include <memory>
#include <string>
#include <vector>

// Runs the event loop until the engine run the window started has ended (true) or the time is up
// (false); returns at once when no run is going.
inline bool WaitForEngineRunEnd(const TMainForm& form, int timeoutMs = 120000)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!form.Engine.IsRunning()) loop.quit();
    });
    tick.start(20);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (form.Engine.IsRunning()) loop.exec();
    return !form.Engine.IsRunning();
}

// A shown main window on an empty model that runs the engine program of this build.
inline std::unique_ptr<TMainForm> OpenWindowWithEngine()
{
    auto form = std::make_unique<TMainForm>();
    form->ClearModel();
    form->EngineFolderOverride = TestPaths::EngineFolder();
    form->show();
    return form;
}

// Stops an engine run the window started and closes its progress window.
inline void StopEngineRun(TMainForm& form)
{
    form.StopEngine();
    if (form.EngineProgressForm) form.EngineProgressForm->close();
}

// A stand-in for any dialog the main window opens: a plain window in every role that keeps the
// context it was made with and records, in order, every call the main window makes on it
// ("Create", "SetNodes 2", "Fill", ...).
class RecordingDialog final : public QWidget,
                              public MainFormDialog,
                              public ElementSelectionDialog,
                              public NodeSelectionDialog,
                              public ItemInfoDialog,
                              public AreaDialog,
                              public AnalysisSettingDialog,
                              public ResultReaderDialog,
                              public SelectionListDialog,
                              public SchoolToolDialog,
                              public ConstraintDialog {
public:
    RecordingDialog(std::string className, std::vector<std::string>* log, DialogContext* made)
        : context(made), className_(std::move(className)), log_(log)
    {
        setWindowTitle(QString::fromStdString(className_));
        Record("Create");
    }
    ~RecordingDialog() override { Record("Destroy"); }

    QWidget* Widget() override { return this; }
    void Fill() override { Record("Fill"); }
    void SetLineElements(const std::vector<LineElement*>& v) override { Record("SetLineElements", v.size()); }
    void SetLineElementList(const std::vector<LineElement*>& v) override { Record("SetLineElementList", v.size()); }
    void SetCurrentLineElement(LineElement*) override { Record("SetCurrentLineElement"); }
    void SetPanelElements(const std::vector<PanelElement*>& v) override { Record("SetPanelElements", v.size()); }
    void SetJointElements(const std::vector<JointElement*>& v) override { Record("SetJointElements", v.size()); }
    void SetCurrentPanelElement(PanelElement*) override { Record("SetCurrentPanelElement"); }
    void SetCurrentJointElement(JointElement*) override { Record("SetCurrentJointElement"); }
    void UpdateCurrentElements() override { Record("UpdateCurrentElements"); }
    void ShowCurrentValues() override { Record("ShowCurrentValues"); }
    void SetNodes(const std::vector<Node*>& v) override { Record("SetNodes", v.size()); }
    void SetSecondNodes(const std::vector<Node*>& v) override { Record("SetSecondNodes", v.size()); }
    void SetCurrentNode(Node*) override { Record("SetCurrentNode"); }
    void SetNodePair(Node*, Node*) override { Record("SetNodePair"); }
    void SetNodePairs(const std::vector<std::pair<Node*, Node*>>& v) override { Record("SetNodePairs", v.size()); }
    void SetAreas(const std::vector<AREA*>& v) override { Record("SetAreas", v.size()); }
    void SetCurrentArea(AREA*) override { Record("SetCurrentArea"); }
    void SetModeShapeReader(ReadModeShape3D* reader) override
    {
        Record(reader ? "SetModeShapeReader" : "SetModeShapeReader null");
    }
    void SetNodeReaders(ReadNodeDis3D* single, const std::vector<ReadNodeDis3D*>& v) override
    {
        Record(std::string("SetNodeReaders ") + (single ? "single " : "") + std::to_string(v.size()));
    }
    void SetHingeReaders(ReadPlasticHinge3D* single, const std::vector<ReadPlasticHinge3D*>& v) override
    {
        Record(std::string("SetHingeReaders ") + (single ? "single " : "") + std::to_string(v.size()));
    }
    void SetAnalysisTitle(const std::string& title) override { Record("SetAnalysisTitle " + title); }
    void ShowGeometricNonlinearOption() override { Record("ShowGeometricNonlinearOption"); }
    void RefreshLists() override { Record("RefreshLists"); }
    void SetConstraint(Constraint* c) override { Record("SetConstraint " + (c ? c->name : std::string("null"))); }
    void SetPreviewColors(const Color3& node, const Color3& beam, const Color3& column, const Color3& brace,
                          const Color3& background, const Color3& boundary) override
    {
        previewColors = {node, beam, column, brace, background, boundary};
        Record("SetPreviewColors");
    }
    void SetPushoverDirection(const std::string& direction) override { Record("SetPushoverDirection " + direction); }
    void SetAnimationMemoryBudget(std::int32_t budget) override
    {
        Record("SetAnimationMemoryBudget " + std::to_string(budget));
    }
    void SetModelBasePath(const std::string& path) override { Record("SetModelBasePath " + path); }
    void Prepare() override { Record("Prepare"); }
    void SetForceGroupItems(const std::vector<std::string>& items, const std::string& text) override
    {
        std::string call = "SetForceGroupItems";
        for (const std::string& item : items) call += " " + item;
        Record(call + " | " + text);
    }

    DialogContext* context = nullptr;  // what the dialog was made with
    std::array<Color3, 6> previewColors{};

private:
    void Record(const std::string& call) { log_->push_back(className_ + " " + call); }
    void Record(const std::string& call, std::size_t count) { Record(call + " " + std::to_string(count)); }

    std::string className_;
    std::vector<std::string>* log_;
};

// Each window test starts from cleared stores, the default units, no dialog class registered and
// an empty settings folder of its own; the platform layer records and answers.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsHome_.isValid());
        previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", settingsHome_.path().toUtf8());
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
        GridDB::Instance()->Reset();
        LoadCaseFactory::Instance()->Clear();
        LoadCaseFactory::Instance()->areaLoadMode.clear();
        CommandHistoryCenter::Instance()->Clear();
        UnitControlCenter::Instance()->Reset();
    }

    void TearDown() override
    {
        for (DialogName name : registered_) DialogFactory::Instance().Unregister(name);
        if (previousConfigHome_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", previousConfigHome_);
    }

    // Registers a recording stand-in for the dialog class; the stand-ins made are kept in order.
    void RegisterStandIn(DialogName className)
    {
        registered_.push_back(className);
        DialogFactory::Instance().Register(className, [this, className](DialogContext& context) {
            auto* dialog = new RecordingDialog(className.String(), &dialogLog, &context);
            standIns.push_back(dialog);
            return dialog;
        });
    }

    // Registers any maker for the dialog class, taken out again after the test.
    void RegisterCreator(DialogName className, DialogFactory::Creator creator)
    {
        registered_.push_back(className);
        DialogFactory::Instance().Register(className, std::move(creator));
    }

    // Registers the dialog class itself, taken out again after the test.
    template <class Dialog>
    void Register()
    {
        RegisterCreator(Dialog::ClassName,
                        [](DialogContext& context) -> MainFormDialog* { return new Dialog(context); });
    }

    // A node with every DOF free made straight into the store, numbered in the order made.
    Node* MakeNode(const char* name, float x, float y, float z, bool primary = true)
    {
        auto node = std::make_unique<Node>(++madeNodes_, x, y, z);
        node->name = name;
        node->primary = primary ? 1 : 0;
        node->dofFlags.assign(6, Node::kFree);
        return NodeDB::Instance()->AdoptNode(std::move(node));
    }

    std::string SettingsFolder() const { return settingsHome_.path().toStdString() + "/KORVAL"; }

    RecordingUi ui;
    std::vector<std::string> dialogLog;
    std::vector<RecordingDialog*> standIns;  // not owned: each frees itself when closed

private:
    QTemporaryDir settingsHome_;
    QByteArray previousConfigHome_;
    std::vector<DialogName> registered_;
    int madeNodes_ = 0;
};
