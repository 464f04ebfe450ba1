#pragma once

#include <cstdio>
#include <string>

class Matrix;

// A load acting along an element, entered as the forces it exerts on the element's ends.
class ElementLoad {
public:
    ElementLoad(std::string name, std::string loadType, int isGlobal);
    virtual ~ElementLoad();

    virtual const Matrix& GetForces() const = 0;
    virtual const Matrix& GetMoments() const = 0;
    virtual void Print(std::FILE* file) const = 0;

    const std::string& GetName() const { return name; }
    const std::string& GetLoadType() const { return loadType; }
    // 0: values in the element's local axes; any other value: global axes.
    int IsGlobal() const { return isGlobal; }

protected:
    std::string name;
    std::string loadType;
    int isGlobal;
};
