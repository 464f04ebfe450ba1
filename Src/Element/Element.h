#pragma once

#include "Format/ResultLayout.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GroupData;
class Material;
class Matrix;
class Node;
class OSigCategory;
class Recorder;
class Section;

// Abstract base of every element: what all elements share (tag, type word, group names, nodes,
// location array, switches) and the protocol through which numbering, assembly and the
// response tracers drive an element; n = number of global DOFs.
//
// Lifetime of a matrix or vector returned by reference (the Get... operations below): it stays
// valid until the next call of the same operation on any element, or the next state update or
// commit of its own element. An element kind may form it when asked in one buffer that all its
// elements share, so
//     const Matrix& a = e1->GetTangentStiffness();
//     const Matrix& b = e2->GetTangentStiffness();   // a may now hold e2's matrix
// is wrong: use a up before asking e2 (as the assembly does), or copy it (Matrix a = ...).
// Different operations do not disturb one another: an element's resisting force stays valid while
// its damping or device force is asked.
class Element {
public:
    // Upper-cases the tag and both group names, keeps OutCode as its absolute value, sets the
    // location array to zeros and the time step to 1.0.
    Element(std::string tag, int numNodes, int numLocalDOF, int numGlobalDOF, int numMaterials, int numSections,
            int GeoK, int OutCode, std::string E_Gp, std::string F_Gp);
    virtual ~Element();

    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Fills the location array from the DOF ID table (one row per model node in model order,
    // six columns of equation numbers held as doubles), taking each of the element's nodes at its
    // kept model position (see SetNodePositions), or finding it by name in the model's node list
    // when no kept position holds it.
    virtual void SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& nodes) = 0;

    // The positions of the element's nodes in the model's node list, in node order: set when the
    // element joins the model, so that numbering and location arrays need no search by name.
    void SetNodePositions(std::vector<int> positions) { nodePositions = std::move(positions); }
    const std::vector<int>& GetNodePositions() const { return nodePositions; }
    // True when there is one kept position per node and each holds that very node in modelNodes.
    bool NodePositionsMatch(const std::vector<Node*>& modelNodes) const;

    // State determination for one displacement increment (indexed by equation number - 1).
    // Adds the strain-energy increment to the sum and its share to the groups; sets KModified
    // when the tangent changed (never clears it).
    virtual void UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                                   const double* DisplacementIncrVector, int step) = 0;
    virtual void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                                    bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                                    const double* VelocityIncrVector, double coefK, double coefK0, int step) = 0;
    virtual void CommitState() = 0;
    virtual void UpdateEnvelope(double timeOrStep) = 0;
    // The share (0 to 1) of a displacement increment (indexed as in UpdateStaticState) that the
    // element would take from its present state before its first event, with a response linear
    // in the increment up to there; 1 when it takes the whole increment so. Changes nothing. The
    // base answers 0: an element that cannot tell must be stepped as if its event came at once.
    virtual double GetLinearShare(const double* DisplacementIncrVector, int step);

    virtual const Matrix& GetInitialStiffness() = 0;
    virtual const Matrix& GetTangentStiffness() = 0;
    virtual const Matrix& GetStiffnessChange() = 0;
    virtual const Matrix& GetDampingMatrix(double a, double b) = 0;
    virtual const Matrix& GetDampingChange(double a) = 0;
    // What the system's stiffness has still to take of the element's geometric (P-delta)
    // stiffness: the change of KG, that of its present axial force, since the last hand-over, so
    // that after every hand-over the system holds KG whole however many updates came between.
    // Asked again before the next state update, it gives the same matrix (for a second array).
    // Zero for an element without a geometric switch, or whose geometry carries its own.
    virtual const Matrix& GetGeometricStiffness() = 0;
    // The geometric stiffness of the element's whole present axial force (zero when its
    // geometric switch is off): every increment so far, whether handed over or not.
    virtual const Matrix& GetTotalGeometricStiffness() const = 0;
    // The element's internal force in its present state (n x 1, global). A P-delta member
    // (GeoK 1, while SetGeometricForces holds) adds its P-delta forces KG u, with KG that of its
    // present axial force and u its whole end displacements: a force of the state reached, not of
    // the steps that reached it, so that it balances the total loads whatever their path.
    virtual const Matrix& GetResistingForce() = 0;
    // The resisting force a static analysis weighs against the loads: the resisting force, or,
    // for an element whose force a time history takes from elsewhere (a specimen's, measured in
    // the laboratory), the force of its own stiffness, which the static stiffness holds.
    virtual const Matrix& GetStaticResistingForce() { return GetResistingForce(); }
    virtual const Matrix& GetDampingForce() = 0;
    virtual const Matrix& GetDeviceForce() = 0;
    virtual const Matrix& GetElementLoadVector() = 0;
    // The share (0 to 1) of the element's loads that its next state update brings it to: the
    // element-load pre-step sets it before each of its sub-steps, and it stays 1 after. A member
    // whose end forces carry its loads (MemberLoad.h) takes the change of share with that
    // update; the base ignores it.
    virtual void SetElementLoadShare(double share);

    // One current response value: kind 0 force, 1 deformation, 2 plastic deformation of the
    // local component dof (0 <= dof < NumLocalDOF); the base answers 0.
    virtual double GetResponse(int kind, int dof);
    // Stores in the slot a new output-signal category named with the tag; the element kinds add
    // their response groups as children, whose positions are the kinds GetResponse takes.
    virtual void CreateOutputCategory(OSigCategory*& elemCtgry);

    // Output. The recorder writes one record of kRecordSize doubles for every element at every
    // output step, whatever its OutCode: FillResultRecord sets the fields of the element kind's
    // layout (Format/ElementLayouts.h) in a record that arrives all zeros, so a kind without
    // data leaves it as it is and fields a kind does not use stay 0.
    using ResultRecord = double[Format::ElementRecord::kDoubles];
    virtual void FillResultRecord(ResultRecord& record, double timeOrStep) = 0;
    // The element's ".Element" line(s) when OutCode is 1, its column head first when header is
    // set.
    virtual void PrintResponse(std::FILE* file, bool header) = 0;
    // One ".ElemEnvelope" line when OutCode is 1, after the column head when asked.
    virtual void PrintEnvelope(std::FILE* file, bool header) = 0;
    // One history line from a record of the element's own layout, when OutCode is 1.
    virtual void PrintHistoryLine(std::FILE* file, const double* record, bool header) = 0;
    // The element's definition lines in the model echo.
    virtual void PrintDefinition(std::FILE* file) = 0;
    // Ductility-index output; the base writes nothing.
    virtual void PrintDuctilityIndex(std::FILE* file, bool firstElement);

    virtual bool IsStiffnessModified() const = 0;
    virtual bool IsDampingModified() const = 0;

    // Doubles per element in every binary output record.
    static constexpr int kRecordSize = Format::ElementRecord::kDoubles;

    void SetTimeStep(double value) { timeStep = value; }
    double GetTimeStep() const { return timeStep; }

    const std::string& GetTag() const { return tag; }
    const std::string& GetType() const { return typeWord; }
    const std::string& GetForceGroup() const { return F_Gp; }
    const std::string& GetEnergyGroup() const { return E_Gp; }
    int GetNumNodes() const { return numNodes; }
    int GetNumGlobalDOF() const { return numGlobalDOF; }
    int GetNumLocalDOF() const { return NumLocalDOF; }
    int GetGeoK() const { return GeoK; }
    // Whether the resisting force holds the P-delta forces of a member with GeoK 1: only while
    // the analysis that runs takes the geometric stiffness (ControlData GeometricNL 1 or 2).
    // Under 0 the structure has none, in its forces as in its stiffness (nor in the end forces
    // its force groups sum), so that a step in balance with its loads is the one the stiffness
    // describes. The member goes on following its axial force and displacements either way.
    void SetGeometricForces(bool on) { geometricForces = on; }
    int GetOutCode() const { return OutCode; }
    const std::vector<Node*>& GetNodes() const { return nodes; }
    const std::vector<int>& GetLocationArray() const { return locationArray; }
    Recorder* GetRecorder() const { return recorder; }
    int GetNumMaterials() const { return numMaterials; }
    int GetNumSections() const { return numSections; }
    const std::vector<std::unique_ptr<Material>>& GetMaterials() const { return materials; }
    const std::vector<std::unique_ptr<Section>>& GetSections() const { return sections; }
    // The first of its sections whose two shear springs of one plane have no strength left for
    // the growing span load: 0 for the local y plane, 1 for z, -1 for none; kept gets the
    // share of their elastic stiffness they keep.
    int ShearMechanismPlane(double& kept) const;
    // Whether the element hands out an unloading stiffness for a falling component: here, one
    // of its sections does (Section::HandsOutUnloadingStiffness).
    virtual bool HandsOutUnloadingStiffness() const;
    // Asked when a factorization of a step's corrections finds the tangent negative: an element
    // whose own law keeps every state it passes and is on a falling branch, handed out at its
    // negative tangent, hands it out at a positive stiffness for the rest of the step (a law of
    // its own at the magnitude of its tangent, TakenFall; the fibres of a section at their initial
    // moduli, Section::TakeFalls), its force still following the law, and says so; the change is
    // then in GetStiffnessChange. Others: false.
    virtual bool TakeFalls(int /*step*/) { return false; }

protected:
    // Helper for SetLocationArray: copies, for each of the element's nodes in order, the
    // columns listed in dofsPerNode (the DOFs the element uses at every node) into the
    // location array. The node's row is its kept position when the positions match modelNodes,
    // otherwise the first node of that name. A node missing from the model's list ends the run
    // with a fatal message when the element has a recorder.
    void FillLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes,
                           const std::vector<int>& dofsPerNode);

    // Helpers of the state determination shared by the element kinds.
    // Drives a material copy through one strain increment event by event, as Material.h states:
    // each pass takes the share of the rest up to the material's next event, until the whole
    // increment is taken. More than 1000 passes end the run through MaterialFailedToConverge.
    // True when the tangent moved by more than 1e-8 (the element must reform its stiffness).
    bool DriveMaterial(Material& material, double strainIncrement, int step) const;
    // Commits the material copy; true when that moved its tangent by more than 1e-8.
    static bool CommitMaterial(Material& material);
    // Ends the run because the material copy failed to converge: the message on the error
    // stream and in the echo file with the step.
    [[noreturn]] void MaterialFailedToConverge(const Material& material, int step) const;
    // Drives the element's section copy through one deformation increment event by event, as
    // Section.h states: each pass takes the share of the rest up to the section's next event,
    // until more than 0.99999999 of the increment is taken; a section linear for good takes it
    // in one update. More than 1000 passes, or a drop the section cannot follow, end the run
    // through SectionFailedToConverge.
    void DriveSection(Section& section, const Matrix& deformationIncrement, int step) const;
    // Ends the run because the section copy failed to converge: the message on the error stream
    // with the step, and in the echo file.
    [[noreturn]] void SectionFailedToConverge(const Section& section, int step) const;
    // The message and the end both share: "<Section|Material> <name> of Element <tag> failed to
    // converge!", with " (step N)" on the error stream for a section.
    [[noreturn]] void FailedToConverge(bool section, const std::string& name, int step) const;
    // Adds a strain-energy increment to the sum of the element's energy group, when it names one
    // that the model knows.
    void AddToEnergyGroup(GroupData& groupData, double dW) const;
    // Copies the element's numGlobalDOF values out of a global vector indexed by equation
    // number - 1, in location-array order; a DOF without an equation gives 0.
    void GatherGlobal(const double* global, double* local) const;
    // out(i, j) = in(i, j) x s over the size of in; out must be at least that size.
    static void ScaledInto(const Matrix& in, double s, Matrix& out);

    std::string tag;
    std::string typeWord;
    std::string F_Gp;
    std::string E_Gp;
    int numNodes;
    int numGlobalDOF;
    int GeoK;
    bool geometricForces = true;
    int OutCode;
    std::vector<Node*> nodes;
    std::vector<int> locationArray;
    std::vector<int> nodePositions;
    double timeStep = 1.0;
    int NumLocalDOF;
    int numMaterials;
    int numSections;
    // The element's own copies of its materials and sections (a fibre element has one section
    // copy per integration point). They are held here from the moment they are made, so a fatal
    // error later in a constructor frees them while the exception unwinds.
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Section>> sections;
    Recorder* recorder = nullptr;
};
