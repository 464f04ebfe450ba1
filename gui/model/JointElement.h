#pragma once

#include "AbsElement.h"
#include "LineElement.h"  // MissingEndNode

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class Node;
class AbsGroup;
class JointElementProperties;

// A joint between a primary node I and its twin node J at the same place (kind 2). The twin
// shares every degree of freedom with node I but one rotation; the free rotation gives the joint
// its rotation axis word, "RX", "RY", "RZ", or "0" when node J fits none of the three patterns.
// The relative rotation follows a spring taken from the joint's property set.
//
// The joint does not own its nodes, property set or energy group. It lists itself with its nodes,
// its property set and its energy group (observer lists) and takes itself out again in
// DetachFromNodes, ClearJointElementProperties, ClearEnergyGroup and DetachAll; a property set
// that lists a joint cannot leave its store. The destructor runs DetachAll, so destroying a joint never
// leaves a pointer to it behind; its nodes and group must still exist at that moment (the element
// store is emptied before the node store).
//
// Joints are named "J" followed by the process-wide joint count, incremented at every
// construction; the element store sets the count from the names in use before a save
// (SetCountFromNames) so that new joints continue after the highest "J" number.
class JointElement : public AbsElement {
public:
    using Point3f = std::array<float, 3>;

    // The process-wide count of joints made (the number of the last one).
    static std::int32_t jointCount;
    // Model reset: the next joint is J1.
    static void ResetCounter();
    // The number n of a name "J" followed by the decimal number n; false for any other name (no
    // digits, anything after them, a number outside the 32-bit range).
    static bool NumberFromName(const std::string& elementName, std::int32_t& numberOut);
    // Sets the count to the highest number among the names of the form "J" + number, 0 when
    // there is none; other names are passed over.
    static void SetCountFromNames(const std::vector<std::string>& names);

    // Derives the rotation axis word from node J's six degree-of-freedom flags.
    static std::string RotationAxisOf(const Node& twin);

    // Registers with both nodes, derives the rotation axis word and takes the next joint number.
    // MissingEndNode for a null node (nothing registered or counted then); std::overflow_error
    // when the joint count is at its 32-bit limit.
    JointElement(Node* i, Node* j);
    ~JointElement() override;

    // Node::AddJointElement on node I, then node J (removing earlier entries first, so the joint
    // is listed once by each node).
    void AttachToNodes();
    // Node::RemoveJointElement on node I, then node J.
    void DetachFromNodes();

    // Leaves the previous property set, then keeps the given one and registers with it (null:
    // none). Setting the same set again leaves the joint listed once by it.
    void SetJointElementProperties(JointElementProperties* set);
    // Leaves the property set's list of users and forgets the set.
    void ClearJointElementProperties();

    // Leaves the previous group, then joins the given one (null: no group).
    void SetEnergyGroup(AbsGroup* group);
    void ClearEnergyGroup();

    // Before deletion: DetachFromNodes, ClearJointElementProperties, ClearEnergyGroup.
    void DetachAll();
    // The element store's name for DetachAll.
    void ReleaseAll() { DetachAll(); }

    // Writes the joint's model-file lines (reals as %g with six digits in any locale, lines
    // ending with LF, the output flag as 1 or 0, a missing energy group as "0"):
    // - with a property set of type word "JOINT_ELEMENT", the engine's joint line
    //     "Element  Joint  " name "  " I "  " J "  " material "  " Ki "  " axis "  " out " " group "  "
    //   followed by the set's node K position X "  " Y "  " Z whenever the set's axis word is "0"
    //   (the engine requires point K for that axis) or a coordinate is not 0;
    // - with a set of any other type word, the engine's six-degree-of-freedom joint line
    //     "Element  SixDJoint  " name "  " I "  " J "  " then the six materials DX to RZ, the six
    //     coefficients C and the six exponents eta, each followed by two blanks, then out " " group "  "
    //   (25 tokens);
    // - without a property set no engine line;
    // - always the graphical program's line
    //     "GUI_Element  Joint  " name "  " I "  " J "  " set tag (or the missing set's name, or
    //     "Undefined!") "  " out " " group "  "
    // A set without material writes "GUI_UNDEFINED!" in the material places.
    // (the record alone while the element writes its recordAsRead).
    std::ostream& Write(std::ostream& out) const;
    // Every line, whatever recordAsRead says.
    std::string AllLines() const;
    // Whether Write gives an engine line (only then does the joint take an element number in
    // the engine's result files).
    bool WritesEngineLine() const;

    // One step of the plastic-hinge display with the value *value (null changes nothing): a
    // positive value keeps the indicator; 0 turns a nonzero indicator into the marker value 0.01;
    // a negative value larger in magnitude than the indicator resets it to 0, otherwise a
    // nonzero indicator becomes 0.01.
    void UpdateHingeFlag(const float* value);

    JointElementProperties* properties = nullptr;
    // The name a model file gave for a property set the model did not define: kept while the joint
    // has none, and written in its record; giving the joint a set drops it.
    std::string missingProperties;
    std::int32_t jointNumber = 0;
    AbsGroup* energyGroup = nullptr;
    Node* nodeI = nullptr;
    Node* nodeJ = nullptr;
    std::string rotationAxis = "0";
    float hingeIndicator = 0.0F;
    // The effective initial rotational stiffness the user sets on a selection of joints.
    double ki = 0.0;
    // The direction point of a joint made in an inclined view plane: node I plus the plane's
    // normal coefficients (a, b, c); (0, 0, 0) otherwise. Set by the element store.
    Point3f orientationPoint{};
};
