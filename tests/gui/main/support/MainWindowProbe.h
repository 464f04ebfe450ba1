#pragma once

#include "main/TMainForm.h"

// The main window's inner state that only tests look at or set up: what the views are told to
// draw (group view, group colours), the start values of the pick and stipple sizes,
// the Rayleigh coefficients read, the last reader, the feedback window and the hidden selection
// dialog. Everything else a test reaches goes through the window's own members.
struct MainWindowProbe {
    static std::uint8_t& GROUP_VIEW(TMainForm& form) { return form.GROUP_VIEW; }
    static std::vector<std::array<float, 3>>& ShownGroupColors(TMainForm& form) { return form.ShownGroupColors; }
    static double PickSize(const TMainForm& form) { return form.PickSize; }
    static std::int32_t NodeStippleFactor(const TMainForm& form) { return form.NodeStippleFactor; }
    static std::int32_t NodeStipplePattern(const TMainForm& form) { return form.NodeStipplePattern; }
    static std::int32_t FaceStippleFactor(const TMainForm& form) { return form.FaceStippleFactor; }
    static float RayleighAlpha(const TMainForm& form) { return form.RayleighAlpha; }
    static float RayleighBeta(const TMainForm& form) { return form.RayleighBeta; }
    static const std::unique_ptr<AbsReader>& ModelReader(const TMainForm& form) { return form.ModelReader; }
    static const QPointer<TFeedBackForm>& FeedBackForm(const TMainForm& form) { return form.FeedBackForm; }
    static MainFormDialog* SelectionDialog(const TMainForm& form) { return form.SelectionDialog; }
};
