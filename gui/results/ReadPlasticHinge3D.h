#pragma once

#include "results/ResponseChunkReader.h"

#include <cstdint>
#include <string>
#include <vector>

class ElementDB;

// The five element states the plastic-hinge display shows.
enum class HingeState {
    Now,                   // "Now"
    EnvelopePositive,      // "Envelope (+)"
    EnvelopeNegative,      // "Envelope (-)"
    AccumulativePositive,  // "Accumulative(+)"
    AccumulativeNegative,  // "Accumulative(-)"
};

// Random access to one chunk of the engine's element response files ("<model>.showElem<k>"): per
// output step one record of Format::ElementRecord::kDoubles doubles per element, in element-number
// order (E = ElementDB::GetElementCount at each read). Output step s of the chunk whose earlier
// chunks hold FirstStep steps is block s - FirstStep - 1.
//
// A state update puts the plastic deformations of CurrentStep into the elements' state values:
// a beam-column's eight hinges (MzI, MzJ, MyI, MyJ, VyI, VyJ, VzI, VzJ) into values 1 .. 8, a
// truss's or damper's plastic extension divided by its length into value 0, a joint's plastic
// rotation and a panel's plastic shear divided by its height into their one value (then their
// hinge flags with HingeThreshold); line elements rebuild their hinge marks. A truss or damper of
// no length and a panel of no height get 0. Elements numbered 0 have no record and keep 0.
//
// Every read is checked and always seeks: a step outside the chunk, an element number above E or
// a chunk too short for the step's records (the model changed since the run) makes an update or a
// fill show a message and return false without changing any element; a single read answers 0 and
// keeps the reason in LastError.
class ReadPlasticHinge3D : public ResponseChunkReader {
public:
    explicit ReadPlasticHinge3D(const std::string& chunkPath);
    ~ReadPlasticHinge3D() override;

    // Value c (0 .. 199) of element e at step s; 0 when it is not in the chunk.
    double GetElementValue(int element, int step, int value);
    bool ReadValue(int element, int step, int value, double& result);

    bool ReadStateNow() { return ReadState(HingeState::Now); }
    bool ReadEnvelopePositive() { return ReadState(HingeState::EnvelopePositive); }
    bool ReadEnvelopeNegative() { return ReadState(HingeState::EnvelopeNegative); }
    bool ReadAccumulativePositive() { return ReadState(HingeState::AccumulativePositive); }
    bool ReadAccumulativeNegative() { return ReadState(HingeState::AccumulativeNegative); }
    bool ReadState(HingeState state);
    // The leading values of every element's record at CurrentStep into its response values:
    // 165 for a beam-column, 20 for a truss, 29 for a damper, 20 for a joint, 59 for a panel.
    bool FillResponseValues();

    // Holds the chunk open across several reads (a response history); the element count is then
    // taken once, at Open. False when the chunk cannot be opened.
    bool Open();
    void Close();

    float HingeThreshold = 0.01F;

private:
    bool CheckElementNumbers(std::int64_t elements);

    ElementDB* elementStore = nullptr;
    std::int64_t heldElements = -1;
};
