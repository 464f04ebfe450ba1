#pragma once

#include <cstdio>
#include <string>

// The restraint record of a node: one code per degree of freedom.
class DOF {
public:
    DOF(std::string name, std::string dofType);
    virtual ~DOF();

    virtual void Print(std::FILE* file) const = 0;
    // Code of one degree of freedom (0 to 5): "0" free, "-1" fixed, otherwise the name of the
    // node whose same degree of freedom this one shares.
    virtual const std::string& GetCode(int dof) const = 0;

    const std::string& GetName() const { return name; }
    const std::string& GetDOFType() const { return dofType; }

protected:
    std::string name;
    std::string dofType;
};
