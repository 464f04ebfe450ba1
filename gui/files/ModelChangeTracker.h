#pragma once

#include <cstddef>
#include <string>

class ModelFileSession;

// Whether the model differs from the one last opened or saved, judged by the text a save would
// write (ModelFile::BodyText): every change that reaches the model file counts, whatever made it
// (an edit, an undo, a dialog, a generation), and a change undone again no longer does. The
// tracker keeps a fingerprint of that text, not the text.
//
//   tracker.MarkSaved(session);           // after an open, a save, or emptying the model
//   ... edits ...
//   if (tracker.Changed(session)) ask to save first
//
// Each call writes the model's text into memory once: about the time of a save.
class ModelChangeTracker {
public:
    // The model as it is now is the one its file holds (or the empty model nobody has to keep).
    void MarkSaved(const ModelFileSession& session);
    // The model's file no longer holds the model (a partial write): Changed is true until the
    // next MarkSaved.
    void MarkUnsaved() { saved_ = {static_cast<std::size_t>(-1), 0}; }
    // True when a save would now write another text than at the last MarkSaved.
    bool Changed(const ModelFileSession& session) const;

private:
    struct Fingerprint {
        std::size_t length = 0;
        std::size_t hash = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    static Fingerprint Of(const ModelFileSession& session);

    Fingerprint saved_;
};
