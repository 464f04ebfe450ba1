/*
 * Fills, searches and finally deletes the model's lists of named objects. The Add operations go
 * through Append, which updates list and count together, and the destructor frees the objects of
 * every list. Materials, sections, fibers and interaction surfaces have no Add operation here, so
 * code that fills those lists must also keep their counts. BuildGroups reads the element list, so
 * elements have to be added before it runs.
 */
#include "Model/Model.h"

#include "Constraint/Constraint.h"
#include "Element/Element.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/ElementLoad.h"
#include "LoadPattern/LoadPattern.h"
#include "Material/Material.h"
#include "Model/Spring.h"
#include "ModelPart/RigidEndZone.h"
#include "Node/DOF.h"
#include "Node/Node.h"
#include "Section/Fiber.h"
#include "Section/InteractionSurface.h"
#include "Section/Section.h"
#include "Utility/NameText.h"

namespace {

// T must be a complete type here, since deleting a merely declared class would not run its
// destructor; the includes above provide the definitions.
template <class T>
void DeleteAll(NamedList<T>& list)
{
    for (T* p : list) delete p;
    list.clear();
}

template <class T>
void Append(NamedList<T>& list, int& count, T* item)
{
    // The list takes over the pointer, so an object must come from new and be added only once, or
    // it would be deleted twice.
    list.push_back(item);
    count = static_cast<int>(list.size());
}

}  // namespace

Model::Model(Recorder& rec) : recorder(rec) {}

Model::~Model()
{
    DeleteAll(dofs);
    DeleteAll(nodes);
    DeleteAll(elements);
    DeleteAll(loadPatterns);
    DeleteAll(rigidEndZones);
    DeleteAll(elementLoads);
    DeleteAll(elemLoadCases);
    DeleteAll(constraints);
    DeleteAll(springs);
    DeleteAll(sections);
    DeleteAll(interSurfaces);
    DeleteAll(fibers);
    DeleteAll(materials);
}

void Model::BuildGroups()
{
    for (const Element* element : elements) {
        const std::string& force = element->GetForceGroup();
        // Elements may share a group, because adding a known name changes nothing.
        if (!NameText::IsNoGroup(force)) groupData.AddForceGroup(force);
        const std::string& energy = element->GetEnergyGroup();
        if (!NameText::IsNoGroup(energy)) groupData.AddEnergyGroup(energy);
    }
}

void Model::AddDOF(DOF* dof) { Append(dofs, numDOFs, dof); }
void Model::AddNode(Node* node) { Append(nodes, numNodes, node); }
void Model::AddElement(Element* element) { Append(elements, numElements, element); }
void Model::AddLoadPattern(LoadPattern* pattern) { Append(loadPatterns, numLoadPatterns, pattern); }
void Model::AddRigidEndZone(RigidEndZone* zone) { Append(rigidEndZones, numRigidEndZones, zone); }
void Model::AddElementLoad(ElementLoad* load) { Append(elementLoads, numElementLoads, load); }
void Model::AddElemLoadCase(ElemLoadCase* loadCase) { Append(elemLoadCases, numElemLoadCases, loadCase); }
void Model::AddConstraint(Constraint* constraint) { Append(constraints, numConstraints, constraint); }
void Model::AddSpring(Spring* spring) { Append(springs, numSprings, spring); }

// A miss gives the list's size, not the -1 that GroupData's searches return.
int Model::SearchNode(std::string_view name) const { return nodes.Find(name); }
