#pragma once

#include "records/SectionFlyweight.h"
#include "school/RCSectionAnalysis.h"

#include <iosfwd>
#include <string>

// What the reinforced-concrete column and beam sections (RCRectangularSection, RCCIRCLESection)
// share: the strengths, detailing and working values (RCSectionValues) with the analyses that
// work on them (RCSectionAnalysis), the construction of the nine hinge materials, the five kinds
// of model-file line, the copy and the two hinge presets. The kinds add their dimensions,
// outline and section properties.
//
// Construction (Complete, run by a kind's constructor once its dimensions are stored): display
// colour (0, 1, 1); outline; properties computed with the factors 1, 0.35, 0.35, 1, 1, 1, 1, 1 (a
// cracked member keeps about a third of its gross flexural stiffness) and kept; E_c = 15000
// sqrt(fcp); then the nine hinge materials named after the tag, found in the material store or
// made there: Fracture02 for Mz_i, Mz_j, My_i, My_j, Vy_i, Vz_i (Ei = E_c, fy = fcp, Nu 0.2,
// Ufac 1, the elastic backbone), Elastic for Vy_j, Vz_j, P_T (E = E_c, Nu 0.2). A record already
// in the store under a name is used unchanged.
//
// Model-file lines (Write), each ending with a line end, numbers in six significant digits:
//   GUI_Section <type word> <tag> <nine hinge materials> <surface> <dimensions> fcp fyl fyt cover
//       hoop spacing num_hoop TR <parent>
//   GUI_SECTION_PROPERTY_FACTOR <tag> <eight factors, each followed by a blank>
//   GUI_REBAR <tag> top left size fy area diameter radius          (one per bar, in list order)
//   GUI_SECTION_DISPLAY_COLOR <tag> <red, green, blue, each followed by two blanks>
//   Section  BCSection03 <tag> <nine hinge materials> <surface> <eight property x factor>
// Only the last is read by the analysis engine; an empty slot is written "0".
//
// Analyses (CalcMn*, CalcVn*, CalcColumnCapacity, CalcBeamCapacity): the section is its own
// analysis. Each reads the section's members as they stand (its dimensions, the Iz factor, each
// bar with the area of its size designation, RHO, RHOp, Mn_pos, ..., so a caller may set a value
// before a call) and leaves every result in them, h and b of the shear calculations and each
// bar's workingStrain and force among them. Whether the last results of a kind may be used is in
// the section's checks (momentPosCheck, ...); no result is ever NaN or infinite.
//
// Hinge-property reports (WriteColumnHingeReport, WriteBeamHingeReport): the report text goes
// to the stream in the classic locale. A backbone is written into its hinge material only when
// the analyses it rests on are usable and the material is a Fracture02 record with twenty
// parameters; otherwise the material is left unchanged and the report says which quantity was
// missing or why the material was refused.
//
// Ownership: the section owns its bars; a clone holds copies of equal value.
class RCSection : public SectionFlyweight, public RCSectionAnalysis {
public:
    // The factors of A, Iz, Iy, J, Sz, Sy, Avy, Avz of a new section.
    static constexpr std::array<double, PropertyCount> CrackedFactors{1.0, 0.35, 0.35, 1.0, 1.0, 1.0, 1.0, 1.0};

    void InitProperties() override {}
    void Write(std::ostream& out) const override;

    // Red; the six moment and shear hinges (Mz_i, Mz_j, My_i, My_j, Vz_i, Vy_i) get the elastic
    // backbone back. Shared hinge records change for every section that uses them.
    void MakeElastic() override;
    // Green; the two shear hinges (Vz_i, Vy_i) get the elastic backbone back.
    void RemoveShearFailure() override;

    // Adds a copy of the bar to the section's bars.
    void AddRebar(const Rebar& bar);

    // The moment and shear analyses (CalcMnZPositive, ..., CalcVnZ) and the beam table
    // (LookupBeamHingeParameters) are RCSectionAnalysis's. The two capacities are also the
    // section record's operations:
    // column drift capacities for L, h, b, EI_c and P as set, M the moment strength;
    void CalcColumnCapacity(float M, std::ostream& out) override;
    // beam ratios and hinge parameters from Mn_pos, Mn_neg, RHO and RHOp as set.
    void CalcBeamCapacity(float M, std::ostream& out) override;

    void WriteColumnHingeReport(float L, float P, std::ostream& out) override;
    void WriteBeamHingeReport(float L, float P, std::ostream& out) override;
    // The two direction blocks of the column report, z first; they read the length from L.
    void WriteColumnHingeBlockZ(float L, float P, std::ostream& out);
    void WriteColumnHingeBlockY(float L, float P, std::ostream& out);

protected:
    RCSection(std::string tag, std::string typeWord, double fcp);

    // The construction steps after the dimensions are stored (see above).
    void Complete();
    // The dimension fields of the GUI_Section line, each preceded by a blank.
    virtual void WriteDimensions(std::ostream& out) const = 0;
    // Gives a clone, made by the kind's constructor from the new tag, this section's entered
    // values, properties, factors, bars, colour and length unit, and this section as its parent.
    void CopyInto(RCSection& clone) const;

    // The analyses read the kind's shape and dimensions (AnalysedGeometry), the factor of Iz and
    // the section's own bars.
    double AnalysedIzFactor() const override;
    std::size_t AnalysedBarCount() const override { return rebars.size(); }
    Rebar& AnalysedBar(std::size_t index) override { return *rebars[index]; }
    // "矩形" or "圓形", for the report headings.
    virtual const char* ShapeWord() const = 0;
    // Depth t3 and the width across it (t2, or the diameter of a circle).
    virtual float Depth() const = 0;
    virtual float Width() const = 0;

private:
    struct ColumnBlock;
    void WriteColumnHingeBlock(const ColumnBlock& block, float P, std::ostream& out);
};
