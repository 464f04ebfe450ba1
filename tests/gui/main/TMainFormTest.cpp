#include "main/TMainForm.h"

#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "main/KorvalApplication.h"
#include "main/TFeedBackForm.h"
#include "main/support/MainFormFixture.h"
#include "main/support/MainWindowProbe.h"
#include "model/DisplaySettings.h"
#include "model/ForceGpDB.h"
#include "records/PanelElementPropertiesFactory.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <link.h>
#include <map>
#include <stdexcept>

namespace {

// Reads the bytes unchanged; a file that cannot be opened gives an empty string, so callers that
// need the file check for that.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The three settings files' texts as the given settings would write them.
std::string SettingsText(const DisplaySettings& settings, const std::string& folder)
{
    // The scratch names differ from the real settings files. Two calls in one comparison can share
    // a folder because each call removes its files before it returns.
    const std::string colors = folder + "/compare_colors.txt";
    const std::string sizes = folder + "/compare_sizes.txt";
    const std::string items = folder + "/compare_items.txt";
    settings.WriteColorFile(colors);
    settings.WriteSizeFile(sizes);
    settings.WriteItemFile(items);
    std::string text = FileText(colors) + FileText(sizes) + FileText(items);
    std::filesystem::remove(colors);
    std::filesystem::remove(sizes);
    std::filesystem::remove(items);
    return text;
}

// Creation order does not change when a window is activated or raised, so the titles come in a
// predictable order.
std::vector<QString> ViewTitles(const TMainForm& form)
{
    std::vector<QString> titles;
    for (QMdiSubWindow* window : form.MdiArea->subWindowList(QMdiArea::CreationOrder))
        titles.push_back(window->widget()->windowTitle());
    return titles;
}

}  // namespace

TEST_F(MainFormTest, StartsWithoutSettingsFilesOnTheBuiltInDisplayAndIdle)
{
    TMainForm form;
    form.show();
    // A child widget counts as visible only while its window is shown, so the visibility checks
    // below need the window on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const std::string folder = QDir::tempPath().toStdString();
    // Comparing the written texts covers all the settings the three files hold, at the precision
    // the files keep.
    EXPECT_EQ(SettingsText(form, folder), SettingsText(DisplaySettings(), folder));
    EXPECT_EQ(form.NMomentValueColor, (DisplaySettings::Color3{0, 1, 0}));
    EXPECT_EQ(form.GroupLineSize, 1);
    // The selected line is twice as wide as the group line: 1 gives 2 here, and in the tests below
    // 3 gives 6 and 5 gives 10.
    EXPECT_EQ(form.SelectedLineWidth, 2);

    EXPECT_EQ(form.windowTitle(), QString("KORVAL"));
    EXPECT_EQ(form.StatusPanelText(0), QString("Mode"));
    EXPECT_EQ(form.StatusPanelText(3), QString("Powered by NEPRAL"));
    EXPECT_EQ(form.UnitComboBox->currentText(), QString("kgf-m"));
    EXPECT_FALSE(form.UnitComboBox->isVisible());
    EXPECT_FALSE(form.UnitComboBox->isEnabled());
    EXPECT_TRUE(form.Image1->isVisible());
    EXPECT_EQ(form.PlaneView, nullptr);
    EXPECT_EQ(form.View3D, nullptr);
    EXPECT_TRUE(form.MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(form.InputFilePath.empty());
    EXPECT_TRUE(form.ModelBasePath.empty());

    for (QTimer* timer : {form.Timer1, form.Timer2, form.Timer3}) {
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(timer->interval(), 20);
    }
    for (QToolButton* hidden : {form.SpeedButton5, form.SpeedButton32, form.SpeedButton33, form.SpeedButton31})
        EXPECT_FALSE(hidden->isVisible()) << hidden->toolTip().toStdString();
    EXPECT_TRUE(form.SpeedButton24->isChecked());
    EXPECT_FALSE(form.SpeedButton27->isEnabled());
    EXPECT_FALSE(form.SpeedButton7->isEnabled());
    EXPECT_FALSE(form.SpeedButton8->isEnabled());

    EXPECT_EQ(form.MODEL_VIEW, 1);
    // One sum checks that none of these view flags, each 0 or 1, is on beside MODEL_VIEW.
    EXPECT_EQ(form.MODE_SHAPE_VIEW + form.DEFORMED_SHAPE_VIEW + MainWindowProbe::GROUP_VIEW(form), 0);
    EXPECT_EQ(form.ElementSelectOption, 2);
    EXPECT_EQ(form.NodeSelectOption, 2);
    EXPECT_EQ(form.ViewsMayClose, 1);
    EXPECT_EQ(MainWindowProbe::PickSize(form), 5.0);
    EXPECT_EQ(form.AnimationMemoryBudget, 700000);
    // The literals carry F because 0.009 has no exact binary form: as a double it would differ
    // from the float value.
    EXPECT_EQ(form.NumberSmallThreshold, 0.009F);
    EXPECT_EQ(form.NumberLargeThreshold, 1e10F);
    EXPECT_EQ(form.NumberFormats, (std::array<std::string, 3>{"0.000E+00", "0.000E+00", "0.00"}));
    EXPECT_EQ(MainWindowProbe::NodeStippleFactor(form), 1);
    EXPECT_EQ(MainWindowProbe::FaceStippleFactor(form), 3);
    EXPECT_EQ(MainWindowProbe::NodeStipplePattern(form), 0x5555);
    EXPECT_EQ(form.AreaLoadMode, "BY_BEAN_SPAN_LOAD");
    EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_BEAN_SPAN_LOAD");
    EXPECT_EQ(form.GeometricNLCode, 1);
    EXPECT_EQ(form.OutputFlags, (std::array<std::int32_t, 7>{1, 1, 0, 1, 1, 2, 2}));
    EXPECT_EQ(form.OutputToEngine, 1);
    EXPECT_EQ(ElementDB::Instance()->GetViewPlaneType(), 0);
    EXPECT_EQ(ElementDB::Instance()->gridLineNumber, 1);
    // The window's pointers must be the shared instances, so that it and the rest of the program
    // work on the same data.
    EXPECT_EQ(form.GridDB, GridDB::Instance());
    EXPECT_EQ(form.PanelElementPropertiesFactory, PanelElementPropertiesFactory::Instance());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.questions.empty());
}

// Two windows in turn stand for two runs of the program; the settings pass between them through
// the files alone.
TEST_F(MainFormTest, SettingsWrittenByOneRunAreTheNextRunsWithTheGroupLinePushed)
{
    {
        // The inner block destroys the first window before the next one is created, as the end of
        // a run would.
        TMainForm form;
        form.BackgroundColor = {0.123456789F, 0.5F, 0.25F};
        form.GridColor = {0.1F, 0.2F, 0.3F, 0.45F};
        form.DblNodeTagColor = {0.9F, 0.8F, 0.7F};
        // This 9 is written to the file but does not survive the next start, where the group line
        // takes the widest line size, here the beam's 3.
        form.GroupLineSize = 9;
        form.BeamLineSize = 3;
        form.NodeInfoTagSize = 20;
        form.DisplayNodeTag = 1;
        form.DisplayGrid = 0;
        form.WriteDisplayColors();
        form.WriteDisplaySizes();
        form.WriteDisplayItems();
    }
    const std::string colors = FileText(SettingsFolder() + "/DisplayColor.txt");
    ASSERT_FALSE(colors.empty());
    // Numbers are written with six significant digits, so 0.123456789 becomes 0.123457, while 0.5
    // and 0.25 stay as they are.
    EXPECT_EQ(colors.substr(0, colors.find('\n')), "Background  0.123457  0.5  0.25");

    TMainForm next;
    EXPECT_FLOAT_EQ(next.BackgroundColor[0], 0.123457F);
    // Short decimals such as 0.45 read back to the same float, so these colours can be compared
    // exactly.
    EXPECT_EQ(next.GridColor, (DisplaySettings::Color4{0.1F, 0.2F, 0.3F, 0.45F}));
    EXPECT_EQ(next.DblNodeTagColor, (DisplaySettings::Color3{0.9F, 0.8F, 0.7F}));
    EXPECT_EQ(next.BeamLineSize, 3);
    EXPECT_EQ(next.GroupLineSize, 3);  // the widest line, not the file's 9
    EXPECT_EQ(next.SelectedLineWidth, 6);
    EXPECT_EQ(next.NodeInfoTagSize, 20);
    EXPECT_EQ(next.DisplayNodeTag, 1);
    EXPECT_EQ(next.DisplayGrid, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// An empty file is not the same as a missing one: it is read and leaves the items off, while a
// missing file leaves the defaults.
TEST_F(MainFormTest, AnEmptyItemsFileInTheUsersFolderSwitchesEverythingOff)
{
    std::filesystem::create_directories(SettingsFolder());
    // Opening the stream is enough to create the file, and nothing is written to it.
    std::ofstream(SettingsFolder() + "/DisplayItems.txt").flush();
    // The group line's own 1 gives way to the widest size, the column's 5, and the selected line
    // doubles that to 10.
    std::ofstream(SettingsFolder() + "/DisplaySize.txt") << "GroupLineSize 1\nColumnLineSize 5\n";
    TMainForm form;
    EXPECT_EQ(form.DisplayNode, 0);
    EXPECT_EQ(form.DisplayGrid, 0);
    EXPECT_EQ(form.Display_Area, 0);
    EXPECT_EQ(form.ColumnLineSize, 5);
    EXPECT_EQ(form.GroupLineSize, 5);
    EXPECT_EQ(form.SelectedLineWidth, 10);
    // The colours had no file: the defaults.
    EXPECT_EQ(form.BeamColor, (DisplaySettings::Color3{1, 1, 0}));
}

// Reading prefers the user's folder and falls back to the program's folder; writing goes to the
// user's folder, so the first write changes where the next read looks.
TEST_F(MainFormTest, ASettingsFileIsReadFromTheProgramsFolderWhenTheUserHasNone)
{
    TMainForm form;
    const std::string program = QCoreApplication::applicationDirPath().toStdString();
    EXPECT_EQ(form.DisplayFileToRead("DisplayColor.txt"), program + "/DisplayColor.txt");
    EXPECT_EQ(form.DisplayFileToWrite("DisplayColor.txt"), SettingsFolder() + "/DisplayColor.txt");
    form.WriteDisplayColors();
    EXPECT_EQ(form.DisplayFileToRead("DisplayColor.txt"), SettingsFolder() + "/DisplayColor.txt");
    // The choice is made for each file by itself: the colours now come from the user's folder, the
    // sizes still from the program's.
    EXPECT_EQ(form.DisplayFileToRead("DisplaySize.txt"), program + "/DisplaySize.txt");
}

TEST_F(MainFormTest, MenusCarryTheirCaptionsAndShortcuts)
{
    TMainForm form;
    struct Item {
        QAction* action;
        const char* caption;
        const char* shortcut;
        bool visible;
    };
    // An empty shortcut text stands for no shortcut, as it makes an empty key sequence. Items
    // expected to be invisible must still exist with their caption.
    const Item items[] = {
        {form.NewModel1, "New Model", "Ctrl+N", true},
        {form.DataRead, "Open", "Ctrl+O", true},
        {form.Reopen1, "Reopen", "Ctrl+R", true},
        {form.CloseAll, "Close All", "Shift+Ctrl+F12", true},
        {form.Exit1, "Exit", "Shift+F4", true},
        {form.New1, "New", "", false},
        {form.Vertical1, "Vertical", "Shift+F11", true},
        {form.Horizontal1, "Horizontal", "Shift+F12", true},
        {form.AboutKORVAL1, "Contact us", "", true},
        {form.AboutNEPRAL1, "About NEPRAL", "", false},
        {form.RunAnalysis, "Run All Analyses", "Ctrl+P", true},
        {form.RunGravityAnalysis1, "Run Gravity Analysis", "Ctrl+G", true},
        {form.RunMRFGravityAnalysis1, "Run Gravity Analysis W/O Braces", "", true},
        {form.PointertoSelect1, "Point", "Ctrl+Alt+P", true},
        {form.RubberBand1, "Rubber Band", "Ctrl+Alt+R", true},
        {form.IntersectingSelect1, "Intersecting Line", "Ctrl+Alt+I", true},
        {form.Search1, "Search", "Ctrl+Alt+S", true},
        {form.Deselect1, "Deselect", "Ctrl+Alt+D", true},
        {form.EditXZGridData, "Edit X - Z Grid Data", "Ctrl+F2", true},
        {form.EditStoryGridData, "Edit Story Grid Data", "Ctrl+F1", true},
        {form.EditInclinedPlane1, "Edit Inclined Plane", "Ctrl+F3", true},
        {form.AnalysisSetting1, "Analysis Setting", "Ctrl+Alt+A", true},
        {form.OutputSetting, "Output Setting", "Ctrl+Alt+O", true},
        {form.SetDisplayItems1, "Set Display Items", "Ctrl+I", true},
        {form.Structure1, "Show Structure", "Shift+F1", true},
        {form.DefineJEP, "Define Joint  Element Properties", "", true},
        {form.OpentheECHO2file1, "Open the *.ECHO2 file", "", false},
        {form.Lateral1, "Check the Lateral Capacity [VELDRUM]", "", false},
        {form.HingeProperties1, "Check the Hinge Properties [VELDRUM]", "", false},
        {form.SanptoGridIntersections1, "Sanp to Grid Intersections", "", true},
        {form.byBeamSpanLoad, "by Beam Span Load", "", true},
        {form.byNodalLoad, "by Nodal Load", "", true},
        {form.Gantro1, "Gantro", "", true},
        {form.Vosk1, "Vosk", "", true},
        {form.Plerime1, "Plerime", "", true},
        {form.Durnal1, "Durnal", "", true},
    };
    for (const Item& item : items) {
        // Stops the test before a missing action is dereferenced.
        ASSERT_NE(item.action, nullptr) << item.caption;
        EXPECT_EQ(item.action->text(), QString(item.caption));
        EXPECT_EQ(item.action->shortcut(), QKeySequence(item.shortcut)) << item.caption;
        EXPECT_EQ(item.action->isVisible(), item.visible) << item.caption;
    }
    // Both snap options start switched on and no drawing command is active.
    EXPECT_TRUE(form.SanptoGridIntersections1->isChecked());
    EXPECT_TRUE(form.SnaptoNodes1->isChecked());
    for (QAction* item : {form.AddBeamColumn1, form.AddTruss1, form.AddDamper1, form.AddNode1})
        EXPECT_FALSE(item->isChecked());
}

// A command with a menu item and a tool button is one action: the button keeps its own hint, the
// item its caption, and disabling the command disables both.
TEST_F(MainFormTest, AMenuItemAndItsToolButtonAreOneCommand)
{
    TMainForm form;
    struct Pair {
        QToolButton* button;
        QAction* item;
        const char* hint;
        const char* caption;
    };
    const Pair pairs[] = {
        {form.NewFileSpeedButton, form.NewModel1, "New Model", "New Model"},
        {form.OpenSpeedButton, form.DataRead, "Open File", "Open"},
        {form.SpeedButton27, form.SaveAs1, "Save", "Save"},
        {form.SpeedButton20, form.Deselect1, "Deselect", "Deselect"},
        {form.SpeedButton16, form.Search1, "Search and Select", "Search"},
        {form.SpeedButton1, form.DefineMaterial, "Define Material", "Define Material Properties"},
        {form.SpeedButton2, form.DefineFrameSection, "Define Section", "Define Frame Sections"},
        {form.SpeedButton3, form.RunAnalysis, "RUN KORVAL", "Run All Analyses"},
        {form.SpeedButton22, form.SetDisplayItems1, "Set Building View Options", "Set Display Items"},
        {form.SpeedButton5, form.Gantro1, "Gantro", "Gantro"},
        {form.SpeedButton31, form.Durnal1, "Durnal", "Durnal"},
    };
    for (const Pair& pair : pairs) {
        // Qt copies the action's text and tip to a button when the action becomes its default. A
        // hint that differs, such as Open File for the item Open, therefore has to be set on the
        // button after that.
        EXPECT_EQ(pair.button->defaultAction(), pair.item) << pair.hint;
        EXPECT_EQ(pair.button->text(), QString(pair.hint));
        EXPECT_EQ(pair.button->toolTip(), QString(pair.hint));
        EXPECT_EQ(pair.item->text(), QString(pair.caption));
    }

    form.SetSaveEnabled(true);
    EXPECT_TRUE(form.SaveAs1->isEnabled());
    EXPECT_TRUE(form.SpeedButton27->isEnabled());
    form.SetSaveEnabled(false);
    EXPECT_FALSE(form.SaveAs1->isEnabled());
    EXPECT_FALSE(form.SpeedButton27->isEnabled());
}

// Qt treats a key held by two active actions as ambiguous and triggers neither, so each key may
// have one owner.
TEST_F(MainFormTest, EveryShortcutBelongsToOneItemAndShiftF4ToExitAlone)
{
    TMainForm form;
    std::map<QString, QStringList> owners;
    // The search goes through all levels of children, so actions in submenus are included, and an
    // action with several shortcuts is entered under each.
    for (const QAction* action : form.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts()) owners[key.toString()] << action->text();
    for (const auto& [key, actions] : owners) EXPECT_EQ(actions.size(), 1) << key.toStdString();
    // A key without an owner would give an empty list here and fail the comparison.
    ASSERT_EQ(owners[QKeySequence("Shift+F4").toString()], QStringList{"Exit"});
}

TEST_F(MainFormTest, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    TMainForm form;
    // The creator throws while the New Model handler is running, so the exception has to pass
    // through the window's own code. The handler stops there, which is why no message about units
    // follows.
    RegisterCreator(DialogNames::TGridForm,
                    [](DialogContext&) -> MainFormDialog* { throw std::runtime_error("The grid could not be made"); });
    bool later = false;
    // The trigger runs from a timer, inside the event loop. The second timer fires only if the
    // loop is still running after the exception.
    QTimer::singleShot(0, &form, [&] { form.NewModel1->trigger(); });
    QTimer::singleShot(5, &form, [&] { later = true; });
    QTRY_VERIFY(later);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"The grid could not be made"}));

    // A tool button's handler likewise.
    ui.messages.clear();
    // A direct click runs the handler without going through the event loop, so the exception has
    // to be caught on the way out of the handler.
    form.NewFileSpeedButton->click();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"The grid could not be made"}));
}

// No main window exists in this test, so the exception can only be caught by the application
// object as it delivers the event.
TEST_F(MainFormTest, AnExceptionLeavingAnyEventIsCaughtAtTheEventLoop)
{
    // An object whose event handling throws, as a handler reached outside the menus would.
    class Throwing : public QObject {
    public:
        bool event(QEvent* e) override
        {
            // Only the user event throws; others go to the base class, which QObject needs for its
            // own work.
            if (e->type() == QEvent::User) throw std::logic_error("Invalid Value");
            return QObject::event(e);
        }
    } throwing;
    // Qt takes ownership of a posted event. The next call delivers it at once, so no event loop
    // has to run.
    QCoreApplication::postEvent(&throwing, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&throwing, QEvent::User);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Value"}));
}

TEST_F(MainFormTest, NewModelAsksForTheTitleOpensTheGridDialogAndAsksForUnits)
{
    RegisterStandIn(DialogNames::TGridForm);
    TMainForm form;
    // Each entry answers one input box; an empty optional stands for Cancel.
    ui.inputs = {std::string("Two-storey frame")};
    form.NewModel1->trigger();
    ASSERT_EQ(ui.inputBoxes.size(), 1U);
    EXPECT_EQ(ui.inputBoxes[0].caption, "Analysis Title");
    EXPECT_EQ(ui.inputBoxes[0].prompt, "Title");
    EXPECT_EQ(ui.inputBoxes[0].defaultText, "");
    EXPECT_EQ(form.AnalysisTitle, "Two-storey frame");
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"TGridForm Create"}));
    ASSERT_EQ(standIns.size(), 1U);
    EXPECT_EQ(standIns[0]->context, &form);
    EXPECT_TRUE(standIns[0]->isVisible());
    EXPECT_EQ(form.OpenDialog(DialogNames::TGridForm), standIns[0]);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please define units of the system!"}));

    // Cancelling the title gives an empty title; the grid dialog still opens.
    standIns[0]->close();
    ui.inputs = {std::nullopt};
    // The old title is set so that the empty one afterwards shows that Cancel overwrites it rather
    // than keeping it.
    form.AnalysisTitle = "old";
    form.NewFileSpeedButton->click();
    EXPECT_EQ(form.AnalysisTitle, "");
    EXPECT_EQ(standIns.size(), 2U);
}

// Without a creator, creating a dialog yields null, and New Model has to carry on past that to its
// message about units.
TEST_F(MainFormTest, AClassNobodyRegisteredOpensNothing)
{
    TMainForm form;
    EXPECT_EQ(form.CreateDialog(DialogNames::TGridForm), nullptr);
    EXPECT_EQ(form.OpenDialog(DialogNames::TGridForm), nullptr);
    form.NewModel1->trigger();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please define units of the system!"}));
    EXPECT_EQ(form.OpenDialog(DialogNames::TGridForm), nullptr);
}

TEST_F(MainFormTest, ADialogIsForgottenOnceItHasClosed)
{
    RegisterStandIn(DialogNames::TAssignNodeForceForm);
    // The window is held by pointer so that the test can destroy it and still read the log
    // afterwards.
    auto form = std::make_unique<TMainForm>();
    MainFormDialog* dialog = form->CreateDialog(DialogNames::TAssignNodeForceForm);
    ASSERT_NE(dialog, nullptr);
    form->ShowDialog(dialog);
    EXPECT_EQ(form->OpenDialog(DialogNames::TAssignNodeForceForm), dialog);
    dialog->Widget()->close();
    // Closing only schedules the destruction, so the check waits while the event loop runs. The
    // dialog pointer must not be used after this.
    QTRY_COMPARE(form->OpenDialog(DialogNames::TAssignNodeForceForm), nullptr);
    EXPECT_EQ(dialogLog.back(), "TAssignNodeForceForm Destroy");

    // A dialog still open goes with the main window.
    form->CreateDialog(DialogNames::TAssignNodeForceForm);
    form.reset();
    EXPECT_EQ(dialogLog.back(), "TAssignNodeForceForm Destroy");
}

TEST_F(MainFormTest, AModelInMemoryGetsBothViewsTiledSideBySideAndAHiddenSelectionDialog)
{
    RegisterStandIn(DialogNames::TSelectionForm);
    TMainForm form;
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Opens the views on the model in memory, without asking for a title or opening the grid
    // dialog.
    form.New1Click();
    ASSERT_NE(form.PlaneView, nullptr);
    ASSERT_NE(form.View3D, nullptr);
    // The 3-D view is created first, so windows[0] is the 3-D view and windows[1] the plane view
    // in the checks below.
    EXPECT_EQ(ViewTitles(form), (std::vector<QString>{"3D Perspective View", "Plane View"}));
    const auto windows = form.MdiArea->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 2);
    // Equal tops and heights with no horizontal overlap mean side by side: the 3-D view on the
    // left, the plane view on the right.
    EXPECT_EQ(windows[0]->geometry().top(), windows[1]->geometry().top());
    EXPECT_EQ(windows[0]->height(), windows[1]->height());
    EXPECT_LT(windows[0]->geometry().right(), windows[1]->geometry().left());
    EXPECT_EQ(form.View3D->Zoom, (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(form.PlaneView->Pan, (std::array<float, 3>{0, 0, 0}));

    ASSERT_EQ(standIns.size(), 1U);
    EXPECT_EQ(MainWindowProbe::SelectionDialog(form), standIns[0]);
    // The selection dialog is made together with the views but stays hidden until it is wanted.
    EXPECT_FALSE(standIns[0]->isVisible());
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"TSelectionForm Create"}));
    EXPECT_EQ(standIns[0]->context, &form);

    // Horizontal stacks the same two windows instead: equal left edges and widths, the first above
    // the second.
    form.Horizontal1->trigger();
    EXPECT_EQ(windows[0]->geometry().left(), windows[1]->geometry().left());
    EXPECT_EQ(windows[0]->width(), windows[1]->width());
    EXPECT_LT(windows[0]->geometry().bottom(), windows[1]->geometry().top());

    // New Model with a model open shows the structure and offers to close the model first;
    // Cancel keeps it and asks nothing more.
    form.MODEL_VIEW = 0;
    ui.questions.clear();
    ui.answers = {false};
    form.NewModel1->trigger();
    EXPECT_EQ(form.MODEL_VIEW, 1);
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Close All?");
    EXPECT_TRUE(ui.inputBoxes.empty());
    EXPECT_TRUE(ui.messages.empty());

    // A view the user closes is forgotten.
    windows[1]->close();
    // The view is destroyed later by the event loop, so its pointer becomes null only after a
    // wait; the other view's pointer must not be touched.
    QTRY_COMPARE(form.PlaneView, nullptr);
    EXPECT_NE(form.View3D, nullptr);
}

// The timers stop before the question is answered, so after Cancel the animation stays stopped
// although the model, its views and its path remain.
TEST_F(MainFormTest, CloseAllAnsweredCancelLeavesTheModelButStopsTheTimers)
{
    TMainForm form;
    form.New1Click();
    form.InputFilePath = "/tmp/frame.ipt";
    form.ModelBasePath = "/tmp/frame";
    form.Timer1->start();
    ui.answers = {false};
    form.CloseAll->trigger();
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Close All?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_NE(form.PlaneView, nullptr);
    EXPECT_NE(form.View3D, nullptr);
    EXPECT_EQ(form.InputFilePath, "/tmp/frame.ipt");
}

TEST_F(MainFormTest, CloseAllReturnsToIdleAndKeepsTheUnits)
{
    TMainForm form;
    form.UnitComboBox->setCurrentText("kN-cm");
    // The handler is called directly, so the test does not depend on which signal of the box it is
    // connected to.
    form.UnitComboBoxChange(form.UnitComboBox);
    form.New1Click();
    // This and the assignments below put each field in a state that differs from idle, so that the
    // checks afterwards prove a reset and not a value left from the start.
    form.ViewsMayClose = 0;
    form.InputFilePath = "/tmp/frame.ipt";
    form.ModelBasePath = "/tmp/frame";
    form.AnalysisTitle = "frame";
    form.setWindowTitle("KORVAL - SE-/tmp/frame.ipt");
    form.SelectSpeedButton->setChecked(true);
    form.CloseAll->trigger();
    EXPECT_EQ(form.PlaneView, nullptr);
    EXPECT_EQ(form.View3D, nullptr);
    // The window's pointers are null at once, but the subwindows themselves go later, in the event
    // loop.
    QTRY_VERIFY(form.MdiArea->subWindowList().isEmpty());
    EXPECT_EQ(form.ViewsMayClose, 1);
    EXPECT_TRUE(form.InputFilePath.empty());
    EXPECT_TRUE(form.ModelBasePath.empty());
    EXPECT_TRUE(form.AnalysisTitle.empty());
    EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    EXPECT_EQ(form.windowTitle(), QString("KORVAL"));
    EXPECT_TRUE(form.SpeedButton24->isChecked());
    // The units belong to the shared unit centre, and the kN-cm chosen above must outlast the
    // closed model.
    EXPECT_EQ(UnitControlCenter::NameOf(UnitControlCenter::Instance()->CurrentForceUnit()), "kN");
    EXPECT_EQ(UnitControlCenter::NameOf(UnitControlCenter::Instance()->CurrentLengthUnit()), "cm");
}

// Exit must stop a running timer as well as close the window. The object lives to the end of the
// test, so its state can still be read after closing.
TEST_F(MainFormTest, ExitStopsTheTimersAndClosesTheWindow)
{
    TMainForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Timer2->start();
    form.Exit1->trigger();
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainFormTest, HelpShowsTheContactBoxAndOpensTheMakersPage)
{
    TMainForm form;
    form.AboutKORVAL1->trigger();
    ASSERT_FALSE(MainWindowProbe::FeedBackForm(form).isNull());
    EXPECT_EQ(MainWindowProbe::FeedBackForm(form)->windowTitle(), QString("Contact us"));
    EXPECT_TRUE(MainWindowProbe::FeedBackForm(form)->isVisible());

    // The handler is called directly because its menu item is hidden.
    form.AboutNEPRAL1Click();
    EXPECT_EQ(ui.openedUrls.size(), 1U);
    EXPECT_TRUE(ui.messages.empty());
    // Makes the recorded browser start fail, which the handler must report with a message.
    ui.browserWorks = false;
    form.AboutNEPRAL1Click();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Didn't make it!"}));
}

TEST_F(MainFormTest, FreeingTheResultReadersLeavesTheResults)
{
    TMainForm form;
    // Switched on beforehand so that the 0 below shows that freeing the readers also ends the
    // animation.
    form.Results().NodeAnimationOn = 1;
    form.FreeResultReaders();
    EXPECT_EQ(form.Results().NodeAnimationOn, 0);
    EXPECT_EQ(form.Results().ModeShapeReader, nullptr);
    EXPECT_TRUE(form.Results().NodeReaders().empty());
    EXPECT_TRUE(form.Results().HingeReaders().empty());
    EXPECT_EQ(form.Results().CurrentNodeReader, nullptr);
    // With no readers left there are no chunks without a number, so both checks hold.
    EXPECT_TRUE(form.Results().NodeChunksNumbered());
    EXPECT_TRUE(form.Results().HingeChunksNumbered());
}

namespace {

// Mesa's drivers, loaded when a test draws with OpenGL (the plot panel's tests under Xvfb), keep
// some memory to the end of the process and are unloaded when the last display closes, so the
// leak checker could neither name nor suppress what they keep: the drivers loaded now stay
// loaded, and their allocations are reported under their own names (and suppressed).
int KeepDriverLoaded(dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    // RTLD_NOLOAD finds a library only if it is already loaded, and RTLD_NODELETE then keeps it
    // loaded until the process ends. The handle is not needed, since no symbol is looked up.
    if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr ||
                            std::strstr(name, "libGLX_mesa") != nullptr))
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    // Zero tells dl_iterate_phdr to go on to the next library; another value would end the walk.
    return 0;
}

}  // namespace

// The window tests need one application object for the whole program. They never need a display:
// without one set by CTest (listing the tests, running the program by hand) they use the offscreen
// platform too.
int main(int argc, char** argv)
{
    // Qt chooses its platform while the application object is being constructed, so the variable
    // has to be set before that. A value set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    KorvalApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Runs after the tests, when the drivers they needed are loaded, and before the application
    // object is destroyed on return, which may close the display and unload them.
    dl_iterate_phdr(KeepDriverLoaded, nullptr);
    return status;
}

namespace {

// Views and a display dialog that, like the real ones, look at the main window when they go:
// a view lets the main window forget it, the dialog reads the selection it was opened on.
class WatchingPlaneView final : public QWidget, public PlaneViewWindow {
public:
    WatchingPlaneView(TMainForm* form, std::vector<std::string>* log) : form_(form), log_(log) {}
    ~WatchingPlaneView() override
    {
        // The guarded pointer is null once the main window is gone. The entry is therefore logged
        // only if the view goes while the window still exists and still points to this view.
        if (form_ && form_->PlaneView == this) {
            form_->PlaneView = nullptr;
            log_->push_back("plane view left the main window");
        }
    }
    QWidget* Widget() override { return this; }
    void FormPaint() override {}
    void SetLabelFontHeights(int, int) override {}

private:
    QPointer<TMainForm> form_;
    std::vector<std::string>* log_;
};

class WatchingView3D final : public QWidget, public View3DWindow {
public:
    WatchingView3D(TMainForm* form, std::vector<std::string>* log) : form_(form), log_(log) {}
    ~WatchingView3D() override
    {
        // The same test as for the plane view: a missing log entry means that the window was gone
        // first or had already forgotten this view.
        if (form_ && form_->View3D == this) {
            form_->View3D = nullptr;
            log_->push_back("3-D view left the main window");
        }
    }
    QWidget* Widget() override { return this; }
    void FormPaint() override {}
    void SetLabelFontHeights(int, int) override {}

private:
    QPointer<TMainForm> form_;
    std::vector<std::string>* log_;
};

// Reads the selection through its context when it goes.
class SelectionReadingDialog final : public QWidget, public MainFormDialog {
public:
    SelectionReadingDialog(DialogContext& context, std::vector<std::string>* log)
        : context_(&context), window_(dynamic_cast<QObject*>(&context)), log_(log)
    {
    }
    ~SelectionReadingDialog() override
    {
        // The plain context pointer may be used only while the guarded one shows that the window
        // still exists.
        if (window_)
            log_->push_back("dialog saw " + std::to_string(context_->ModelSelection()->SelectedNodes.size()) +
                            " selected node");
    }
    QWidget* Widget() override { return this; }

private:
    DialogContext* context_;
    QPointer<QObject> window_;
    std::vector<std::string>* log_;
};

}  // namespace

// If the views and the dialog were left to Qt's deletion of child widgets, they would go after the
// main window's own members, and their destructors would read a selection and view pointers that
// no longer exist.
TEST_F(MainFormTest, DestroyingTheMainWindowWithItsViewsAndDialogsOpenLetsThemGoFirst)
{
    // Declared before the window so that it outlives the views and the dialog, which write to it
    // as they are destroyed, even if an assertion ends the test early.
    std::vector<std::string> log;
    RegisterCreator(DialogNames::TAssignNodalLumpMassForm,
                    [&log](DialogContext& context) { return new SelectionReadingDialog(context, &log); });
    auto form = std::make_unique<TMainForm>();
    form->Views.MakePlaneView = [&log, f = form.get()](ViewHost&) { return new WatchingPlaneView(f, &log); };
    form->Views.MakeView3D = [&log, f = form.get()](ViewHost&) { return new WatchingView3D(f, &log); };
    form->show();
    form->New1Click();
    ASSERT_NE(form->PlaneView, nullptr);
    ASSERT_NE(form->View3D, nullptr);
    Node* node = NodeDB::Instance()->AddNodeAt(0, 0, 0);
    // One selected node gives the count that the dialog must still read during destruction.
    form->SelectedNodes.push_back(node);
    form->ShowDialog(form->CreateDialog(DialogNames::TAssignNodalLumpMassForm));
    // A running timer is part of the case: destroying the window must cope with it too.
    form->Timer1->start();

    form.reset();
    // The order in which the three go is not fixed by this test, so the entries are sorted before
    // they are compared.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"3-D view left the main window", "dialog saw 1 selected node",
                                             "plane view left the main window"}));
}

// The shown groups are pointers into the group database, so they must be dropped together with the
// groups when the model is cleared.
TEST_F(MainFormTest, ClearingTheModelForgetsTheGroupsShownInColour)
{
    TMainForm form;
    ForceGpDB::Instance()->AddGroup("FG_1F");
    form.ShownGroups = {ForceGpDB::Instance()->FindGroup("FG_1F")};
    // Confirms that the lookup found the group, so that the colour below is made for a real one.
    ASSERT_NE(form.ShownGroups[0], nullptr);
    form.AssignGroupColors();
    // One shown group gives one colour, so the empty list at the end shows that clearing removed
    // it.
    ASSERT_EQ(MainWindowProbe::ShownGroupColors(form).size(), 1U);
    form.ClearModel();
    EXPECT_TRUE(ForceGpDB::Instance()->GetGroupNames().empty());
    EXPECT_TRUE(form.ShownGroups.empty());
    EXPECT_TRUE(MainWindowProbe::ShownGroupColors(form).empty());
}
