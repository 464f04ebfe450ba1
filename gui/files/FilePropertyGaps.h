#pragma once

#include <optional>
#include <string>
#include <string_view>

// The elements a model file gives the analysis program without the records their lines name, or
// without a property set, read from the file itself (not from the model in memory, which may
// hold edits the file lacks): the note PropertyGaps::Note gives, in the words a save of the model
// names them by.
//
// The analysis program reads the file's section lines, then its Element lines in order, and stops
// at the first material or section a line names that no Material or Section line defines (the
// names of every element line's references: Format::ElementReferences); it runs without a damper
// or joint whose program record (GUI_Element) stands without an Element line of its name. The
// words come from the program's records beside those lines (the section a truss record names,
// the property set of a damper, panel or joint record and what its GUI_ line gives), as a save
// wrote them: for a file the program saved, the note is the one the save showed.
//
//   "These elements lack a material or a section, and the analysis program stops at the first of
//    them:\nPanel P1: no property set.\n\nThese joints lack a property set, and the analysis
//    program runs without them:\nJoint J1: no property set."
namespace FilePropertyGaps {

// The note of a model file's text; empty when it gives every element what its lines name.
std::string Note(std::string_view text);

// The note of the model file at path; nullopt when the file cannot be read.
std::optional<std::string> NoteOfFile(const std::string& path);

}  // namespace FilePropertyGaps
