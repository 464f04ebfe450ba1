#pragma once

#include <cstdio>
#include <string>

// Base of every uniaxial force-deformation law. A material relates one deformation quantity
// (strain, extension, rotation) to one force quantity (stress, axial force, moment); compression
// is negative.
//
// The model keeps one prototype per material, which is never driven. Every user (element,
// section component, fibre, parallel material) drives its own copy made with GetCopy through the
// event-to-event protocol:
//
//   h = 0
//   repeat
//     GetEventFactor(f, de, 1 - h, step)   // fraction of de up to the next event (<= 1 - h)
//     UpdateState(de, step, f)             // apply f x de, switch branch at the event point
//     h += f
//   while h < 0.99999999
//   ... CommitState() once the analysis accepts the step.
//
// Every fraction is measured against the whole increment de. A factor of 0 announces an event at
// the present point (a reversal, or a committed yielded state that must choose between continued
// yielding and unloading); the UpdateState that follows switches the branch without moving.
class Material {
public:
    // Upper-cases nameText in place (the caller's text changes too) and keeps its own copy.
    explicit Material(std::string& nameText);
    virtual ~Material() = default;

    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // A new object of the same law, name and parameters in the initial state.
    virtual Material* GetCopy() = 0;
    virtual double GetInitialTangent() = 0;
    // The tangent valid for the next increment.
    virtual double GetTangent() = 0;
    virtual double GetStress() = 0;
    virtual double GetPoissonRatio() = 0;
    // Writes into factor the fraction of strainIncrement that the law can take from its present
    // state before its next event, never more than remainingFraction.
    virtual void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) = 0;
    // Applies fraction x strainIncrement and performs the event transition when the event
    // point is reached.
    virtual void UpdateState(double strainIncrement, int step, double fraction) = 0;
    virtual void CommitState() = 0;
    // Fills the law's input parameters in input order and sets count (each law tells whether it
    // writes anything at all).
    virtual void GetParameters(double* parameters, int& count) = 0;
    // The material's line(s) in the model echo.
    virtual void Print(std::FILE* file) = 0;
    virtual int GetStateCode() { return stateCode; }
    virtual bool IsYielded() = 0;
    virtual double GetStrain() { return strain; }
    virtual double GetAccumPlasticStrain() { return plasticStrain; }
    virtual double GetPosPlasticStrain() { return posPlasticStrain; }
    virtual double GetNegPlasticStrain() { return negPlasticStrain; }
    // The tensile (positive) yield strength; 0 for the laws that do not tell it.
    virtual double GetYieldStrength() { return 0.0; }
    // Linear for good: the stress is always the strain times GetInitialTangent(), no event is
    // ever ahead (GetEventFactor leaves the fraction as it is), it never yields and it keeps no
    // state but its strain. A user may then share one object without driving it and keep the
    // strain itself (stress = strain * GetInitialTangent(), the law's own product).
    virtual bool IsLinearForGood() const { return false; }
    // Whether every state an update reaches becomes the law's history at once (none is retraced
    // within a step, a rise as little as a fall).
    virtual bool KeepsEveryState() const { return false; }
    // On a falling branch (a negative tangent) and keeping every state it passes: a law whose fall
    // its element may hand out at a positive stiffness instead (Element::TakeFalls).
    bool FallsKeepingEveryState() { return GetTangent() < 0.0 && KeepsEveryState(); }

    const std::string& GetName() const { return name; }
    const char* GetTypeWord() const { return typeWord; }

protected:
    // Writes the fields common to every law's echo line: the name and the type word.
    void PrintNameAndType(std::FILE* file) const;

    // The answer of the laws that treat a tiny increment as empty: the remaining fraction,
    // capped just below 1 so that the driver's loop ends after one sub-step.
    static double EmptyIncrementFactor(double remainingFraction);

    std::string name;
    const char* typeWord = "";
    double strain = 0.0;
    double stress = 0.0;
    double plasticStrain = 0.0;
    double posPlasticStrain = 0.0;
    double negPlasticStrain = 0.0;
    int stateCode = 0;
};
