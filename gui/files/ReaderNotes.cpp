/*
 * Builds the text of the notes given when a record and its engine line disagree or one of them is
 * absent; these functions only join strings, keep no state and take the caller's wording as it
 * comes.
 */
#include "files/ReaderNotes.h"

namespace ReaderNotes {

std::string TakesItsEngineLine(const std::string& what, unsigned recordLine, unsigned engineLine,
                               const std::string& text, const std::string& noun)
{
    return what + " of line " + std::to_string(recordLine) + ": its engine line " + std::to_string(engineLine) + " (" +
           text + ") differs from what the record writes; the analysis program ran that line, so the " + noun +
           " takes its values";
}

// The consequence ends the sentence as given, so the caller supplies a clause that reads on after
// the semicolon.
std::string NotRun(const std::string& what, unsigned recordLine, const std::string& consequence)
{
    return what + " of line " + std::to_string(recordLine) +
           ": the file holds no engine line of it, so the analysis program did not run it; " + consequence;
}

std::string StandsBesideNoRecord(const std::string& keyword, unsigned line, const std::string& text,
                                 const std::string& becomes)
{
    return keyword + " line " + std::to_string(line) + " (" + text +
           ") stands beside no record of the program: it becomes " + becomes;
}

}  // namespace ReaderNotes
