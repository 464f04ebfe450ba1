#pragma once

#include <string>

// The notes an open gives where a record and the engine line beside it part, one form for every
// record kind (analysis cases, elements, loads), so that a user reads the same sentence for the
// same event whatever the record. what names the record as the user knows it ("Analysis case G1",
// "Element T1"); lines are file lines, counted from 1; text is the engine line as read.
namespace ReaderNotes {

// The engine line beside a record says otherwise than the record: the engine ran the line.
//   "Element T1 of line 26: its engine line 25 (Element Truss T1 N1 N3 STEEL 0.001 1 1 0 0 0 0)
//    differs from what the record writes; the analysis program ran that line, so the element
//    takes its values"
std::string TakesItsEngineLine(const std::string& what, unsigned recordLine, unsigned engineLine,
                               const std::string& text, const std::string& noun);

// A record whose engine line the file lacks did not run; consequence says what the model does
// with it.
//   "Analysis case L0 of line 8: the file holds no engine line of it, so the analysis program did
//    not run it; it opens disabled, as the file ran without it"
std::string NotRun(const std::string& what, unsigned recordLine, const std::string& consequence);

// An engine line no record stands for becomes a record of its own.
//   "Analysis line 8 (Analysis LoadControl WIND 1 10) stands beside no record of the program: it
//    becomes the case LoadControl2"
std::string StandsBesideNoRecord(const std::string& keyword, unsigned line, const std::string& text,
                                 const std::string& becomes);

}  // namespace ReaderNotes
