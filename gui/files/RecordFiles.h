#pragma once

#include <string>
#include <vector>

// The ground-motion records a model names, and taking them along when the model is saved into
// another folder. The engine reads a relative record name from the folder of the input file, so
// a model saved elsewhere finds its records only when they are there too.
//
//   ModelFile::SaveAs(session, "/new/frame.ipt");
//   RecordFiles::CarryRecords("/old/frame.ipt", "/new/frame.ipt");
namespace RecordFiles {

// The record file names of the model as it will be written: those of its time-history cases
// (directions X, Y, Z; "none" and empty texts are no record) and of the ground-motion patterns
// kept as text, each once, in that order.
std::vector<std::string> RecordNames();

// What CarryRecords did, by record name as the model writes it.
struct CarryReport {
    std::vector<std::string> copied;    // copied beside the new model
    std::vector<std::string> declined;  // another file of that name there, kept on the user's word
    std::vector<std::string> missing;   // the saved model will not find them
    std::vector<std::string> outside;   // named out of the new model's folder ("../eq/el.txt"): not copied
};

// After a save from the model file fromInput to toInput (fromInput empty: the model had no file):
// for each relative record name (absolute names stay as they are), when the two files lie in
// different folders,
//   - a name that leads out of the new model's folder ("../eq/el.txt", or through a link): the
//     user chose that folder, so nothing is copied or made outside it. A file there that is the
//     record (or any file there, the model's own being gone) needs nothing; else the record is
//     outside (missing when the model's own is gone);
//   - the record already beside the new model, with the same bytes: nothing to do;
//   - another file of that name there: the question "<new> is another file than the record <old>
//     of the model. Replace it with the model's record?" (caption "Please note!"); OK replaces it,
//     Cancel keeps it (declined);
//   - otherwise the record beside the old model is copied (with the folders of its name) through
//     PlatformUi::CopyFile;
// a record that could not be copied (none beside the old model, a copy that failed) is missing.
// One message names every missing record and the folder where the saved model looks for it, and
// every outside record with the place the saved model reads it from and the model's record.
// Nothing happens when the folders are the same or the model had no file.
CarryReport CarryRecords(const std::string& fromInput, const std::string& toInput);

// The message naming the records the saved model will not find; empty when none is missing.
std::string MissingRecordsText(const std::vector<std::string>& missing, const std::string& toInput);

// The message naming the records outside the saved model's folder, which were not copied; empty
// when there is none.
std::string OutsideRecordsText(const std::vector<std::string>& outside, const std::string& fromInput,
                               const std::string& toInput);

}  // namespace RecordFiles
