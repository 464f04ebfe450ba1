#pragma once

#include <string>
#include <vector>

class AREA;
class ElementLoad;
class LineElement;

// Which element loads a save gives the analysis program, and the notes that name the ones it does
// not give it.
//
// The analysis program applies element loads only through the element-load case its element line
// names, once and whole, before its first analysis; no analysis steps or scales them. A save
// writes a load's engine lines (its "ElemLoadCase" entry, its "ElementLoad FEF" line and the
// element line's reference to them) exactly when
//   - the element is a truss or a beam-column whose engine line the save writes (the analysis
//     program's dampers take no element loads; an element read without its engine line writes its
//     record alone until it is edited),
//   - the load is not zero (a zero load writes nothing) and is not a record read without its
//     engine lines (written as read until it is edited),
//   - its load case is one an enabled gravity analysis takes, with that analysis's factor, or one
//     whose element loads the model file it was read from applied with a factor of its own
//     (AnalysisFactory::ElementLoadPatterns),
//   - its fixed-end forces are numbers a model file holds.
// Any other non-zero load is saved as its record ("GUI_ElementLoad") alone: the views show it and
// the analysis program runs without it. The floor areas' shares ("GUI_AREA_LOAD_" loads, spread
// again from the areas after every open and edit) follow the same rule and are not named here.
namespace ElementLoadReach {

enum class Gap {
    None,                      // the save gives the load's engine lines (or the load is zero)
    NotAGravityCase,           // no enabled gravity analysis takes its load case
    Damper,                    // on a damper
    ElementWithoutEngineLine,  // on an element saved as its record alone
    RecordAsRead,              // its record read without engine lines, not edited since
    ForcesNotHeld,             // fixed-end forces no model file holds
};

Gap Of(const LineElement& element, const ElementLoad& load);

// What Assign Element Loads says after it gave the elements loads of the case: one sentence for
// each reason why loads of the case on some of them will not reach the analysis program, naming
// the elements, why, and for a case no gravity analysis takes, which analyses run the case without
// them and that a gravity analysis of the case would apply them:
//   "Element loads of load case WIND on B1 will not reach the analysis program: it applies element
//    loads once, whole, before its first analysis, and the model file gives it only those of the
//    load cases a gravity analysis takes; the load-control analysis LC1 runs WIND without them. A
//    gravity analysis of WIND would apply them."
// Empty when every non-zero load of the case on them reaches it.
std::string AssignNote(const std::string& caseName, const std::vector<LineElement*>& elements);

// What a save of the model says: every element load the save gives the analysis program no engine
// lines of, by load case and reason, after the line "The model file gives the analysis program no
// engine lines of these element loads, and it runs without them:". Empty when there is none.
std::string SaveNote(const std::vector<LineElement*>& elements);

// The floor areas' loads reach the analysis program as the shares spread from them ("GUI_AREA_LOAD_"
// element loads on the beams, or nodal loads on the corners and edge nodes), which a save gives
// it only with the gravity analyses of their load case (with the span loads, also where the file
// applied the case's element loads with a factor of its own): the area loads of any other case
// are saved as their records alone.
bool AreaLoadReaches(const std::string& caseName);

// What Assign Area Loads says after it gave the areas loads of the case, when the case's area
// loads will not reach the analysis program:
//   "Area loads of load case WIND on A1 will not reach the analysis program: the model file gives
//    it the floor areas' loads only with the gravity analyses of their load case; the load-control
//    analysis LC1 runs WIND without them. A gravity analysis of WIND would apply them."
// Empty when they reach it (or none of the areas carries a load of the case).
std::string AreaAssignNote(const std::string& caseName, const std::vector<AREA*>& areas);

// What a save says of the areas: each load case whose area loads the save gives the analysis
// program no lines of, with the areas that carry them, after the line "The model file gives the
// analysis program none of these floor areas' loads, and it runs without them:". Empty when
// there is none.
std::string AreaSaveNote(const std::vector<AREA*>& areas);

}  // namespace ElementLoadReach
