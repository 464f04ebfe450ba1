#pragma once

#include <string>
#include <vector>

class AREA;
class Node;

// Turns the surface loads of the model's AREAs into loads the engine knows, for every load
// pattern of the enabled gravity cases: either nodal loads at the four corners (a quarter of the
// area's load each) or one uniform gravity load on the beam-columns that border the area (the
// area's whole load spread over their total length). The derived loads are kept under the case
// name "GUI_AREA_LOAD_" + pattern; each distribution of a pattern first removes every derived
// load of that pattern, nodal or on elements, so running it again replaces and never adds up, and
// switching the mode removes the loads of the other mode.
//
// Every number a distribution gives is checked before it is kept: a corner's load (the sum of the
// areas' shares at that node), a beam's uniform load (the sum of the areas' loads on it) and that
// load's fixed-end forces. An AREA whose load of a pattern would give a number no model file can
// hold is passed over for that pattern (none of its load is distributed; the other AREAs' loads
// are) and named in one message at the end, one line per AREA and pattern:
//   "Area A_1: its load of DL at corner N3: a number of the model (4e+38) is beyond the range of
//    the model's numbers: no model file can hold it"
//   "These AREA loads are not distributed."
//
// The main window keeps one of these; its menu items, the end of an open and a node move that
// changes an area call it.
//
//   AreaLoadDistribution areas;
//   areas.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);  // copied into the load cases
//   areas.DistributeAreaLoads();
class AreaLoadDistribution {
public:
    static constexpr const char* kByBeamSpanLoad = "BY_BEAN_SPAN_LOAD";
    static constexpr const char* kByNodalLoad = "BY_NODAL_LOAD";
    static constexpr const char* kDerivedCasePrefix = "GUI_AREA_LOAD_";

    // An AREA on exactly four picked nodes, placed by the element store for the plane view's plane
    // type (which orders the corners and reports "AREA is lack" for nodes it cannot place). Any
    // other count makes nothing. The new AREA, or null.
    static AREA* AddAREA(int planeType, std::vector<Node*> pickedNodes);

    // A distribution in the mode the load-case store holds (the model's, as read or last set).
    static AreaLoadDistribution OfModel();
    // Sets the mode and copies it into the load-case store, which writes it with the model.
    void SetAreaLoadMode(const std::string& mode);
    // The menu items "by Beam Span Load" and "by Nodal Load": the mode, a new distribution and
    // the message "Done!".
    void SwitchAreaLoadMode(const std::string& mode);

    // Every pattern of the analysis store's gravity map, in its order, by the current mode; a mode
    // that is neither of the two shows "error in AREA_LOAD_ASSIGNED_TYPE!" once per pattern.
    // AREAs passed over for a number no model file holds are named in one message at the end,
    // then those whose load found no edge beam in another.
    void DistributeAreaLoads();
    // The distribution of DistributeAreaLoads without a message (the open spreads the areas so
    // before it compares the file's engine lines with their shares): Refused() and the result
    // tell what it passed over.
    struct Spread {
        std::vector<std::string> unplaced;  // AREAs whose load found no edge beam
        int unknownModePatterns = 0;        // patterns passed over for a mode of neither kind
    };
    Spread SpreadAreaLoads();
    // Corner loads of one pattern: component 1 (vertical, downward negative) of each corner gets
    // minus a quarter of the plan area times the AREA's load of the pattern.
    void DistributeAreaLoadsToNodes(const std::string& pattern);
    // Beam loads of one pattern. A pattern without a load case is passed over after its old
    // derived loads are removed. Returns the names of the AREAs with a load of the pattern that
    // found no edge beam (their load is not distributed).
    std::vector<std::string> DistributeAreaLoadsToBeams(const std::string& pattern);

    // An AREA whose load of a pattern was not distributed because of a number no model file holds.
    struct Refusal {
        std::string pattern;
        const AREA* area = nullptr;
        std::string text;
    };
    // What DistributeAreaLoads would pass over by the current mode for the model as it stands,
    // in the order it meets them; nothing changes.
    std::vector<Refusal> Refusals() const;
    // The AREAs passed over by the distributions since the last DistributeAreaLoads began.
    const std::vector<Refusal>& Refused() const { return refused_; }

    std::string AreaLoadMode = kByBeamSpanLoad;

private:
    struct Plan;
    // The loads of one pattern as a distribution by the mode makes them, checked; nothing changes.
    static Plan PlanToNodes(const std::string& pattern);
    static Plan PlanToBeams(const std::string& pattern);
    // Removes every derived nodal and element load of the case, on primary and twin nodes.
    static void RemoveDerivedLoads(const std::string& derivedCase);

    std::vector<Refusal> refused_;
};
