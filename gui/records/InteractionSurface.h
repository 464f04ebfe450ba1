#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

class SectionFlyweight;

// A named P-M (axial force / moment) yield surface that beam-column sections may use: four
// control points (moment, axial force) and two curve exponents, kept exactly as given. The two
// kinds differ only in their type word and in the names of the control points:
//   SteelInteractionSurface    "Steel"  pMA pPA pMB pPB pME pPE pMF pPF alpha1 alpha2
//   ConcreteInteractionSurface "RC"     pMA pPA pMB pPB pMC pPC pMD pPD alpha1 alpha2
//
// Sections register themselves while they use the surface (AttachSection / DetachSection); the
// list only decides whether the store may let the surface go, nobody is notified. The same
// section may stand twice; detaching removes every entry of it.
//
// Model-file line: "InteractionSurface  <type>  <tag>" then two blanks before each of the ten
// numbers (six significant digits where they read back as the number, else the digits that do), LF.
class InteractionSurface {
public:
    static constexpr int NumberCount = 10;
    using Numbers = std::array<double, NumberCount>;

    virtual ~InteractionSurface() = default;
    InteractionSurface(const InteractionSurface&) = delete;
    InteractionSurface& operator=(const InteractionSurface&) = delete;

    virtual void Write(std::ostream& out) const = 0;
    virtual void AttachSection(SectionFlyweight* section);
    virtual void DetachSection(SectionFlyweight* section);

    const std::string& GetTag() const { return tag_; }
    const std::string& GetTypeWord() const { return typeWord_; }
    const std::vector<SectionFlyweight*>& GetObservers() const { return observers_; }
    bool IsInUse() const { return !observers_.empty(); }

    // The ten numbers in the kind's order; the definition dialog edits them in place.
    Numbers numbers{};

protected:
    InteractionSurface(std::string tag, std::string typeWord, const Numbers& values);
    void WriteLine(std::ostream& out) const;

private:
    // Only the store renames a surface, so that its tag index follows.
    friend class InteractionSurfaceDB;

    std::vector<SectionFlyweight*> observers_;
    std::string tag_;
    std::string typeWord_;
};

// Wide-flange steel surface (type word "Steel").
class SteelInteractionSurface final : public InteractionSurface {
public:
    SteelInteractionSurface(const std::string& tag, double pMA, double pPA, double pMB, double pPB, double pME,
                            double pPE, double pMF, double pPF, double alpha1, double alpha2);
    void Write(std::ostream& out) const override;
};

// Reinforced-concrete column surface (type word "RC").
class ConcreteInteractionSurface final : public InteractionSurface {
public:
    ConcreteInteractionSurface(const std::string& tag, double pMA, double pPA, double pMB, double pPB, double pMC,
                               double pPC, double pMD, double pPD, double alpha1, double alpha2);
    void Write(std::ostream& out) const override;
};
