#pragma once

#include "files/ModelFileSession.h"
#include "files/ReadKORVAL.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Saving and opening the model: widget-free operations that the main window calls with its
// session. The model file <model>.ipt is written in one fixed order of sections: the product word,
// the title, the units, the geometric-nonlinearity line, the analysis cases, the grid, the nodes,
// the constraints, the elements with their loads, the materials, the sections, the rigid end
// zones, the interaction surfaces, the load cases, the force and energy groups, the output
// requests, the node-response requests, the plot functions, the three kinds of property set and
// "STOP". Each store writes its own records into the one stream; the engine lines the program holds
// no record kind for (KeptLineStore.h) follow the program's own lines of their kind.
//
//   ModelFileSession session;
//   ModelFile::SaveAs(session, "/models/frame.ipt");   // writes, then empties the undo history
//   ModelFile::OpenResult opened = ModelFile::Open(session, "/models/frame.ipt");
namespace ModelFile {

// What a body write gives the engine: everything ("Save", "Save as"), only the gravity cases, or
// only the gravity cases and no braces (the gravity runs).
enum class BodyForm {
    Full,
    GravityOnly,
    WithoutBraces,
};

// Empties the model for a new one: the session's model settings back to their defaults (paths
// kept), then the grid, elements, nodes, materials, sections, analysis cases, undo history, load
// cases, rigid end zones, interaction surfaces, force groups, energy groups, constraints, plot
// functions and the three kinds of property set, in that order. The units stay.
void ClearModel(ModelFileSession& session);

// "GUI_Output  OutFlag  " and, when OutputToEngine is not 0, "Output  OutFlag  ", each followed by
// the node, element and envelope intervals, the node and element file codes and the energy- and
// force-group intervals, two blanks apart.
void WriteOutputFlags(const ModelFileSession& session, std::ostream& out);

// The comment blocks a body write could not put before a record of their keyword (the model
// writes no such line any more): they stand before "STOP" (ModelComments.h).
struct CommentReport {
    std::vector<std::size_t> unplacedBlocks;
    std::size_t unplacedLines = 0;
};

// Writes the whole file body into out, with the comment lines the model file held in their places
// (ModelComments.h). The analysis store is given the first node's name and, in the full form,
// modelPath when one is given. With showProgress the progress bar moves through its
// 16 stages (k * 100 / 16) and is closed at the end. comments (when given) receives the blocks
// that lost their place.
void WriteBody(const ModelFileSession& session, std::ostream& out, BodyForm form, const std::string* modelPath,
               bool showProgress = false, CommentReport* comments = nullptr);

// The body as a text (the full form). Nothing of the model changes: the analysis store's texts,
// the elements' numbers and the naming counters are left as they were, also when a writer throws
// (the exception goes on to the caller).
std::string BodyText(const ModelFileSession& session);

// How a save ended.
enum class SaveStatus {
    Saved,
    // "Save" and the gravity variants do nothing when the model has no file yet or its file is gone.
    NothingToSave,
    // The file could not be written: the message was shown, the model file and the undo history
    // are as they were.
    Failed,
};

// Writes the body to path through a temporary file beside it, which replaces the model file only
// once it is complete; with storeModelPath (full form) the analysis store is given path as the
// model path. Success of the full form empties the undo history; a failure shows
// "Cannot save file <path>" with the reason and keeps the history and the old file. A successful
// write names, in one message, the line elements whose engine lines stop the analysis program (a
// material or section the model does not hold) and the dampers it runs without (no property set)
// as the file of its form gives them (PropertyGaps::SaveNote); the full form then every element
// load it gives the analysis program no engine lines of (ElementLoadReach::SaveNote) and the floor
// areas' loads it gives none of, on every save while the model holds such elements or loads.
SaveStatus WriteModelFile(const ModelFileSession& session, const std::string& path, BodyForm form, bool storeModelPath,
                          bool showProgress);

// "Save as": the session takes the path (no extension added or required), the body is written with
// the progress bar. elapsedSeconds (when given) receives the time the write took.
SaveStatus SaveAs(ModelFileSession& session, const std::string& path, double* elapsedSeconds = nullptr);
// "Save": rewrites the session's model file; nothing when the path is empty or the file is gone.
SaveStatus Save(const ModelFileSession& session);
// The gravity runs' variants of the model, giving the engine only the gravity cases (and no
// braces), written to variantPath and never to the model's own file (GravityRunFiles.h): the
// model file stays what the user saved. Nothing when the model has no file yet or its file is
// gone. The variant's write is no save: it keeps the undo history, says nothing of comment lines
// that it could not place, and changes nothing of where the next save writes them; it names the
// elements the analysis program will stop at or run without, as a save does.
SaveStatus SaveGravityOnly(const ModelFileSession& session, const std::string& variantPath);
SaveStatus SaveWithoutBraces(const ModelFileSession& session, const std::string& variantPath);

// The model held before a read that completed, taken aside whole (every store's objects, its undo
// history with them): it stays alive until this goes, so that the windows still showing it (the
// views, the selection, the dialogs on its records) can let go of it first. Its going disposes of
// it as ClearModel would.
class PreviousModel {
public:
    virtual ~PreviousModel() = default;
};

// What an open gives back: the reader's result, the reader itself, which the main window keeps,
// and, when the read completed, the model held before it.
struct OpenResult {
    ReadResult read;
    std::unique_ptr<ReadKORVAL> reader;
    std::unique_ptr<PreviousModel> previous;
    // A failed read could not bring the model held before back: what the stores hold may be
    // incomplete (the reader said so), and no save may take it for the model of any file.
    bool previousLost = false;
};

// Opens the model file at path. The file is read whole first; a file that cannot be opened or read,
// and one that is no model file ("<path> is not a model file", ReadKORVAL::IsNotModelFile), shows
// its message and changes nothing. Then the model held now is taken aside whole (every store the
// read fills, the units and the session's model settings, as the objects they are), the read steps
// fill stores as ClearModel leaves them, and when a step fails the model held before is put back
// exactly as it was, its undo history with it, and what the read made is dropped (see the notes
// in ModelFileOpen.cpp). The file is read once: a record the model cannot hold (a number beyond
// the model's range, as read or as the read computes it from what it read: a sum of loads, an
// area, a damper's length times its stiffness, a section's properties) stops the read, which names
// the step, the record's line and why; nothing of the file is taken and the model held before
// comes back. A model read whole saves whole.
// On success the session takes the path, the title, the geometric-nonlinearity code and the
// output requests of the file, and what was taken aside is handed back as `previous`: it is
// dropped as ClearModel drops it when the caller lets it go.
OpenResult Open(ModelFileSession& session, const std::string& path);
// The same with a reader of the caller's (a ReadKORVAL or a reader derived from it).
OpenResult Open(ModelFileSession& session, const std::string& path, std::unique_ptr<ReadKORVAL> reader);

// What opening a foreign model gives back: the reader's result, the reader, which the main window
// keeps, and the message naming the records the import passed over (empty when none).
struct ForeignOpenResult {
    ReadResult read;
    std::unique_ptr<AbsReader> reader;
    std::string passedOver;
    // As in OpenResult.
    std::unique_ptr<PreviousModel> previous;
    bool previousLost = false;
};

// Opens a foreign model ("*.s2k") with the given reader, as Open does: the file is read whole
// first, and one that cannot be opened shows "Cannot open file sample " with its path and changes
// nothing; then the model held now is taken aside whole and the steps fill fresh stores; a failing
// step names itself and the file line, and the model held before is put back as it was. On
// success the session takes the path (saves write the input file of its name beside it) and the
// reader's title, and the model held before is handed back as `previous`; the unit names stay in
// the reader.
ForeignOpenResult OpenForeign(ModelFileSession& session, const std::string& path, std::unique_ptr<AbsReader> reader);

}  // namespace ModelFile
