// The main window's controls: the MDI area, menus, popup menus, tool bars, combo boxes, status
// bar, start picture and timers, each wired to its handler.

#include "main/TMainForm.h"

#include "base/ExceptionWall.h"
#include "widgets/TypedComboBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The cream background of the window.
const QColor kCream(255, 251, 240);

}  // namespace

// Makes one command of the window: an action with its caption, an optional key and an optional
// handler, appended to a menu when one is given. The handler receives the action itself as its
// QObject argument. The action is returned so that the caller can keep it in a member and put it
// in a second menu or on a button.
QAction* TMainForm::AddItem(QMenu* menu, const QString& caption, void (TMainForm::*handler)(QObject*),
                            const QKeySequence& shortcut)
{
    // The window is the parent because a menu does not take ownership of an action added to it.
    // That is what lets one action appear in several menus and on a tool button while being
    // deleted once, with the window.
    auto* action = new QAction(caption, this);
    // A key must belong to one action alone: when two enabled actions of a window share a
    // shortcut, Qt reports it as ambiguous and triggers neither.
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    // The lambda outlives this call, so it holds the handler and the action by value. The handler
    // is entered through RunGuarded, as for the buttons, the timers and the plane box, because Qt
    // does not support an exception leaving a slot. A null handler leaves the action without any
    // effect of its own.
    if (handler != nullptr)
        connect(action, &QAction::triggered, this,
                [this, handler, action] { RunGuarded([&] { (this->*handler)(action); }); });
    // With a null menu the action exists but has no place on screen until the caller gives it one,
    // as happens with Undo, Redo and Delete, which go to the window and the tool bar.
    if (menu != nullptr) menu->addAction(action);
    return action;
}

// Puts an existing action on a tool bar instead of wiring a second handler. The button is a view
// of the action: a click triggers it, and its text, tool tip, enabled state and check mark follow
// it. The hint is stored in the action, so a second button made for the same action with another
// hint would change the text of the first one too.
QToolButton* TMainForm::AddCommandButton(QToolBar* bar, QAction* command, const QString& hint)
{
    // The button shows the hint; the menu item keeps its caption.
    command->setIconText(hint);
    command->setToolTip(hint);
    auto* button = new QToolButton(bar);
    // From here on the state is set on the action, not on the button. When UpdateCommandStates
    // disables DeleteAction, for example, SpeedButton17 goes grey with it, and a click on the
    // button reaches the handler with the action as its argument.
    button->setDefaultAction(command);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

// Makes a button with a handler of its own and no action behind it, for commands that have no menu
// item or must be able to stay down independently of one. The handler receives the button.
// Disabling a menu item that happens to use the same handler does not disable such a button.
QToolButton* TMainForm::AddButton(QToolBar* bar, const QString& hint, void (TMainForm::*handler)(QObject*))
{
    auto* button = new QToolButton(bar);
    button->setText(hint);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // The signal is clicked, which setChecked does not send. Code that presses a button itself
    // must therefore call the handler too, as FinishModelLoad does with SpeedButton9Click and
    // SpeedButton9->setChecked(true). With a null handler a click changes no more than the
    // button's own state.
    if (handler != nullptr)
        connect(button, &QToolButton::clicked, this,
                [this, handler, button] { RunGuarded([&] { (this->*handler)(button); }); });
    bar->addWidget(button);
    return button;
}

// Creates the window's controls in the order in which they depend on each other: the MDI area
// before the labels lying on its viewport, the menus before the tool bars that reuse their
// actions, and the command states at the end, when the actions they switch exist.
void TMainForm::BuildControls()
{
    setFont(QFont("Arial"));
    MdiArea = new QMdiArea(this);
    MdiArea->setBackground(kCream);
    // The main window takes ownership of its central widget, and setting another one later would
    // delete this one together with the two labels on its viewport.
    setCentralWidget(MdiArea);

    // The start picture lies on the MDI area, under the views.
    Image1 = new QLabel("KORVAL", MdiArea->viewport());
    QFont title("Arial", 36, QFont::Bold);
    Image1->setFont(title);
    Image2 = new QLabel(MdiArea->viewport());
    // This label has neither text nor picture yet, so it stays out of sight from the start.
    Image2->hide();

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer3 = new QTimer(this);
    // Setting the interval does not start a timer. At 20 ms a running timer ticks at most 50 times
    // a second. ResumeAfterRead restarts the timers with start() and no argument, which takes up
    // the interval stored in the timer.
    for (QTimer* timer : {Timer1, Timer2, Timer3}) timer->setInterval(20);
    // The timer passes itself as the sender argument. These connections stay in place while
    // PauseForRead holds the timers stopped, so resuming needs no new wiring.
    connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer1Timer(Timer1); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer2Timer(Timer2); }); });
    connect(Timer3, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer3Timer(Timer3); }); });

    // This has to come before the tool bars: AddCommandButton writes to the action it is given at
    // once, and NewModel1, DataRead, SaveAs1 and the others are still unset until the menus are
    // built.
    BuildMenus();
    BuildToolBars();
    BuildStatusBar();
    // This has to follow both builders, since it switches DataSave, which BuildMenus creates, and
    // DeleteAction, which BuildToolBars creates.
    UpdateCommandStates();
}

// Fills the menu bar and then the two popup menus. The popup menu reuses actions of the Assign and
// Edit menus, so those must be built first. Most items stay enabled whatever the model's state,
// and a handler that needs views or a file has to check for them itself, as
// QuickModelGeneration1Click and ReopenClick do.
void TMainForm::BuildMenus()
{
    QMenuBar* bar = menuBar();
    using K = QKeySequence;

    FileMenu = bar->addMenu("File");
    NewModel1 = AddItem(FileMenu, "New Model", &TMainForm::NewModel1Click, K("Ctrl+N"));
    DataRead = AddItem(FileMenu, "Open", &TMainForm::DataReadExecute, K("Ctrl+O"));
    Reopen1 = AddItem(FileMenu, "Reopen", &TMainForm::ReopenClick, K("Ctrl+R"));
    // The handler passes on to SpeedButton27Click: when the model has no file on disk and the
    // plane view is open, a name is asked for; otherwise the present file is rewritten. For a
    // foreign model that has been read, the file written is the base path with .ipt, not the
    // foreign file.
    SaveAs1 = AddItem(FileMenu, "Save", &TMainForm::SaveAs1Click, K(K::Save));
    // Unlike Save, this asks for a name each time. It is enabled by the plane view alone, which is
    // also the first thing its handler checks.
    DataSave = AddItem(FileMenu, "Save as", &TMainForm::DataSaveExecute);
    FileMenu->addSeparator();
    CloseAll = AddItem(FileMenu, "Close All", &TMainForm::CloseAllExecute, K("Shift+Ctrl+F12"));
    Exit1 = AddItem(FileMenu, "Exit", &TMainForm::Exit1Click, K("Shift+F4"));

    EditMenu = bar->addMenu("Edit");
    New1 = AddItem(EditMenu, "New", &TMainForm::New1Click);
    // The item is hidden, but its handler is still in use: FinishModelLoad and
    // StartModelFromSegments call New1Click directly, with a null sender, once a model is in
    // memory. The handler must therefore cope with a null argument.
    New1->setVisible(false);
    QuickModelGeneration1 = AddItem(EditMenu, "Quick Model Generation", &TMainForm::QuickModelGeneration1Click);
    EditXZGridData = AddItem(EditMenu, "Edit X - Z Grid Data", &TMainForm::EditXZGridDataExecute, K("Ctrl+F2"));
    EditStoryGridData = AddItem(EditMenu, "Edit Story Grid Data", &TMainForm::EditStoryGridDataExecute, K("Ctrl+F1"));
    EditInclinedPlane1 = AddItem(EditMenu, "Edit Inclined Plane", &TMainForm::EditInclinedPlane1Click, K("Ctrl+F3"));
    QMenu* editNodes = EditMenu->addMenu("Edit Nodes");
    Rename2 = AddItem(editNodes, "Rename", &TMainForm::Rename2Click);
    Moveodes1 = AddItem(editNodes, "Move Nodes", &TMainForm::Moveodes1Click);
    QMenu* editLines = EditMenu->addMenu("Edit Line Elements");
    MergeElem = AddItem(editLines, "Merge", &TMainForm::MergeElemClick);
    DivideElem = AddItem(editLines, "Divide", &TMainForm::DivideElemClick);
    DefaultLocalAxis1 = AddItem(editLines, "Default Local Axes", &TMainForm::DefaultLocalAxis1Click);

    ViewMenu = bar->addMenu("View");
    Vertical1 = AddItem(ViewMenu, "Vertical", &TMainForm::Vertical1Click, K("Shift+F11"));
    Horizontal1 = AddItem(ViewMenu, "Horizontal", &TMainForm::Horizontal1Click, K("Shift+F12"));
    SetBuildingOptions1 = AddItem(ViewMenu, "Set Building Options", &TMainForm::SetBuildingOptions1Click);

    DefineMenu = bar->addMenu("Define");
    DefineMaterial = AddItem(DefineMenu, "Define Material Properties", &TMainForm::DefineMaterialExecute);
    DefineFrameSection = AddItem(DefineMenu, "Define Frame Sections", &TMainForm::DefineFrameSectionExecute);
    DefineVelocityDepElementAction = AddItem(DefineMenu, "Define Velocity-dependent Element Properties",
                                             &TMainForm::DefineVelocityDepElementActionExecute);
    DefineJEP = AddItem(DefineMenu, "Define Joint  Element Properties", &TMainForm::DefineJEPClick);
    DefinePEPAction = AddItem(DefineMenu, "Define Panel Element Properties", &TMainForm::DefinePEPActionExecute);
    DefineFiberSection1 = AddItem(DefineMenu, "Define Fiber Sections", &TMainForm::DefineFiberSection1Click);
    DefineREZ = AddItem(DefineMenu, "Define Rigid End Zones", &TMainForm::DefineREZExecute);
    DefineInteractionSurface =
        AddItem(DefineMenu, "Define Interaction Surfaces", &TMainForm::DefineInteractionSurfaceExecute);
    DefineFGroup = AddItem(DefineMenu, "Define Force Group", &TMainForm::DefineFGroupExecute);
    DefineEGroup = AddItem(DefineMenu, "Define Energy Group", &TMainForm::DefineEGroupExecute);
    DefineStaticLoad1 = AddItem(DefineMenu, "Define Static Load Cases", &TMainForm::DefineStaticLoad1Click);
    DefineConstraint1 =
        AddItem(DefineMenu, "Define Constraints (Rigid Diaphragms)", &TMainForm::DefineConstraint1Click);

    DrawMenu = bar->addMenu("Draw");
    DrawaNode1 = AddItem(DrawMenu, "Define New Nodes", &TMainForm::DrawaNode1Click);
    QMenu* snapTo = DrawMenu->addMenu("Snap to");
    SanptoGridIntersections1 = AddItem(snapTo, "Sanp to Grid Intersections", &TMainForm::SanptoGridIntersections1Click);
    SnaptoNodes1 = AddItem(snapTo, "Snap to Nodes", &TMainForm::SnaptoNodes1Click);
    for (QAction* item : {SanptoGridIntersections1, SnaptoNodes1}) {
        // Qt flips the mark of a checkable item before it sends triggered, so a handler that asks
        // isChecked() sees the new state.
        item->setCheckable(true);
        // Both kinds of snapping start switched on. They are not in an action group, so one can be
        // turned off without touching the other. Setting the mark here runs neither handler.
        item->setChecked(true);
    }

    SelectMenu = bar->addMenu("Select");
    PointertoSelect1 = AddItem(SelectMenu, "Point", &TMainForm::PointertoSelect1Click, K("Ctrl+Alt+P"));
    RubberBand1 = AddItem(SelectMenu, "Rubber Band", &TMainForm::RubberBand1Click, K("Ctrl+Alt+R"));
    IntersectingSelect1 =
        AddItem(SelectMenu, "Intersecting Line", &TMainForm::IntersectingSelect1Click, K("Ctrl+Alt+I"));
    Search1 = AddItem(SelectMenu, "Search", &TMainForm::Search1Click, K("Ctrl+Alt+S"));
    Deselect1 = AddItem(SelectMenu, "Deselect", &TMainForm::Deselect1Click, K("Ctrl+Alt+D"));

    AssignMenu = bar->addMenu("Assign");
    AssignElemPhi = AddItem(AssignMenu, "Assign Phi angle", &TMainForm::AssignElemPhiExecute);
    AssignKi = AddItem(AssignMenu, "Assign Ki", &TMainForm::AssignKiExecute);
    AssignThickness = AddItem(AssignMenu, "Assign Thickness", &TMainForm::AssignThicknessExecute);
    AssignDampingCoefficient =
        AddItem(AssignMenu, "Assign Damping Coefficient", &TMainForm::AssignDampingCoefficientExecute);
    AssignDampingExponent = AddItem(AssignMenu, "Assign Damping Exponent", &TMainForm::AssignDampingExponentExecute);
    AssignMenu->addSeparator();
    AssignElementSection = AddItem(AssignMenu, "Assign Section", &TMainForm::AssignElementSectionExecute);
    AssignElementLoad = AddItem(AssignMenu, "Assign Element Load", &TMainForm::AssignElementLoadExecute);
    AssignREZ = AddItem(AssignMenu, "Assign Rigid End Zone", &TMainForm::AssignREZExecute);
    ModifyStiffness = AddItem(AssignMenu, "Modify Flexural Stiffness", &TMainForm::ModifyStiffnessExecute);
    AssignVDPAction = AddItem(AssignMenu, "Assign Velocity-dependent Properties", &TMainForm::AssignVDPActionExecute);
    AssignElementMaterial = AddItem(AssignMenu, "Assign Material", &TMainForm::AssignElementMaterialExecute);
    AssignForceGroup = AddItem(AssignMenu, "Assign Force Group", &TMainForm::AssignForceGroupExecute);
    AssignEnergyGroup = AddItem(AssignMenu, "Assign Energy Group", &TMainForm::AssignEnergyGroupExecute);
    // The null menu keeps this item out of the Assign menu. It becomes reachable further down,
    // where it is added to the views' popup menu.
    AssignJEPAction = AddItem(nullptr, "Assign Joint Element Properties", &TMainForm::AssignJEPActionExecute);
    AssignPEPAction = AddItem(AssignMenu, "Assign Panel Element Properties", &TMainForm::AssignPEPActionExecute);
    QMenu* assignNode = AssignMenu->addMenu("Assign Node");
    AssignNodeForce = AddItem(assignNode, "Assign Nodal Loads", &TMainForm::AssignNodeForceExecute);
    AssignNodeMass = AddItem(assignNode, "Assign Nodal Mass", &TMainForm::AssignNodeMassExecute);
    AssignNodeDOF = AddItem(assignNode, "Set Node Degrees of Freedom", &TMainForm::AssignNodeDOFExecute);
    AssignNodalLinearSpring =
        AddItem(assignNode, "Assign Nodal Linear Spring", &TMainForm::AssignNodalLinearSpringExecute);
    AssignAreaLoad = AddItem(AssignMenu, "Assign Area Load", &TMainForm::AssignAreaLoadExecute);

    AnalyzeMenu = bar->addMenu("Analyze");
    AnalysisSetting1 = AddItem(AnalyzeMenu, "Analysis Setting", &TMainForm::AnalysisSetting1Click, K("Ctrl+Alt+A"));
    OutputSetting = AddItem(AnalyzeMenu, "Output Setting", &TMainForm::OutputSettingExecute, K("Ctrl+Alt+O"));
    AnalyzeMenu->addSeparator();
    RunAnalysis = AddItem(AnalyzeMenu, "Run All Analyses", &TMainForm::RunAnalysisExecute, K("Ctrl+P"));
    RunGravityAnalysis1 =
        AddItem(AnalyzeMenu, "Run Gravity Analysis", &TMainForm::RunGravityAnalysis1Click, K("Ctrl+G"));
    RunMRFGravityAnalysis1 =
        AddItem(AnalyzeMenu, "Run Gravity Analysis W/O Braces", &TMainForm::RunMRFGravityAnalysis1Click);
    AnalyzeMenu->addSeparator();
    Opentheiptfile1 = AddItem(AnalyzeMenu, "Open the *.ipt file", &TMainForm::Opentheiptfile1Click);
    ECHO1 = AddItem(AnalyzeMenu, "Open the *.ECHO file", &TMainForm::ECHO1Click);
    OpentheECHO2file1 = AddItem(AnalyzeMenu, "Open the *.ECHO2 file", &TMainForm::OpentheECHO2file1Click);
    Eigen1 = AddItem(AnalyzeMenu, "Open the *.EIGEN file", &TMainForm::Eigen1Click);
    OpentheENERGYfile1 = AddItem(AnalyzeMenu, "Open the *.ENERGY file", &TMainForm::OpentheENERGYfile1Click);
    Lateral1 = AddItem(AnalyzeMenu, "Check the Lateral Capacity [VELDRUM]", &TMainForm::Lateral1Click);
    HingeProperties1 = AddItem(AnalyzeMenu, "Check the Hinge Properties [VELDRUM]", &TMainForm::HingeProperties1Click);
    // The actions stay created and wired, so their members can be used like the others and
    // setVisible(true) is enough to bring an item back.
    for (QAction* hidden : {OpentheECHO2file1, Lateral1, HingeProperties1}) hidden->setVisible(false);

    DisplayMenu = bar->addMenu("Display");
    Structure1 = AddItem(DisplayMenu, "Show Structure", &TMainForm::Structure1Click, K("Shift+F1"));
    ShowLoadCase1 = AddItem(DisplayMenu, "Show Load", &TMainForm::ShowLoadCase1Click, K("Shift+F2"));
    ShowGroup = AddItem(DisplayMenu, "Show Group", &TMainForm::ShowGroupClick, K("Shift+F3"));
    // Shift+F4 belongs to File > Exit.
    ModeShape1 = AddItem(DisplayMenu, "Mode Shape", &TMainForm::ModeShape1Click);
    DeformedShape1 = AddItem(DisplayMenu, "Deformed Shape", &TMainForm::DeformedShape1Click, K("Shift+F5"));
    ShowPlasticHinge1 = AddItem(DisplayMenu, "Plastic Hinge", &TMainForm::ShowPlasticHinge1Click, K("Shift+F6"));
    EnergyDistribution1 =
        AddItem(DisplayMenu, "Energy Distribution", &TMainForm::EnergyDistribution1Click, K("Shift+F7"));
    Animation = AddItem(DisplayMenu, "Animation", &TMainForm::AnimationClick);
    SetDisplayItems1 = AddItem(DisplayMenu, "Set Display Items", &TMainForm::SetDisplayItems1Click, K("Ctrl+I"));

    OptionMenu = bar->addMenu("Option");
    Tolerance1 = AddItem(OptionMenu, "Precision", &TMainForm::Tolerance1Click);
    QMenu* areaLoad = OptionMenu->addMenu("AREA LOAD");
    byBeamSpanLoad = AddItem(areaLoad, "by Beam Span Load", &TMainForm::byBeamSpanLoadClick);
    byNodalLoad = AddItem(areaLoad, "by Nodal Load", &TMainForm::byNodalLoadClick);
    byBeamSpanLoad->setCheckable(true);
    byNodalLoad->setCheckable(true);
    // This sets the mark without sending triggered, so the handler does not run and no load mode
    // is set here. After an open, AreaLoadMode comes from the load case factory instead.
    byBeamSpanLoad->setChecked(true);

    // The school-building tools, whose tool buttons stay hidden.
    ToolsMenu = bar->addMenu("Tools");
    QMenu* school = ToolsMenu->addMenu("School Buildings");
    // The handlers of this submenu carry the names of the tool buttons that share these actions.
    // This one returns at once while the plane view is open, and otherwise settles unsaved changes
    // before it clears the model.
    Gantro1 = AddItem(school, "Gantro", &TMainForm::SpeedButton5Click);
    Vosk1 = AddItem(school, "Vosk", &TMainForm::SpeedButton32Click);
    Plerime1 = AddItem(school, "Plerime", &TMainForm::SpeedButton33Click);
    Durnal1 = AddItem(school, "Durnal", &TMainForm::SpeedButton31Click);

    HelpMenu = bar->addMenu("Help");
    AboutKORVAL1 = AddItem(HelpMenu, "Contact us", &TMainForm::AboutKORVAL1Click);
    AboutNEPRAL1 = AddItem(HelpMenu, "About NEPRAL", &TMainForm::AboutNEPRAL1Click);
    AboutNEPRAL1->setVisible(false);

    // The views' popup menu.
    PopupMenu1 = new QMenu(this);
    AssignDoubleNode = AddItem(PopupMenu1, "Assign Secondary Node", &TMainForm::AssignDoubleNodeExecute);
    AssignJointElement = AddItem(PopupMenu1, "Add Joint Element", &TMainForm::AssignJointElementExecute);
    AddPanelElement = AddItem(PopupMenu1, "Add Panel Element", &TMainForm::AddPanelElementExecute);
    AddAREAAction = AddItem(PopupMenu1, "Add AREA", &TMainForm::AddAREAActionExecute);
    AssignRigidDiaphragm =
        AddItem(PopupMenu1, "Assign Constraint (Rigid Diaphragm)", &TMainForm::AssignRigidDiaphragmExecute);
    PopupMenu1->addSeparator();
    RenameLineElement = AddItem(PopupMenu1, "Rename Line Element", &TMainForm::RenameLineElementExecute);
    QMenu* editNode = PopupMenu1->addMenu("Edit Node");
    Rename1 = AddItem(editNode, "Rename", &TMainForm::Rename1Click);
    // This is the same action as in Assign > Assign Node, not a copy: disabling or renaming it
    // changes both menus.
    editNode->addAction(AssignNodeForce);
    QMenu* changeType = PopupMenu1->addMenu("Change Type");
    ConvertToBC = AddItem(changeType, "Convert to BeamColumn", &TMainForm::ConvertToBCExecute);
    ConvertToTruss = AddItem(changeType, "Convert to Truss", &TMainForm::ConvertToTrussExecute);
    ConvertToDamper = AddItem(changeType, "Convert to Damper", &TMainForm::ConvertToDamperExecute);
    QMenu* output = PopupMenu1->addMenu("Output Element Response");
    // The pairs On1/Off1 and On2/Off2 have the same captions and differ by their submenu and
    // handler, so a caption is not enough to find one of these items.
    On1 = AddItem(output, "On", &TMainForm::On1Click);
    Off1 = AddItem(output, "Off", &TMainForm::Off1Click);
    QMenu* geometric = PopupMenu1->addMenu("Set Geometric Nonlinear");
    On2 = AddItem(geometric, "On", &TMainForm::On2Click);
    Off2 = AddItem(geometric, "Off", &TMainForm::Off2Click);
    PopupMenu1->addSeparator();
    // The actions made above are shared here, which keeps their enabled state the same in both
    // places. It also avoids key clashes: EditXZGridData brings its Ctrl+F2 along as one action,
    // whereas a second action with that key would make the key ambiguous.
    for (QAction* item :
         {AssignElementSection, AssignElementLoad, AssignREZ, ModifyStiffness, AssignVDPAction, AssignElementMaterial,
          AssignForceGroup, AssignEnergyGroup, AssignJEPAction, AssignPEPAction, AssignElemPhi, AssignKi,
          AssignThickness, AssignDampingCoefficient, AssignDampingExponent, EditXZGridData})
        PopupMenu1->addAction(item);
    PopupMenu1->addSeparator();
    ShowLineData =
        AddItem(PopupMenu1, "Show BeamColumn/Truss/Damper/Bilinear Damper Data", &TMainForm::ShowLineDataExecute);
    ShowPointData = AddItem(PopupMenu1, "Show Node Data", &TMainForm::ShowPointDataExecute);
    ShowPanelData = AddItem(PopupMenu1, "Show Panel Data", &TMainForm::ShowPanelDataExecute);
    ShowJointData = AddItem(PopupMenu1, "Show Joint Data", &TMainForm::ShowJointDataExecute);
    ShowAreaData = AddItem(PopupMenu1, "Show Area Data", &TMainForm::ShowAreaDataClick);
    PopupMenu1->addSeparator();
    QMenu* relationship = PopupMenu1->addMenu("Set node-to-element relationship");
    ArrangeSecondaryNode =
        AddItem(relationship, "Rearrange observers of nodes", &TMainForm::ArrangeSecondaryNodeExecute);
    QuickRearrangeNodes = AddItem(PopupMenu1, "Quickly Rearrange Nodes", &TMainForm::QuickRearrangeNodesExecute);
    TranslateNodes = AddItem(nullptr, "Translate Nodes", &TMainForm::TranslateNodesExecute);
    QMenu* schoolSections = PopupMenu1->addMenu("Modify the Sections for School Buildings");
    Elastic1 = AddItem(schoolSections, "Elastic (VELDRUM Only)", &TMainForm::Elastic1Click);
    WOShearFailure1 = AddItem(schoolSections, "W/O Shear Failure (VELDRUM Only)", &TMainForm::WOShearFailure1Click);

    // The drawing tools' popup menu: one item checked at a time, none at start.
    DrawLinePopupMenu = new QMenu(this);
    AddBeamColumn1 = AddItem(DrawLinePopupMenu, "Add BeamColumn", &TMainForm::AddBeamColumn1Click);
    AddTruss1 = AddItem(DrawLinePopupMenu, "Add Truss", &TMainForm::AddTruss1Click);
    AddDamper1 = AddItem(DrawLinePopupMenu, "Add Damper", &TMainForm::AddDamper1Click);
    AddNode1 = AddItem(DrawLinePopupMenu, "Add Node", &TMainForm::AddNode1Click);
    // Making an item checkable leaves it unchecked. No action group is created for the four, so Qt
    // itself does not clear one mark when another is set.
    for (QAction* item : {AddBeamColumn1, AddTruss1, AddDamper1, AddNode1}) item->setCheckable(true);
}

// Builds two bars: commands and pictures on the first, the mouse modes on the second. Buttons from
// AddCommandButton share a menu action, while those from AddButton stand alone. The picture
// buttons and the mode buttons form two separate exclusive sets, so choosing a picture leaves the
// current mode down.
void TMainForm::BuildToolBars()
{
    ToolBar1 = addToolBar("Commands");
    // Qt's saveState and restoreState recognise a tool bar by its object name, so the name should
    // stay unique and unchanged.
    ToolBar1->setObjectName("ToolBar1");
    NewFileSpeedButton = AddCommandButton(ToolBar1, NewModel1, "New Model");
    OpenSpeedButton = AddCommandButton(ToolBar1, DataRead, "Open File");
    SpeedButton27 = AddCommandButton(ToolBar1, SaveAs1, "Save");
    PrintSpeedButton = AddButton(ToolBar1, "Print", &TMainForm::PrintSpeedButtonClick);
    ToolBar1->addSeparator();
    // Undo, Redo and Delete are in no menu: their actions belong to the window, so that their keys
    // work wherever the focus is in it (a text field keeps the keys it uses itself).
    UndoAction = AddItem(nullptr, "Undo", &TMainForm::SpeedButton7Click);
    RedoAction = AddItem(nullptr, "Redo", &TMainForm::SpeedButton8Click);
    DeleteAction = AddItem(nullptr, "Delete", &TMainForm::SpeedButton17Click);
    // The plural call takes the platform's whole list of keys for the command, which may be more
    // than one, whereas AddItem sets a single sequence.
    UndoAction->setShortcuts(QKeySequence::Undo);
    RedoAction->setShortcuts(QKeySequence::Redo);
    DeleteAction->setShortcuts(QKeySequence::Delete);
    addActions({UndoAction, RedoAction, DeleteAction});
    SpeedButton7 = AddCommandButton(ToolBar1, UndoAction, "Undo");
    SpeedButton8 = AddCommandButton(ToolBar1, RedoAction, "Redo");
    SpeedButton17 = AddCommandButton(ToolBar1, DeleteAction, "Delete");
    SpeedButton20 = AddCommandButton(ToolBar1, Deselect1, "Deselect");
    SpeedButton16 = AddCommandButton(ToolBar1, Search1, "Search and Select");
    // This runs the same handler as the popup item Add Joint Element but is a button of its own,
    // so the handler may be given either a QAction or a QToolButton and must not assume one of
    // them.
    JointSpeedButton = AddButton(ToolBar1, "+Joint", &TMainForm::AssignJointElementExecute);
    ToolBar1->addSeparator();
    SpeedButton1 = AddCommandButton(ToolBar1, DefineMaterial, "Define Material");
    SpeedButton2 = AddCommandButton(ToolBar1, DefineFrameSection, "Define Section");
    SpeedButton4 = AddButton(ToolBar1, "Define Static Load Case", &TMainForm::SpeedButton4Click);
    SpeedButton6 = AddButton(ToolBar1, "Define Analysis Method", &TMainForm::SpeedButton6Click);
    SpeedButton3 = AddCommandButton(ToolBar1, RunAnalysis, "RUN KORVAL");
    SpeedButton18 = AddButton(ToolBar1, "Show *ipt", &TMainForm::SpeedButton18Click);
    ToolBar1->addSeparator();
    SpeedButton9 = AddButton(ToolBar1, "Show Structure", &TMainForm::SpeedButton9Click);
    SpeedButton25 = AddButton(ToolBar1, "Show Loads", &TMainForm::SpeedButton25Click);
    SpeedButton26 = AddButton(ToolBar1, "Show Groups", &TMainForm::SpeedButton26Click);
    SpeedButton10 = AddButton(ToolBar1, "Show Mode Shape", &TMainForm::SpeedButton10Click);
    SpeedButton11 = AddButton(ToolBar1, "Show Deformed Shape", &TMainForm::SpeedButton11Click);
    SpeedButton23 = AddButton(ToolBar1, "Show Plastic Hinges", &TMainForm::SpeedButton23Click);
    SpeedButton29 = AddButton(ToolBar1, "Display Energy Distribution", &TMainForm::SpeedButton29Click);
    SpeedButton30 = AddButton(ToolBar1, "Plot Function", &TMainForm::SpeedButton30Click);
    // The picture buttons stay down while their picture shows.
    for (QToolButton* picture :
         {SpeedButton9, SpeedButton25, SpeedButton26, SpeedButton10, SpeedButton11, SpeedButton23, SpeedButton29}) {
        picture->setCheckable(true);
        // Auto-exclusive buttons with the same parent act as one set. When FinishModelLoad checks
        // SpeedButton9, whichever of the other six was down comes up by itself. A click on the
        // button already down does not release it but still runs its handler.
        picture->setAutoExclusive(true);
    }
    // The structure picture is marked at start without running SpeedButton9Click, as there is no
    // view to draw in yet.
    SpeedButton9->setChecked(true);
    ToolBar1->addSeparator();
    SpeedButton13 = AddButton(ToolBar1, "Zoom In", &TMainForm::SpeedButton13Click);
    SpeedButton14 = AddButton(ToolBar1, "Zoom Out", &TMainForm::SpeedButton14Click);
    SpeedButton12 = AddButton(ToolBar1, "Restore full size", &TMainForm::SpeedButton12Click);
    SpeedButton21 = AddButton(ToolBar1, "Snap Scene", &TMainForm::SpeedButton21Click);
    SpeedButton22 = AddCommandButton(ToolBar1, SetDisplayItems1, "Set Building View Options");
    SpeedButton15 = AddButton(ToolBar1, "Lock", &TMainForm::SpeedButton15Click);
    ToolBar1->addSeparator();
    ShowPlaneComboBox = new QComboBox(ToolBar1);
    MakeTypedComboBox(ShowPlaneComboBox);
    // The box asks for room for about twelve characters even while its list is empty, as it is
    // after OpenModelFile has cleared it.
    ShowPlaneComboBox->setMinimumContentsLength(12);
    ToolBar1->addWidget(ShowPlaneComboBox);
    // The activated signal comes from a choice by the user, not from setCurrentIndex or clear.
    // OpenModelFile can thus empty the list without redrawing anything, while
    // QuickModelGeneration1Click has to call ShowPlaneComboBoxChange itself after selecting entry
    // 0.
    connect(ShowPlaneComboBox, &QComboBox::activated, this,
            [this] { RunGuarded([this] { ShowPlaneComboBoxChange(ShowPlaneComboBox); }); });
    // The unit box is hidden and disabled: code that knows the units sets its text.
    UnitComboBox = new QComboBox(this);
    MakeTypedComboBox(UnitComboBox);
    // The entries have the form force-length, the same form in which OpenModelFile joins the two
    // words of a file: "kip" and "in" give "kip-in". The box is connected to no handler, so
    // FinishModelLoad sets the text and then calls UnitComboBoxChange.
    UnitComboBox->addItems({"lb-in", "lb-ft", "kip-in", "kip-ft", "KN-mm", "KN-cm", "KN-m", "Kgf-mm", "Kgf-cm", "Kgf-m",
                            "N-mm", "N-m", "Ton-mm", "Ton-m", "N-cm", "Ton-cm"});
    UnitComboBox->setEnabled(false);
    UnitComboBox->hide();

    // The school-building tool buttons (hidden at start).
    SpeedButton5 = AddCommandButton(ToolBar1, Gantro1, "Gantro");
    SpeedButton32 = AddCommandButton(ToolBar1, Vosk1, "Vosk");
    SpeedButton33 = AddCommandButton(ToolBar1, Plerime1, "Plerime");
    SpeedButton31 = AddCommandButton(ToolBar1, Durnal1, "Durnal");

    ToolBar2 = addToolBar("Modes");
    ToolBar2->setObjectName("ToolBar2");
    ModeButtons = new QButtonGroup(this);
    // The group keeps one mode down at a time but does not own the buttons, which belong to the
    // tool bar.
    ModeButtons->setExclusive(true);
    // A null handler does not make the button useless: as a member of the mode group it stays down
    // when pressed and releases the mode that was down before.
    AddNodeSpeedButton = AddButton(ToolBar2, "Add Node", nullptr);
    AddBeamColumnSpeedButton = AddButton(ToolBar2, "Add BeamColumn", &TMainForm::AddBeamColumnSpeedButtonClick);
    AddTrussSpeedButton = AddButton(ToolBar2, "Add Truss", &TMainForm::AddTrussSpeedButtonClick);
    AddDamperSpeedButton = AddButton(ToolBar2, "Add Damper", nullptr);
    AddPanelSpeedButton = AddButton(ToolBar2, "Add Panel", nullptr);
    AddAREASpeedButton = AddButton(ToolBar2, "AREA", nullptr);
    SelectSpeedButton = AddButton(ToolBar2, "Point to Selection", &TMainForm::SelectSpeedButtonClick);
    RBSpeedButton = AddButton(ToolBar2, "Rubber Band to select", &TMainForm::RBSpeedButtonClick);
    SpeedButton28 = AddButton(ToolBar2, "Intersect to select", &TMainForm::SpeedButton28Click);
    DefineIPSpeedButton = AddButton(ToolBar2, "Define Inclined Plane", nullptr);
    SpeedButton19 = AddButton(ToolBar2, "Translate", &TMainForm::SpeedButton19Click);
    SpeedButton24 = AddButton(ToolBar2, "Rotate", &TMainForm::SpeedButton24Click);
    for (QToolButton* mode : {AddNodeSpeedButton, AddBeamColumnSpeedButton, AddTrussSpeedButton, AddDamperSpeedButton,
                              AddPanelSpeedButton, AddAREASpeedButton, SelectSpeedButton, RBSpeedButton, SpeedButton28,
                              DefineIPSpeedButton, SpeedButton19, SpeedButton24}) {
        mode->setCheckable(true);
        // A new mode button has to be added to this list as well as created above. Left out, it
        // would not stay down and would not release the others.
        ModeButtons->addButton(mode);
    }
    // The window starts in the rotate mode, and LeaveHeldModel returns to it whenever a model is
    // let go. In both places the button is checked without running SpeedButton24Click.
    SpeedButton24->setChecked(true);
}

// Fills the StatusPanels array with labels from left to right. The array must hold at least four
// entries, because the panel at index 3 is addressed directly below.
void TMainForm::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setMinimumWidth(160);
        // The stretch of 1 gives the first panel all spare width, while the others, with stretch
        // 0, keep to the width they need, at least 160 pixels.
        bar->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
    }
    StatusPanels[0]->setText("Mode");
    StatusPanels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StatusPanels[3]->setText("Powered by NEPRAL");
}
