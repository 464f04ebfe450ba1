#pragma once

#include "dialogs/DialogFactory.h"
#include "dialogs/DialogNames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AbsGroup;
class DisplaySettings;
class JointElement;
class LineElement;
class ModelFileSession;
class Node;
class PanelElement;
class QObject;
class QString;
class ReadEnergy3D;
class Selection;

// What every dialog is made with: the main window's model file settings, its selection and its
// few services. The stores are the model's own (NodeDB::Instance() and the like). The main window
// is the context of the dialogs it opens; it outlives them.
class DialogContext {
public:
    // ---- The model file's settings ----
    // The one session of the model file: its paths (ModelBasePath is the stem of the engine's
    // result files), the analysis title (line 2 of the model file), the geometric-nonlinearity
    // code (0 to 2) and the engine's output requests. A dialog reads and writes it in place.
    virtual ModelFileSession& FileSettings() = 0;

    // ---- Services ----
    // Both views draw again.
    virtual void RepaintViews() = 0;
    virtual void ClearSelection() = 0;
    // The Save button is enabled: the model has changed.
    virtual void EnableSaveButton() = 0;
    // Panels 0 to 3 of the status bar.
    virtual void SetStatusPanelText(int panel, const QString& text) = 0;
    // The unit pair ("kN, m") chosen for the model, made current as if picked in the tool bar.
    virtual void ChooseUnits(const QString& units) = 0;
    // The model's grid is in the stores: the model scale follows it, the beam-column frame is
    // built on it unless gridOnly, and the views open.
    virtual void StartModelFromGrid(bool gridOnly) = 0;
    // The school-building frame the generator worked out, its grid already in the grid store:
    // columns and beams (segments x1, y1, z1, x2, y2, z2; the third list is not read) become the
    // model's nodes and beam-columns with the ground nodes restrained, the views open and closing
    // them asks first.
    virtual void StartModelFromSegments(const std::vector<std::vector<float>>& /*columns*/,
                                        const std::vector<std::vector<float>>& /*beams*/,
                                        const std::vector<std::vector<float>>& /*others*/)
    {
    }
    // After a load assignment: the element and nodal loads of the case become the ones the views
    // draw (each shown when the case has any) and the display flags reach the stores.
    virtual void ShowCaseLoads(const std::string& caseName) = 0;
    // After an AREA load assignment: the AREA loads are passed on to the elements or nodes again,
    // by the model's area-load mode, and the AREAs' loads are shown.
    virtual void ShowAreaLoads() = 0;
    // After the grid lines changed: the stores' tolerances and the snap follow the grid's view
    // scale.
    virtual void ApplyModelScale() {}
    // After the grid lines changed: the view-plane list is filled again from the grid (a line that
    // is gone is no longer offered), its first plane is shown and both views draw again.
    virtual void RefillViewPlanes() {}
    // The undo history is emptied (a change made outside the commands cannot be undone).
    virtual void ClearUndoHistory() {}
    // The plane view is built again for the current view plane (nodes moved or added) and both
    // views repaint.
    virtual void ShowPlaneComboBoxChange(QObject* /*Sender*/ = nullptr) {}

    // ---- Groups shown in colour ----
    // How many groups the views show in colour.
    virtual std::size_t ShownGroupCount() const { return 0; }
    // The views show these groups (none: no group) in colour, each given its own colour.
    virtual void ShowGroupsInColour(const std::vector<AbsGroup*>&) {}
    // The shown groups take fresh colours (after the model changed under them).
    virtual void AssignGroupColors() {}
    // The views leave the model picture for the group picture (the shown groups in colour).
    virtual void ShowGroupView() {}

    // ---- The view settings ----
    // The main window's colours, sizes and display switches, which the views read when they
    // paint; null when there is no main window.
    virtual DisplaySettings* ViewSettings() { return nullptr; }
    // The settings reach the stores that draw: colours, sizes, display switches.
    virtual void PushDisplayColors() {}
    virtual void PushDisplaySizes() {}
    virtual void PushDisplayFlags() {}
    // The settings are written to "DisplayColor.txt", "DisplaySize.txt" and "DisplayItems.txt" in
    // the user's configuration folder.
    virtual void WriteDisplayColors() {}
    virtual void WriteDisplaySizes() {}
    virtual void WriteDisplayItems() {}

    // ---- The selection by conditions ----
    // The program's one selection (its lists, options and condition filters); null when there is
    // no main window.
    virtual Selection* ModelSelection() { return nullptr; }
    // The status bar tells what is selected.
    virtual void ShowSelectionCount() {}

    // ---- Element division ----
    // Every selected line element becomes `pieces` elements whose lengths grow linearly, the last
    // `ratio` times the first (pieces >= 2, ratio > 0); the division cannot be undone. False when
    // nothing was divided (a refusal has been shown).
    virtual bool DivideSelectedElements(std::int32_t /*pieces*/, float /*ratio*/) { return false; }

    // A dialog a dialog opens (an editor): made by the factory with this context. The main window
    // also keeps it as its own window, so that it goes with the window and with the model.
    virtual MainFormDialog* CreateDialog(DialogName className)
    {
        return DialogFactory::Instance().Create(className, *this);
    }

    // ---- The model's analysis settings ----
    // The area loads are spread again onto nodes and beams with the queue's load patterns.
    virtual void DistributeAreaLoads() {}
    // The Rayleigh alpha and beta of the model's ".EIGEN" file; nothing (the window tells the
    // user) when there is none.
    virtual std::optional<std::pair<float, float>> ReadRayleighCoefficients() { return std::nullopt; }

    // ---- The model's result files ----
    // The chunk size of the response files (KB); the files' stem is FileSettings().ModelBasePath.
    virtual std::int32_t ResponseChunkSizeKB() const = 0;
    // The energy table just read, with its step count; null when none is open.
    virtual const ReadEnergy3D* OpenEnergyTable(std::int32_t& stepCount) const = 0;

protected:
    ~DialogContext() = default;
};
