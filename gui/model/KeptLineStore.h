#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The engine lines of a model file that the program holds no record kind for (fibres, fibre
// sections, fibre and laboratory elements, named output files, Constraint and Output lines of a
// kind the engine refuses, analysis lines of a method the program has no case for, and the
// ground-motion patterns no case writes): each line as read,
// kept so that every save writes it back where the engine needs it. The lines are not editable.
// One process-wide store, emptied with the model (ModelFile::ClearModel).
//
// Each line belongs to a place of the model file, and each place's lines are written in the
// order they were kept (the file's order), after the program's own lines of that kind: the
// engine executes each kind's lines in input order (materials, fibres, sections, load patterns,
// elements, analyses, outputs), so a kept line that names another line of its kind still finds
// it before itself. Sections are an exception: a kept section line stands among the program's
// sections where the file held it (KeepSectionAt), since the engine stops on the first section it
// cannot build. Load patterns are another: they stand among the cases, before the first case
// whose own pattern lines the file gave after them (KeepLoadPatternBefore): the engine takes the
// later of two patterns of one name, which must stay the case's, and opens a ground motion's
// record file as it reads the line, stopping at the first it cannot open; and an analysis
// line of a file whose other analyses are cases stands among the cases where the file ran it
// (KeepAnalysisBefore), since the engine runs each analysis from the state the one before left. Materials are not kept
// here: a material of an unknown law stays in the material store as a KeptMaterialFlyweight, so that the sections and
// elements using it go on naming it.
//
//   KeptLineStore& kept = *KeptLineStore::Instance();
//   kept.Keep(KeptLineStore::Place::Elements, "Element SpecimenBC SPEC BASE TOP k.txt", {"BASE", "TOP"});
//   kept.Write(out, KeptLineStore::Place::Elements);
//   kept.LineUsingNode("TOP");   // the element's line: the node cannot be deleted
class KeptLineStore {
public:
    enum class Place : std::size_t {
        Fibers,
        Sections,
        Elements,
        // Load patterns (ground motions and kinds the program has no record for), written
        // among the cases (WriteLoadPatternsBefore).
        LoadPatterns,
        Analyses,
        Outputs,
    };
    static constexpr std::size_t PlaceCount = 6;

    static KeptLineStore* Instance();

    KeptLineStore(const KeptLineStore&) = delete;
    KeptLineStore& operator=(const KeptLineStore&) = delete;

    // Appends the line to its place. nodes: the names of the nodes the line refers to (an
    // element's ends); they cannot be deleted while the line is kept. An analysis line also
    // makes the patterns it names, as the engine reads it, load patterns whose nodal loads reach
    // the engine (NamesPattern).
    void Keep(Place place, std::string line, const std::vector<std::string>& nodes = {});
    // An analysis line kept in its place among the analysis cases: before the case at position
    // in the queue (the number of cases the file ran before it). Analysis lines kept with Keep go
    // after every case.
    void KeepAnalysisBefore(std::string line, std::size_t position);
    // A load-pattern line kept before the case at position in the queue (the cases whose own
    // pattern lines the file gave before it); Keep puts one before the first case.
    void KeepLoadPatternBefore(std::string line, std::size_t position);
    // An element line kept at its place among the element lines of the file (counted from 1, as
    // the engine orders its elements), so that a save writes it between the program's elements
    // where the file held it (WriteElementsBefore).
    void KeepElementAt(std::string line, unsigned place, const std::vector<std::string>& nodes);
    // A section line kept at its place among the program's sections: place is the number of them
    // the file gives before it (the engine builds its sections in the order of their lines), so
    // that a save writes it between the program's sections where the file held it
    // (WriteSectionsBefore).
    void KeepSectionAt(std::string line, std::size_t place);
    // Each kept line of the place followed by the end of line; nothing when it has none.
    void Write(std::ostream& out, Place place) const;
    // The kept element lines from next on whose places come before place (all of them for
    // UINT_MAX), next moved past them; the number written.
    unsigned WriteElementsBefore(std::ostream& out, unsigned place, std::size_t& next) const;
    // The kept section lines from next on whose places are at most index (all of them for
    // SIZE_MAX), next moved past them: called before the program's section of that index.
    void WriteSectionsBefore(std::ostream& out, std::size_t index, std::size_t& next) const;
    // The kept analysis lines of position, in the order kept; with last (the position after the
    // last case), those of every later position and those kept with Keep too.
    void WriteAnalysesBefore(std::ostream& out, std::size_t position, bool last) const;
    // The load-pattern lines kept before the case at position (last: and those after every case).
    void WriteLoadPatternsBefore(std::ostream& out, std::size_t position, bool last) const;
    const std::vector<std::string>& Lines(Place place) const { return lines_[static_cast<std::size_t>(place)]; }
    bool Empty() const;
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's.
    std::unique_ptr<KeptLineStore> TakeAside();
    void PutBack(KeptLineStore& aside);
    void Drop(std::unique_ptr<KeptLineStore> aside);

    // The first kept line that refers to the node of that name; null when none does.
    const std::string* LineUsingNode(const std::string& name) const;
    // Whether a kept analysis line may name the load pattern (one of its tokens is the name, in
    // any case of its letters, as the engine compares pattern names).
    bool NamesPattern(const std::string& name) const;

private:
    KeptLineStore() = default;
    // The lines of a place whose position among the cases is position (last: and those after
    // every case).
    void WriteBefore(std::ostream& out, Place place, const std::vector<std::size_t>& positions, std::size_t position,
                     bool last) const;

    std::array<std::vector<std::string>, PlaceCount> lines_;
    // The position of each analysis line among the cases (SIZE_MAX: after them all).
    std::vector<std::size_t> analysisPositions_;
    // The position of each load-pattern line among the cases.
    std::vector<std::size_t> loadPatternPositions_;
    // The place of each element line among the file's element lines (UINT_MAX: after them all).
    std::vector<unsigned> elementPlaces_;
    // The place of each section line among the program's sections (SIZE_MAX: after them all).
    std::vector<std::size_t> sectionPlaces_;
    // Node name to the place and position of the first line referring to it.
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> nodeUsers_;
    std::unordered_set<std::string> patternNames_;
};
