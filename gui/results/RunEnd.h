#pragma once

#include "Format/StopRecord.h"

#include <optional>
#include <string>
#include <vector>

// How the engine's last run of a model ended, read from its result files. A run that stops on an
// error once its analysis is running keeps the output steps it finished: ".BRINEL" counts them as
// for a complete run, and the run's stop record ("<MODEL>.Stop", Format/StopRecord.h, which a
// complete run does not write) says where and why it stopped. Windows that show such results say
// once that they end early (StoppedNote).
//
//   window->setWindowTitle(RunEnd::Read(basePath).Titled("Plot Functions"));
struct RunEnd {
    // ".BRINEL" holds output steps and the stop record says the run stopped while an analysis (or
    // the element-load pre-step) ran.
    bool stopped = false;
    // The stop record, when the run wrote one and it reads.
    std::optional<Format::StopRecord> stop;
    // The analysis step the stop names (a sub-step of the element-load pre-step is no analysis
    // step); 0 when it names none.
    int failedStep = 0;
    // The last kept output step as the group-force table writes it ("70", or a time "0.120");
    // empty when the table does not say.
    std::string lastStep;
    // lastStep is a time (a dynamic analysis).
    bool dynamic = false;
    // The analysis the run stopped in is a push-over: the stop record names a "Pushover" or a
    // displacement control (an "AbsDispControl" case), the two the model's analysis cases push with.
    bool pushOver = false;

    // Reads the files beside basePath; says nothing when they are missing (stopped stays false).
    static RunEnd Read(const std::string& basePath);

    // The group forces of the kept output steps: every force group's column of the group-force
    // tables ".SectionX", ".SectionY" and ".SectionZ" that holds one value per step ".BRINEL"
    // counts, in the model's force unit. Empty when the files are missing; says nothing.
    static std::vector<std::vector<float>> GroupForces(const std::string& basePath);

    // Whether a push-over curve (roof displacements and base shears, in cm and kgf) ends where this
    // run stopped: the run stopped in a push-over at a kept step (not a time), and the curve's rows
    // are the run's kept output steps (RowsAreKeptSteps on the group forces beside basePath, their
    // force unit turned into kgf by kgfPerForce). The one question a window asks before it says a
    // curve stops.
    bool StopsCurve(const std::string& basePath, const std::vector<float>& displacements,
                    const std::vector<float>& baseShears, double kgfPerForce) const;
    // Whether the rows are a run's kept output steps as the plot window saves them: the first row
    // the origin, then one row per kept step (as many rows as steps), the base shear of each the
    // force of one force group along one axis at that step. A column matches with either sign,
    // each value within 1e-4 of the column's largest magnitude (the files print six significant
    // digits).
    static bool RowsAreKeptSteps(const std::vector<float>& displacements, const std::vector<float>& baseShears,
                                 const std::vector<std::vector<float>>& groupForces, double kgfPerForce);

    // "step 70" or "time 0.120"; "the last step" when unknown.
    std::string KeptUpTo() const;
    // "Results of a stopped run: up to step 70."
    std::string StoppedNote() const;
    // A window's caption for these results: "<caption> - <StoppedNote>" for a stopped run, else
    // the caption.
    std::string Titled(const std::string& caption) const;
};
