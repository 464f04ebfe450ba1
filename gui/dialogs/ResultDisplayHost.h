#pragma once

#include <cstdint>
#include <string>

class QString;
class QTimer;
class ResultSession;

// The result pictures' choices that the window and its result display dialogs share: which
// picture the views show, the scale factor, the element-state threshold and legend, the step text
// and what a display dialog shows again when it opens.
struct ResultDisplayChoices {
    std::uint8_t MODEL_VIEW = 1;
    std::uint8_t MODE_SHAPE_VIEW = 0;
    std::uint8_t DEFORMED_SHAPE_VIEW = 0;
    std::uint8_t ShowElementStates = 0;
    std::int32_t ResultScaleFactor = 0;
    std::string StepStatusText;
    std::uint8_t ShowAnalysisStep = 0;
    // Threshold of the element states (its sign carries the hinge display option: above 0 marks
    // by size, below 0 only states beyond it, 0 all marks of one size) and the legend of the marks.
    float StateThreshold = 0.01F;
    std::string StateLegendText;
    // What the display dialogs show again when they open: their "Animation" box and the mode.
    std::uint8_t AnimationChecked = 0;
    std::int32_t ModeNumber = 1;
};

// What the mode-shape, deformed-shape and plastic-hinge dialogs are given by the window that
// opens them: the result session they read, the shared choices, the three animations and the
// few calls they make back.
enum class ResultAnimation { ModeShape, DeformedShape, PlasticHinge };

class ResultDisplayHost : public ResultDisplayChoices {
public:
    virtual ResultSession& Results() = 0;
    // The animation's timer (its interval is the dialogs' frame time) and its start.
    virtual QTimer& AnimationTimer(ResultAnimation animation) = 0;
    virtual void StartAnimation(ResultAnimation animation) = 0;
    // The element-state marks of every kind drawn for this threshold.
    virtual void SetStateMarkSize(float threshold) = 0;
    // The model length a mark of value 1 spans when drawn for this threshold.
    virtual double StateMarkLength(float threshold) const = 0;
    virtual void RepaintViews() = 0;
    virtual void SetStatusPanelText(int panel, const QString& text) = 0;
    // Shows "Analysis Step: <step>/<count>" in status panel 2 and keeps it in StepStatusText: the
    // step drawn, counted over every analysis of the run, and the steps the result files hold.
    virtual void ShowAnalysisStepText(std::int32_t step, std::int32_t count) = 0;

protected:
    ~ResultDisplayHost() = default;
};
