#pragma once

#include "views/GLLabelBatch.h"
#include "views/ModelViews.h"
#include "views/PlaneViewGeometry.h"

#include <QOpenGLWidget>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AbsCommand;
struct BitmapFont;
class CommandHistoryCenter;
class ConstraintDB;
class ElementDB;
class GridDB;
class LineElement;
class Node;
class NodeDB;
class ViewHost;

// The plane view: one plane of the model's grid (an axis plane or an inclined plane) as a 2-D
// orthographic OpenGL picture in an MDI child of the main window, caption "Plane View". It reads
// the model stores and its host's display state afresh at every paint, turns the left mouse
// button into new nodes and elements (through the undoable edit commands) or selections (OpenGL
// selection-mode picking) as the host's tool mode says, and pans and zooms its camera.
//
// Camera: a plane point p is shown where the orthographic projection of the grid store's view
// window puts Zoom x (p + Pan) (Zoom, Pan and PlaneType come from PlaneViewWindow). Picking runs
// outside paint: it makes the view's own context current and works in device pixels.
class TChildForm : public QOpenGLWidget, public PlaneViewWindow {
    Q_OBJECT

public:
    explicit TChildForm(ViewHost& host, QWidget* parent = nullptr);
    ~TChildForm() override;

    // PlaneViewWindow.
    QWidget* Widget() override { return this; }
    void FormPaint() override;
    void SetLabelFontHeights(int nodeLabelHeight, int elementLabelHeight) override;

    // Handlers (X, Y in the client area's logical pixels, Y downwards).
    void FormMouseDown(Qt::MouseButton button, int X, int Y);
    void FormMouseMove(int X, int Y);
    void FormMouseUp(Qt::MouseButton button, int X, int Y);
    void FormDblClick();
    void FormMouseWheelUp();
    void FormMouseWheelDown();
    void FormKeyDown(int key);
    // Whether the view may close; asks as the main window's close protocol says.
    bool FormCloseQuery();

    void SetNodeLabelFont(int height);
    void SetElementLabelFont(int height);

    // Mouse editing.
    void AddNode();
    void AddLineElement();
    void PlaneToSpace(planeview::PlanePoint p);

    // Picking (pixels of the client area).
    void PickPoint(int X, int Y);
    void PickRectangle(int x1, int y1, int x2, int y2);
    void PickWindow(int x1, int y1, int x2, int y2);
    void ClearPickNames() { PickNames.ClearPickNames(); }
    void MergePointPick();
    void MergeRubberBandPick();

    // The plane point of a client pixel by the window the last paint left.
    planeview::PlanePoint PixelToPlane(double X, double Y) const;
    // Whether the view has a rendering context to draw and pick with.
    bool HasRenderContext() const { return renderContextReady_; }
    // Bytes held for the labels: the gathered labels' arrays and the fonts' glyph atlases (the
    // atlases' textures hold as many texels again as their pages here).
    std::size_t LabelMemoryBytes() const;

    // Drawing (into the current context, projection set up by the caller).
    void DrawModel();
    void DrawGrid();

    std::string PositionText;
    float PlaneCoordinate = 0.0F;
    AbsCommand* LastCommand = nullptr;
    GridDB* Grid = nullptr;
    ElementDB* Elements = nullptr;
    NodeDB* Nodes = nullptr;
    CommandHistoryCenter* History = nullptr;
    ConstraintDB* Constraints = nullptr;
    // Bitmap fonts of the view's own context (null until it is made or when it cannot be).
    BitmapFont* NodeLabelFont = nullptr;
    BitmapFont* ElementLabelFont = nullptr;
    BitmapFont* AxisFont = nullptr;
    BitmapFont* LegendFont = nullptr;
    std::array<int, 2> LineStipple{3, 0x5555};
    std::array<int, 2> BandStipple{1, 0x5555};
    std::string PlaneLabel;
    planeview::PlanePoint PressPoint, ReleasePoint, CursorPoint;
    std::array<float, 3> NewNodePoint{};
    std::array<float, 3> InclinedStart{};
    std::array<float, 3> InclinedEnd{};
    float LoadScale = 1.0F;
    float ArrowLength = 0.0F;
    std::array<int, 2> PressPixel{};
    int PickCounter = 0;
    // The passes of a window pick: a node is inside the band by its point, its load arrows carry
    // no name.
    bool WindowPicking = false;
    planeview::PickNameMaps PickNames;
    std::vector<Node*> SupportNodes;
    std::vector<Node*> MassNodes;
    // The window the last paint or pick projected.
    planeview::ViewWindow Window;
    // Whether a paint draws the model's labels together from the fonts' glyph atlases (the
    // same picture as drawing them one by one as bitmaps, which false chooses).
    bool BatchLabels = true;

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void PaintScene();
    void SelectionPass(const planeview::PickRegion& region);
    void RunSelectionPass(const planeview::PickRegion& region);
    void NextPickName(int map, const std::string& name);
    void LoadNoObjectName();
    bool IsAxisPlane() const { return PlaneType == 0 || PlaneType == 1 || PlaneType == 2; }
    planeview::PlanePoint At(const Node* node) const;
    // A vertex of the plane point at the drawing order's z (0 but while labels are gathered).
    void Vertex(planeview::PlanePoint p) const;
    void Vertex(float h, float v) const;
    void SnapPoint(planeview::PlanePoint& p) const;
    void Print(BitmapFont* font, int alignment, const std::string& text);
    void ReplaceFont(BitmapFont*& font, int height, int italic);
    void InclinedPoint(planeview::PlanePoint p, std::array<float, 3>& point) const;
    void PushCommand(std::unique_ptr<AbsCommand> command);

    // Paint pieces.
    void DrawCoordinateReference();
    void DrawElementSelectionRange();
    void DrawNodeSelectionRange();
    void DrawSelectionRange(const std::array<float, 6>& box, int option, const std::array<float, 4>& colour);
    void DrawSnapMarker();
    void DrawRubberLine(float width);
    void DrawRubberBand();

    // Result pictures: the mode shape or deformed shape from the display data the result
    // readers leave in the model objects, the element-state marks and their legend, and the
    // elements of the shown groups in their group colours.
    void DrawResultScene();
    void DrawElementStates();
    void DrawStateLegend();
    void DrawGroupScene();
    void DrawDeformedColumns();
    void DrawDeformedBeams();
    void DrawDeformedBraces();
    void DrawDeformedLineElements(const std::map<float, std::vector<LineElement*>>& list,
                                  const std::array<float, 3>& listColour, float lineSize, bool brace);
    void DrawDeformedPanels();
    void DrawDeformedJoints();
    void DrawDeformedAreas();
    void DrawDeformedNodes();
    void DrawDeformedMasses();
    void DrawGroupColumns();
    void DrawGroupBeams();
    void DrawGroupBraces();
    void DrawGroupLineElements(const std::map<float, std::vector<LineElement*>>& list, float lineSize);
    void DrawGroupPanels();
    void DrawGroupJoints();
    // The drawn point of a node's display position (on the inclined plane its in-plane
    // coordinates, computed here) and of its position.
    planeview::PlanePoint DisplayAt(Node* node) const;
    planeview::PlanePoint PlaneAt(const Node* node) const;

    // Model pieces.
    void DrawLineElements(int kind);
    void DrawLineElement(LineElement* element, const std::array<float, 3>& kindColour, float kindSize, bool brace);
    void DrawSectionExtrusion(LineElement* element);
    void DrawBrickWall(LineElement* element);
    void DrawPanels();
    void DrawJoints();
    void DrawAreas();
    void DrawConstraints();
    void DrawNodes();
    void DrawSupports();
    void DrawMasses();
    void DrawSelectionMarks();
    void DrawPickedNodes();
    void DrawPickedLineElements();
    void DrawPickedPanels();
    void DrawPickedJoints();
    void DrawPickedAreas();

    // Loads.
    void DrawElementLoad(LineElement* element);
    void DrawSpanLoads(LineElement* element);
    void DrawFixedEndForces(LineElement* element);
    void DrawNodalLoads(Node* node);
    void DrawArrow(planeview::PlanePoint tip, bool alongH, float value);
    void DrawValueLabel(planeview::PlanePoint at, float value, const std::array<float, 3>& colour);

    // Labels of the model and result pictures (see TChildFormModel.cpp).
    void BeginLabelBatch();
    void ModelLabel(BitmapFont* font, int alignment, planeview::PlanePoint at, const std::array<float, 3>& colour,
                    const std::string& text);
    void FlushLabels();
    void EndLabelBatch();
    float OrderZ(std::uint32_t order) const;
    float WindowDepthOfZ(float z) const;

    ViewHost& host_;
    std::weak_ptr<const void> hostLifetime_;
    bool renderContextReady_ = false;
    bool contextChecked_ = false;
    bool freshFrame_ = false;
    std::vector<std::uint32_t> selectBuffer_;
    int lastHitCount_ = 0;
    GLLabelBatch labels_;
    bool labelsBatched_ = false;     // this DrawModel gathers its labels
    bool drawOrderInDepth_ = false;  // the depth buffer holds the drawing order (a label was gathered)
    std::uint32_t drawOrder_ = 0;
    float drawZ_ = 0.0F;                           // z of the vertices drawn now
    std::array<double, 2> orderProjection_{1, 0};  // projection's z row (m10, m14) and modelview's
    std::array<double, 2> orderModelview_{1, 0};
    int savedDepthFunc_ = 0;
    bool savedDepthTest_ = false;
};

// Registers the plane view in the main window's view factory: a TChildForm where the platform
// offers OpenGL (OpenGLAvailable), else the factory's plain window that draws nothing.
void RegisterPlaneView(ViewFactory& factory);
