#pragma once

#include "Model/NamedList.h"
#include "ModelPart/GroupData.h"

#include <string>
#include <string_view>
#include <vector>

class Constraint;
class DOF;
class Element;
class ElemLoadCase;
class ElementLoad;
class LoadPattern;
class Node;
class Recorder;
class RigidEndZone;
class Spring;

// The model holds the prototypes of the materials, sections, fibres and interaction surfaces of
// the material and section library in these lists.
class Material;
class Section;
class Fiber;
class InteractionSurface;

// Container of everything the input file defines. The lists own their objects; each count is
// kept equal to its list's length (use the Add operations, which do both). Every list finds a
// name in constant time (NamedList), so building, numbering and assembling a model take time in
// proportion to its size.
class Model {
public:
    explicit Model(Recorder& recorder);
    virtual ~Model();

    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    virtual void PrintSummary() = 0;
    // Registers the force and energy groups named by the elements, in order of first
    // appearance over the element list; "0" (any case) is no group.
    virtual void BuildGroups();

    void AddDOF(DOF* dof);
    void AddNode(Node* node);
    void AddElement(Element* element);
    void AddLoadPattern(LoadPattern* pattern);
    void AddRigidEndZone(RigidEndZone* zone);
    void AddElementLoad(ElementLoad* load);
    void AddElemLoadCase(ElemLoadCase* loadCase);
    void AddConstraint(Constraint* constraint);
    void AddSpring(Spring* spring);

    // Position of the first node whose name equals the given one without regard to case, or
    // numNodes when there is none (the node list's name index).
    int SearchNode(std::string_view name) const;

    Recorder& GetRecorder() const { return recorder; }

    std::string title;
    std::string forceUnit;
    std::string lengthUnit;
    std::string modelType;

    int numDOFs = 0;
    int numNodes = 0;
    int numMaterials = 0;
    int numElements = 0;
    int numLoadPatterns = 0;
    int numRigidEndZones = 0;
    int numSections = 0;
    int numFibers = 0;
    int numElementLoads = 0;
    int numElemLoadCases = 0;
    int numInterSurfaces = 0;
    int numConstraints = 0;
    int numSprings = 0;

    NamedList<DOF> dofs;
    NamedList<Node> nodes;
    NamedList<Material> materials;
    NamedList<Element> elements;
    NamedList<LoadPattern> loadPatterns;
    NamedList<RigidEndZone> rigidEndZones;
    NamedList<Section> sections;
    NamedList<Fiber> fibers;
    NamedList<ElementLoad> elementLoads;
    NamedList<ElemLoadCase> elemLoadCases;
    NamedList<InteractionSurface> interSurfaces;
    NamedList<Constraint> constraints;
    NamedList<Spring> springs;

    GroupData groupData;

    double inputEnergy = 0.0;
    double strainEnergy1 = 0.0;
    double strainEnergy2 = 0.0;
    double kineticEnergy = 0.0;
    double dampingEnergy = 0.0;
    double groundAcc[3] = {};
    double groundVel[3] = {};
    double groundDisp[3] = {};

    int nodeOutInterval = 1;
    int elemOutInterval = 1;
    int outFlag = 0;
    int nodeFileMode = 2;
    int elemFileMode = 2;
    int energyOutInterval = 1;
    int forceGroupOutInterval = 1;
    int numAbsOutNodes = 0;
    int numRelOutPairs = 0;
    std::vector<int> relOutNode1;
    std::vector<int> relOutNode2;
    std::vector<int> relOutDof;

protected:
    Recorder& recorder;
};
