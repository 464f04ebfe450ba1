#pragma once

#include "model/Recorder.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The process-wide store of the model's plot functions, grouped by kind word: the map is ordered
// by the kind word (byte order), each kind's list in the order the functions were added. It
// writes them into the model file as "GUI_RESPONSE_HISTORY" records and the model-file reader
// adds them back, so plot functions persist with the model.
//
// Ownership: the store keeps every function it was given alive until Clear, listed or not, since
// the plot window may still point at one it took out (RemoveByName) or that a model reset dropped
// (Reset). Only Clear deletes them.
class RecorderDB {
public:
    static RecorderDB* Instance();

    RecorderDB(const RecorderDB&) = delete;
    RecorderDB& operator=(const RecorderDB&) = delete;

    // Appends the function to the list of its kind (made on first use) and keeps it; no name
    // check (the plot window asks IsNameUsable first, the reader adds what the file holds).
    // Returns the function. Null: nothing.
    Recorder* Add(std::unique_ptr<Recorder> recorder);
    // False for the empty text and for a name that a function of any kind bears (case counts).
    bool IsNameUsable(const std::string& name) const;
    // The first function of that name, searching the kinds in map order and each list in order;
    // null for the empty text or a name no function bears.
    Recorder* FindByName(const std::string& name) const;
    // Takes every function of that name out of its kind's list, the others keeping their order;
    // they stay alive. Nothing for the empty text. A kind left without functions keeps its (empty)
    // list.
    void RemoveByName(const std::string& name);
    // Deletes every function and empties the map.
    void Clear();
    // Model reset: empties the map; the functions stay alive.
    void Reset();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as a model reset disposes of the store's: its functions stay
    // alive, kept by this store.
    std::unique_ptr<RecorderDB> TakeAside();
    void PutBack(RecorderDB& aside);
    void Drop(std::unique_ptr<RecorderDB> aside);
    // "% RESPONSE HISTORY %", then one "GUI_RESPONSE_HISTORY" line per function, kinds in map
    // order; the header line also when the store is empty.
    void Write(std::ostream& out) const;

    // Kind word to the functions of that kind.
    std::map<std::string, std::vector<Recorder*>> recorders;

private:
    RecorderDB() = default;

    std::vector<std::unique_ptr<Recorder>> kept_;
};
