/*
 * Abstract interface through which a caller adds stiffness contributions to an array it owns. The
 * arrays arrive as spans, so the same calls can serve a system's K or a separate effective
 * stiffness. Order matters for the latter: it must already hold the stiffness when BuildEffectiveK
 * adds the mass and damping terms.
 */
#pragma once

#include "Model/NamedList.h"

#include <span>
#include <vector>

class Element;
class Matrix;
class Node;
class Recorder;
class Spring;

// Adds element, damping, geometric and spring contributions into a skyline stiffness array.
class StiffBuilder {
public:
    explicit StiffBuilder(Recorder& recorder) : recorder(recorder) {}
    virtual ~StiffBuilder() = default;

    virtual void BuildInitialK(std::span<double> K, const std::vector<Element*>& elements, int count) = 0;
    virtual void BuildTangentK(std::span<double> K, const std::vector<Element*>& elements, int count) = 0;
    // The flag comes by reference so that the implementation can clear it once the changes are
    // added.
    virtual void AddKChange(std::span<double> K, const std::vector<Element*>& elements, int count, bool& flag) = 0;
    virtual void BuildEffectiveK(std::span<double> Keff, std::span<const double> M, double massFactor,
                                 double dampingFactor, double coefK, double coefK0,
                                 const std::vector<Element*>& elements, int count, int numEq) = 0;
    virtual void AddDampingChange(std::span<double> K, double factor, double coef,
                                  const std::vector<Element*>& elements, int count, bool& flag) = 0;
    virtual void AddGeometricK(std::span<double> K, const std::vector<Element*>& elements, int count) = 0;
    virtual void AddSpringK(std::span<double> K, const std::vector<Spring*>& springs, int count,
                            const NamedList<Node>& nodes, const Matrix& DOFIDTable) = 0;

protected:
    // Held by reference, so the recorder must outlive the builder.
    Recorder& recorder;
};
