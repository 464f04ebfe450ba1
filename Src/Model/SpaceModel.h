#pragma once

class Recorder;

// The finite-element model of one run: nodes, restraints, constraints, springs, masses, loads,
// materials, sections and elements, with the output settings and the groups.
class SpaceModel {
public:
    explicit SpaceModel(Recorder& recorder);
    virtual ~SpaceModel();

    SpaceModel(const SpaceModel&) = delete;
    SpaceModel& operator=(const SpaceModel&) = delete;

    Recorder& GetRecorder() const { return recorder; }

private:
    Recorder& recorder;
};
