#pragma once

#include "views/GLLabelBatch.h"
#include "views/ModelViews.h"
#include "views/View3DMath.h"
#include "views/View3DScene.h"

#include <QOpenGLWidget>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct BitmapFont;
class ConstraintDB;
class ElementDB;
class GridDB;
class LineElement;
class Node;
class NodeDB;
class TOpenGLForm;
class ViewHost;

// The GL surface of the 3-D view: a QOpenGLWidget filling the view that draws through it. Mouse
// events pass through it to the view.
class View3DSurface final : public QOpenGLWidget {
public:
    explicit View3DSurface(TOpenGLForm* view);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    TOpenGLForm* view_;
};

// The 3-D perspective view: an MDI child captioned "3D Perspective View" that shows the whole
// model in perspective, turned, moved and zoomed with the mouse and the keyboard as its host's
// tool mode says, and picks model objects into the host's selection with its two selection tools.
//
// It draws with its own OpenGL context (compatibility profile, fixed pipeline) in a GL surface;
// on a platform without OpenGL it is a plain widget that draws nothing. Everything is read afresh
// from the host and the stores at each paint; FormPaint asks for the next frame, so a view draws
// once per frame however many changes asked for it.
//
// The members' lines and section faces and the primary nodes' points, the bulk of a large model,
// are kept as vertex arrays (View3DScene.h): the faces and the points compiled into display
// lists, the lines drawn from client arrays, all replayed at each frame with the current camera;
// a key over what they are made from, compared at each frame, remakes them after any change,
// whoever made it. The members' and nodes' names are gathered and drawn from the fonts' glyph
// atlases in one call per member list and one for the nodes (GLLabelBatch). What the members and
// nodes carry besides (markers, loads, rigid end zones) and everything else is drawn as before at
// each frame. The picture is the one the immediate-mode drawing gives, pixel for pixel: the kept
// arrays hold the very vertices, colours and normals it sends, and what is drawn in another order
// is opaque and depth-tested (a name and a later member's face at exactly the same depth are the
// one exception: the face now wins that pixel).
//
// A model point p reaches the eye as
//   T(0, 0, -1000) T(pan) Rx Ry Rz S T(-extentX / 2.1, -extentY / 2.1, 0) p
// under a 30-degree perspective (near 1, far 2000); picking passes repeat exactly that.
//
// Picking draws the scene again in selection mode with every pickable object under a number of
// its own; ten maps per pass take the numbers to object names per kind (0 line elements, 1
// panels, 2 joints, 3 AREAs, 4 nodes, 5 masses, 6 supports, 7 diaphragms; 8 and 9 unused). What
// is drawn after the last object carries a number of no object, so it is never picked. Only the
// hits of kinds 0 to 4 are kept; the maps of the other kinds list every object of the pass.
// A selection pass sorts the members and nodes against the pick volume first (PickVolume):
// one wholly outside is not drawn, one whose line or point lies well inside is a hit without
// drawing, and only the rest go through the renderer's selection, so a pass costs little more
// than the objects on the border of its volume. Masses, supports, diaphragms and what carries
// the number of no object are not drawn in a selection pass (their hits are never kept).
class TOpenGLForm final : public QWidget, public View3DWindow {
    Q_OBJECT

public:
    static constexpr int kMapKinds = 10;
    enum MapKind { LineMap = 0, PanelMap, JointMap, AreaMap, NodeMap, MassMap, SupportMap, DiaphragmMap };

    explicit TOpenGLForm(ViewHost& host, QWidget* parent = nullptr);
    ~TOpenGLForm() override;

    // ---- The main window's side ----
    QWidget* Widget() override { return this; }
    void FormPaint() override;
    bool FramePending() const override { return framePending_; }
    void SetLabelFontHeights(int nodeLabelHeight, int elementLabelHeight) override;
    // Writes a fresh frame of the view as a JPEG file named base + "_3D.jpg"; false when there is
    // no GL picture or the file cannot be written.
    bool SaveSnapshot(const std::string& base) override;

    void CreateNodeTagFont(int height);
    void CreateElementTagFont(int height);

    // ---- Picking (client coordinates) ----
    void PickPoint(double x, double y);
    void PickRectangle(double x1, double y1, double x2, double y2);
    void PickWindow(double x1, double y1, double x2, double y2);
    void AddPickedToSelection();
    void TogglePickedInSelection();
    const PickMap3D& PickMap(int index) const { return pickMaps_[static_cast<std::size_t>(index)]; }
    int PickCounter() const { return pickCounter_; }

    // Whether the view draws with OpenGL (a context was made); false on a platform without it.
    bool HasContext() const;
    View3DSurface* Surface() const { return surface_; }
    // The camera as the steps see it.
    Camera3D Camera() const;
    void SetCamera(const Camera3D& camera);

    // Called by the surface.
    void InitializeContext();
    void PaintFrame();

    // The two messages shown when no context could be made for the view.
    static constexpr const char* kFormatNotChosen = "像點格式選取失敗!!";
    static constexpr const char* kFormatNotSet = "像點格式設定失敗!!";

    // Reference drawing: every frame and every selection pass sends the whole scene in immediate
    // mode, nothing kept between frames and nothing sorted out of a pass (the pictures and the
    // picks are the same; for comparisons).
    void SetReferenceDrawing(bool on) { referenceDrawing_ = on; }
    // Bytes of vertex data kept for the last frame's display lists.
    std::size_t RetainedBytes() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // ---- Input steps (also called by tests with client coordinates) ----
    void FormKeyDown(int qtKey);
    void FormMouseDown(Qt::MouseButton button, double x, double y);
    void FormMouseMove(double x, double y);
    void FormMouseUp(Qt::MouseButton button, double x, double y);
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    // Closing: true when the view may close now.
    bool FormCloseQuery();

private:
    // ---- Frame and camera ----
    void ApplyCamera();
    void CheckContext();

    // ---- Scene (TOpenGLFormDraw.cpp) ----
    void DrawScene();
    void LoadPickName(MapKind kind, const std::string& name);
    void LoadNoObjectName();
    void DrawGrid();
    void SkipPickName(MapKind kind, const std::string& name, bool hit);
    void DrawLineElements(int listIndex, const std::vector<LineElement*>& elements, const std::array<float, 3>& color,
                          float lineSize);
    bool DrawRetainedLineElements(int listIndex, const std::vector<LineElement*>& elements,
                                  const std::array<float, 3>& color, float lineSize);
    struct Retained;
    void DrawRetainedLines(const Retained& r, const std::vector<LineElement*>& list, float lineSize);
    void DrawMemberMarkers(LineElement* element, float lineSize);
    void DrawMarkerShape(const LineElement& element, float lineSize);
    void DrawMemberExtras(LineElement* element);
    void DrawRetainedNodes();
    void DrawPrimaryNodes();
    void DrawTwinNodes();
    // Selection pass: whether a member or node need not be drawn (-1 outside the pick volume,
    // 1 certainly picked) or must be (0).
    int MemberPickFate(const LineElement* element) const;
    int NodePickFate(const Node* node) const;
    void ReleaseRetained();
    void DrawSectionExtrusion(LineElement* element);
    void DrawLocalAxes(LineElement* element);
    void DrawRigidEndZone(LineElement* element);
    void DrawJoints();
    void DrawPanels();
    void DrawAreas();
    void DrawNodes();
    void DrawSupports();
    void DrawMasses();
    void DrawDiaphragms();
    void DrawIndexPlane();
    void DrawSelection();
    void DrawSelectionBox(const std::array<float, 6>& box, float r, float g, float b);
    void DrawGlobalAxes();
    void Label(BitmapFont* font, int align, float x, float y, float z, const std::string& text);
    // A name in the colour given: gathered into the label batch while one is open (the kept
    // drawing), drawn at once otherwise.
    void Label(BitmapFont* font, int align, float x, float y, float z, const std::string& text,
               const std::array<float, 3>& color);
    void DrawGatheredLabels();

    // ---- Result and group pictures (TOpenGLFormResults.cpp) ----
    void DrawDeformedModel();
    void DrawDeformedLineElements(const std::vector<LineElement*>& elements, const std::array<float, 3>& color,
                                  float lineSize);
    bool UpdateDeformedMembers();
    void DrawRetainedDeformedLineElements(int listIndex, float lineSize);
    void DrawDeformedMarkers(LineElement* element, float lineSize);
    void DrawDeformedPanels();
    void DrawDeformedJoints();
    void DrawJointStates();
    void DrawDeformedAreas();
    void DrawDeformedNodes();
    void DrawRetainedDeformedNodes();
    void DrawDeformedPrimaryNodes();
    void DrawDeformedMasses();
    void CollectRestrainedNodes();
    void DrawHingeStates();
    void DrawRetainedHingeStates();
    void DrawGroups();
    void DrawGroupLineElements(const std::vector<LineElement*>& elements, float lineSize);
    void DrawGroupPanels();
    void DrawGroupJoints();

    // ---- Loads (TOpenGLFormLoads.cpp) ----
    void DrawNodalLoads(Node* node);
    void DrawElementLoads(LineElement* element);
    void DrawSpanLoads(LineElement* element);
    void DrawEndForceLoads(LineElement* element);
    void DrawArrow(int axis, float x, float y, float z, float length);
    void ValueLabel(float x, float y, float z, double value);

    // ---- Picking (TOpenGLFormPick.cpp) ----
    void SelectionPass(const PickRegion& region);
    void HandOver(bool toggle);

    ViewHost& host_;
    std::weak_ptr<const void> hostLifetime_;  // expired once the host is gone
    View3DSurface* surface_ = nullptr;
    GridDB* grid_;
    ElementDB* elements_;
    NodeDB* nodes_;
    ConstraintDB* constraints_;

    BitmapFont* labelFont_ = nullptr;
    BitmapFont* axisFont_ = nullptr;
    BitmapFont* nodeTagFont_ = nullptr;
    BitmapFont* elementTagFont_ = nullptr;
    bool contextChecked_ = false;
    bool contextFailed_ = false;
    // FormPaint asked for a frame of the shown surface that paintGL has not drawn yet.
    bool framePending_ = false;

    std::array<double, 2> pressPoint_{};
    std::array<double, 2> lastPoint_{};
    std::array<double, 2> releasePoint_{};

    // Kept geometry: per member list (columns, beams, braces) the lines as vertex arrays and a
    // display list of the faces, and a display list of the primary nodes' points, each with the
    // key it was made under.
    struct Retained {
        unsigned list = 0;  // display lists list (points) and list + 1 (faces)
        bool made = false;
        std::uint64_t key = 0;
        int lineVertices = 0;  // points
        int faceVertices = 0;
        int objects = 0;  // members or nodes
        std::size_t bytes = 0;
        std::vector<float> lines;  // member lines as client arrays
        std::vector<float> lineColors;
        std::vector<std::uint8_t> memberFaces;
    };
    std::array<Retained, 3> members_;
    Retained nodePoints_;
    MemberArrays memberArrays_;
    // Whether the drawing in member order would have started the next member's line afresh
    // (see DrawRetainedLines); true at the start of a frame.
    bool linesAfresh_ = true;
    float lastLineWidth_ = 0;
    std::vector<int> carriedLines_;  // scratch: members whose line colour is carried per vertex
    std::vector<float> nodeArray_;
    // The deformed shape's members per member list, with the key they were made under.
    struct RetainedDeformed {
        bool made = false;
        std::uint64_t key = 0;
        DeformedMemberArrays arrays;
    };
    std::array<RetainedDeformed, 3> deformedMembers_;
    // The deformed shape's primary node points and the hinge state marks, with their keys.
    struct RetainedDeformedNodes {
        bool made = false;
        std::uint64_t key = 0;
        std::vector<float> vertices;
    };
    RetainedDeformedNodes deformedNodes_;
    struct RetainedHingeMarks {
        bool made = false;
        std::uint64_t key = 0;
        HingeMarkArrays arrays;
    };
    RetainedHingeMarks hingeMarks_;
    bool referenceDrawing_ = false;
    // The names of the kept members and nodes, gathered and drawn from the glyph atlases in one
    // call per member list and for the nodes.
    GLLabelBatch labelBatch_;
    bool gatherLabels_ = false;

    // Pick state.
    int pickCounter_ = 0;
    int nameLoads_ = 0;     // names loaded in the last drawing pass, numbers of no object included
    bool picking_ = false;  // a selection pass is drawing: the names are recorded in the maps
    // The passes of a window pick: a node is inside the band by its point, its load arrows carry
    // no name.
    bool windowPicking_ = false;
    std::array<PickMap3D, 3 * kMapKinds> pickMaps_;
    std::vector<std::uint32_t> selectBuffer_;
    std::unique_ptr<PickVolume> pickVolume_;  // during a sorted selection pass
    std::vector<std::uint32_t> certainHits_;  // numbers picked without drawing

    // Drawing scratch.
    std::int32_t viewPlaneType_ = 2;
    float indexPlaneMargin_ = 5;
    std::vector<Node*> restrainedNodes_;
    std::vector<Node*> massNodes_;
    std::vector<std::array<float, 3>> workList_;
};

// Registers the 3-D view in the main window's view factory (a plain widget that draws nothing
// where the platform has no OpenGL).
void RegisterView3D(ViewFactory& factory);
