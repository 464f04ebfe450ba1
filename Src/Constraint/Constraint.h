#pragma once

#include <cstdio>
#include <string>

class Recorder;

// Ties the motion of slave nodes to a master node.
class Constraint {
public:
    Constraint(std::string name, std::string constraintType);
    virtual ~Constraint();

    virtual int GetNumSlaves() const = 0;
    // Index of the master node in the model's node list.
    virtual void GetMaster(int& master) const = 0;
    // Copies the slave node indices into an array of GetNumSlaves() integers.
    virtual void GetSlaves(int* slaves) const = 0;
    virtual void Print(std::FILE* file) const = 0;

    // The master and every slave index must lie within the model's node list; an index out of
    // range ends the run with a fatal message.
    void CheckNodes(int numNodes, Recorder& recorder) const;

    const std::string& GetName() const { return name; }
    const std::string& GetConstraintType() const { return constraintType; }

protected:
    std::string name;
    std::string constraintType;
};
