/*
 * Tracks the extremes of a beam-column's forces, deformations and plastic rotations and writes
 * them, with the current state, to text tables and result records. UpdateEnvelope is the one
 * method that changes the stored extremes and ratios; records and envelope lines read what it
 * left, so it has to run first for a step to be included. History lines are printed from a filled
 * record alone, without the section. Component order is shared throughout: four bending moments,
 * four shears, axial force, torsion, with plastic values for the first eight.
 */
#include "Element/BeamColumnOutput.h"

#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "Link/OSigCategory.h"
#include "Section/Section.h"
#include "Utility/Matrix.h"

#include <cassert>
#include <cmath>

const char* const BeamColumnOutput::kLabels[10] = {"Bending-Z-I", "Bending-Z-J", "Bending-Y-I", "Bending-Y-J",
                                                   "Shear-Y-I",   "Shear-Y-J",   "Shear-Z-I",   "Shear-Z-J",
                                                   "Axial",       "Torsional"};

// Takes the forces from the caller, since they may include load shears that the section does not
// hold, and reads deformations and plastic rotations from the section itself.
void BeamColumnOutput::UpdateEnvelope(double t, const Matrix& forces, Section& section)
{
    assert(forces.RowSize() >= 10 && forces.ColSize() == 1);
    const double* F = forces.Data();
    const double* D = section.GetDeformation();
    const double* P = section.GetAccumPlasticDeform();
    for (int i = 0; i < 10; ++i) {
        const double f = F[i];
        // A value equal to the maximum moves the time forward, while the minimum needs a strictly
        // smaller value. A force of 5 at times 1 and 2, if it is the maximum, is recorded at time
        // 2; an equal minimum would keep time 1.
        if (f >= maxF[i]) {
            maxF[i] = f;
            timeMaxF[i] = t;
        } else if (f < minF[i]) {
            minF[i] = f;
            timeMinF[i] = t;
        }
        if (D[i] >= maxD[i]) {
            maxD[i] = D[i];
            timeMaxD[i] = t;
        } else if (D[i] < minD[i]) {
            minD[i] = D[i];
            timeMinD[i] = t;
        }
    }
    // The plastic extremes are allocated at the first step with a plastic value. Until then one
    // time stands for all eight components, because repeated zeros would only move the times of
    // the maxima.
    if (!plastic) {
        bool zeros = true;
        // Negative zero equals 0.0 in a comparison but carries a sign that would be stored and
        // printed. It therefore counts as a value and starts the full tracking.
        for (int i = 0; i < 8; ++i) zeros = zeros && P[i] == 0.0 && !std::signbit(P[i]);
        if (zeros) {
            // After zeros at times 1, 2 and 3 this holds 3, the time that the test with >= would
            // have left on a zero maximum.
            lastZeroTime = t;
        } else {
            auto made = std::make_unique<PlasticExtremes>();
            // Must run while plastic is still null, so that the zero history is rebuilt from
            // lastZeroTime instead of being copied from an existing object.
            PlasticExtremesInto(*made);  // the extremes of the zeros so far
            plastic = std::move(made);
        }
    }
    // Also runs in the step that allocated the extremes, so the first plastic value is not lost.
    // If component 0 reaches 0.002 at time 4 after zeros, its maximum becomes 0.002 at time 4, and
    // components still at zero also move their time to 4.
    if (plastic) {
        double* maxP = plastic->maxP;
        double* timeMaxP = plastic->timeMaxP;
        double* minP = plastic->minP;
        double* timeMinP = plastic->timeMinP;
        for (int i = 0; i < 8; ++i) {
            if (P[i] >= maxP[i]) {
                maxP[i] = P[i];
                timeMaxP[i] = t;
            } else if (P[i] < minP[i]) {
                minP[i] = P[i];
                timeMinP[i] = t;
            }
        }
    }
    // A capacity of 0 (a spring material without a yield strength) gives no ratio rather than
    // an infinite or undefined one.
    double cap[10];
    // The capacities are indexed like the forces, so cap[8] belongs to the axial force and cap[0]
    // to the Z moment at end I.
    section.YieldCapacities(cap);
    auto ratio = [&](int i) { return cap[i] != 0.0 ? std::fabs(F[i] / cap[i]) : 0.0; };
    // Linear interaction sum of axial force and the two bending moments at one end, in absolute
    // values. Ratios of 0.2, 0.3 and 0.4 add up to 0.9. Shear and torsion do not enter.
    ratioI = ratio(8) + ratio(2) + ratio(0);
    ratioJ = ratio(8) + ratio(3) + ratio(1);
    // The two ends are followed separately, so their largest ratios may belong to different times.
    // As with the forces, an equal ratio takes the later time.
    if (ratioI >= maxRatioI) {
        maxRatioI = ratioI;
        timeMaxRatioI = t;
    }
    if (ratioJ >= maxRatioJ) {
        maxRatioJ = ratioJ;
        timeMaxRatioJ = t;
    }
}

// Gives readers the same result whether or not the extremes were allocated. It fills the caller's
// object and leaves plastic untouched, so printing a member without plastic rotations allocates no
// extremes.
void BeamColumnOutput::PlasticExtremesInto(PlasticExtremes& out) const
{
    if (plastic) {
        out = *plastic;
        return;
    }
    out = PlasticExtremes{};
    // The times of the maxima alone are set: a repeated zero is never below a zero minimum, so the
    // minimum times keep their initial value.
    for (double& time : out.timeMaxP) time = lastZeroTime;
}

namespace {

// Column heads of the response, envelope and history tables.
const char* const kResponseTitle =
    "  Elem.  -- -- Plas Hinge Yied Code -- --   BendingMom.  BendingMom.  BendingMom.  BendingMom.  Shea"
    "rForce   ShearForce   ShearForce   ShearForce     Axial        Axial      Torsional    Torsional    "
    "      Plastic Bending Rotations              Plastic Bending Rotations              Plastic Bending "
    "Rotations              Plastic Bending Rotations              Plastic Shear Rotations               "
    " Plastic Shear Rotations                Plastic Shear Rotations                Plastic Shear Rotatio"
    "ns            Total      Hysteresis    Damping\n";

// The heads are aligned by hand with the widths in PrintResponse: 9 characters for the tag, then
// eight codes of 4 each, so the numbers start after 41 characters. A changed width there needs the
// same change here.
const char* const kResponseColumns =
    "  Tag    MzI MzJ MyI MyJ VyI VyJ VzI VzJ     Z_I_Now      Z_J_Now      Y_I_Now      Y_J_Now      Y_I"
    "_Now      Y_J_Now      Z_I_Now      Z_J_Now     Exten._Now   Force_Now    Twist_Now    Force_Now    "
    " Z_I_Now    Z_I_Acc.(+)  Z_I_Acc.(-)    Z_J_Now    Z_J_Acc.(+)  Z_J_Acc.(-)    Y_I_Now    Y_I_Acc.(+"
    ")  Y_I_Acc.(-)    Y_J_Now    Y_J_Acc.(+)  Y_J_Acc.(-)    Y_I_Now    Y_I_Acc.(+)  Y_I_Acc.(-)    Y_J_"
    "Now    Y_J_Acc.(+)  Y_J_Acc.(-)    Z_I_Now    Z_I_Acc.(+)  Z_I_Acc.(-)    Z_J_Now    Z_J_Acc.(+)  Z_"
    "J_Acc.(-)   StrainEngy   StrainEngy    Energy\n";

const char* const kEnvelopeTitle =
    "  Elem.    ---- Max. Bending_Moment Z_axis_I_end------    --- Max. Bending_Rotation Z_axis_I_end----"
    "-    -- Max.Plas. Bending_Rotation Z_axis_I_end     ---- Max. Bending_Moment Z_axis_J_end------    -"
    "-- Max. Bending_Rotation Z_axis_J_end-----    -- Max.Plas. Bending_Rotation Z_axis_J_end     ---- Ma"
    "x. Bending_Moment Y_axis_I_end------    --- Max. Bending_Rotation Y_axis_I_end-----    -- Max.Plas. "
    "Bending_Rotation Y_axis_I_end     ---- Max. Bending_Moment Y_axis_J_end------    --- Max. Bending_Ro"
    "tation Y_axis_J_end-----    -- Max.Plas. Bending_Rotation Y_axis_J_end     ------ Max. Shear_Force Y"
    "_axis_I_end-------    ---- Max. Shear_Rotation Y_axis_I_end------    -- Max.Plas. Shear_Rotation Y_a"
    "xis_I_end --    ------ Max. Shear_Force Y_axis_J_end-------    ---- Max. Shear_Rotation Y_axis_J_end"
    "------    -- Max.Plas. Shear_Rotation Y_axis_J_end --    ------ Max. Shear_Force Z_axis_I_end-------"
    "    ---- Max. Shear_Rotation Z_axis_I_end------    -- Max.Plas. Shear_Rotation Z_axis_I_end --    --"
    "---- Max. Shear_Force Z_axis_J_end-------    ---- Max. Shear_Rotation Z_axis_J_end------    -- Max.P"
    "las. Shear_Rotation Z_axis_J_end --    ----------- Maximum Axial Force------------    ------------ M"
    "aximum Extension ------------    --------- Maximum Torsional Force----------    -------------- Maxim"
    "um Twist --------------\n";

const char* const kEnvelopeColumns =
    "  Tag       Positive      Time     Negative      Time      Positive      Time     Negative      Time"
    "      Positive      Time     Negative      Time      Positive      Time     Negative      Time      "
    "Positive      Time     Negative      Time      Positive      Time     Negative      Time      Positi"
    "ve      Time     Negative      Time      Positive      Time     Negative      Time      Positive    "
    "  Time     Negative      Time      Positive      Time     Negative      Time      Positive      Time"
    "     Negative      Time      Positive      Time     Negative      Time      Positive      Time     N"
    "egative      Time      Positive      Time     Negative      Time      Positive      Time     Negativ"
    "e      Time      Positive      Time     Negative      Time      Positive      Time     Negative     "
    " Time      Positive      Time     Negative      Time      Positive      Time     Negative      Time "
    "     Positive      Time     Negative      Time      Positive      Time     Negative      Time      P"
    "ositive      Time     Negative      Time      Positive      Time     Negative      Time      Positiv"
    "e      Time     Negative      Time      Positive      Time     Negative      Time      Positive     "
    " Time     Negative      Time      Positive      Time     Negative      Time      Positive      Time "
    "    Negative      Time\n";

const char* const kHistoryTitle =
    "  Analysis   -- -- Plas Hinge Yied Code -- --   BendingMom.  BendingMom.  BendingMom.  BendingMom.  "
    "ShearForce   ShearForce   ShearForce   ShearForce     Axial        Axial      Torsional    Torsional"
    "          Plastic Bending Rotations              Plastic Bending Rotations              Plastic Bend"
    "ing Rotations              Plastic Bending Rotations              Plastic Shear Rotations           "
    "     Plastic Shear Rotations                Plastic Shear Rotations                Plastic Shear Rot"
    "ations            Total      Hysteresis    Damping\n";

// Differs from the response heads at the left edge, where the time takes 13 characters instead of
// the tag's 9.
const char* const kHistoryColumns =
    "  Time/Step  MzI MzJ MyI MyJ VyI VyJ VzI VzJ     Z_I_Now      Z_J_Now      Y_I_Now      Y_J_Now     "
    " Y_I_Now      Y_J_Now      Z_I_Now      Z_J_Now     Exten._Now   Force_Now    Twist_Now    Force_Now"
    "     Z_I_Now    Z_I_Acc.(+)  Z_I_Acc.(-)    Z_J_Now    Z_J_Acc.(+)  Z_J_Acc.(-)    Y_I_Now    Y_I_Ac"
    "c.(+)  Y_I_Acc.(-)    Y_J_Now    Y_J_Acc.(+)  Y_J_Acc.(-)    Y_I_Now    Y_I_Acc.(+)  Y_I_Acc.(-)    "
    "Y_J_Now    Y_J_Acc.(+)  Y_J_Acc.(-)    Z_I_Now    Z_I_Acc.(+)  Z_I_Acc.(-)    Z_J_Now    Z_J_Acc.(+)"
    "  Z_J_Acc.(-)   StrainEngy   StrainEngy    Energy\n";

}  // namespace

// Prints the state as it is now, taken from the section and the given forces; stored extremes are
// not used. The header is written on request, so the caller decides where a table begins.
void BeamColumnOutput::PrintResponse(std::FILE* textFile, bool header, const std::string& tag, int OutCode,
                                     const Matrix& F, Section& section, const Energies& energies) const
{
    // Any output code other than 1 suppresses the header as well as the line.
    if (OutCode != 1) return;
    const int* codes = section.GetStateCodes();
    const double* D = section.GetDeformation();
    const double* Pacc = section.GetAccumPlasticDeform();
    const double* Ppos = section.GetPosPlasticDeform();
    const double* Pneg = section.GetNegPlasticDeform();
    if (header) {
        std::fprintf(textFile, "\n  BeamColumn Element\n");
        std::fputs(kResponseTitle, textFile);
        std::fputs(kResponseColumns, textFile);
    }
    Format::TextFormat line;
    line.Text("  ").Str(tag.c_str(), -6).Char(' ');
    for (int i = 0; i < 8; ++i) line.Char(' ').Int(codes[i], -2).Char(' ');
    for (int i = 0; i < 8; ++i) line.Exp(F(i, 0), 13, 3);
    // Axial force and torsion print their deformation in front of the force, unlike the eight
    // components before them, which print the force alone.
    for (int i = 8; i < 10; ++i) line.Exp(D[i], 13, 3).Exp(F(i, 0), 13, 3);
    // Three values for each hinge: accumulated, positive and negative plastic rotation. Their
    // widths of 13, 12 and 14 follow the column heads.
    for (int i = 0; i < 8; ++i) line.Exp(Pacc[i], 13, 3).Exp(Ppos[i], 12, 3).Exp(Pneg[i], 14, 3);
    line.Exp(energies.strain, 13, 3).Exp(energies.hysteretic, 13, 3).Exp(energies.damping, 13, 3).Char('\n');
    line.WriteTo(textFile);
}

// Mixes two sources: current values come from the section and F, extremes and ratios from the last
// UpdateEnvelope. Both describe the same step if the envelope was updated first. The reference to
// an array of fixed length makes the compiler reject a buffer of another size.
void BeamColumnOutput::FillResultRecord(double (&r)[Format::ElementRecord::kDoubles], double t, const Matrix& F,
                                        Section& section, const Energies& energies) const
{
    const int* codes = section.GetStateCodes();
    const double* D = section.GetDeformation();
    const double* Pacc = section.GetAccumPlasticDeform();
    const double* Ppos = section.GetPosPlasticDeform();
    const double* Pneg = section.GetNegPlasticDeform();
    using R = Format::BeamColumnRecord;
    r[R::kTime] = t;
    // The integer codes are stored as doubles, because the record holds a single type;
    // PrintHistoryLine converts them back.
    for (int i = 0; i < R::kHinges; ++i) r[R::Code(i)] = codes[i];
    for (int i = 0; i < R::kComponents; ++i) {
        r[R::Deformation(i)] = D[i];
        r[R::Force(i)] = F(i, 0);
    }
    for (int i = 0; i < R::kHinges; ++i) {
        r[R::AccumPlastic(i)] = Pacc[i];
        r[R::PosPlastic(i)] = Ppos[i];
        r[R::NegPlastic(i)] = Pneg[i];
    }
    PlasticExtremes p;
    // Works on a local copy, so the record gets proper zeros and times even when no plastic
    // extremes were allocated.
    PlasticExtremesInto(p);
    for (int i = 0; i < R::kHinges; ++i) {
        r[R::MaxAccumPlastic(i)] = p.maxP[i];
        r[R::TimeMaxAccumPlastic(i)] = p.timeMaxP[i];
        r[R::MinAccumPlastic(i)] = p.minP[i];
        r[R::TimeMinAccumPlastic(i)] = p.timeMinP[i];
    }
    for (int i = 0; i < R::kComponents; ++i) {
        r[R::MaxForce(i)] = maxF[i];
        r[R::TimeMaxForce(i)] = timeMaxF[i];
        r[R::MinForce(i)] = minF[i];
        r[R::TimeMinForce(i)] = timeMinF[i];
        r[R::MaxDeformation(i)] = maxD[i];
        r[R::TimeMaxDeformation(i)] = timeMaxD[i];
        r[R::MinDeformation(i)] = minD[i];
        r[R::TimeMinDeformation(i)] = timeMinD[i];
    }
    r[R::kStrainEnergy] = energies.strain;
    r[R::kHystereticEnergy] = energies.hysteretic;
    r[R::kDampingEnergy] = energies.damping;
    // These ratios are not recomputed from F; they are the values the last envelope update left.
    r[R::kRatioI] = ratioI;
    r[R::kRatioJ] = ratioJ;
    r[R::kMaxRatioI] = maxRatioI;
    r[R::kMaxRatioJ] = maxRatioJ;
    r[R::kTimeMaxRatioI] = timeMaxRatioI;
    r[R::kTimeMaxRatioJ] = timeMaxRatioJ;
}

// Writes one long line of 28 groups: three for each of the eight hinge components and two each for
// axial force and torsion.
void BeamColumnOutput::PrintEnvelope(std::FILE* file, bool header, const std::string& tag, int OutCode) const
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n  BeamColumn Element\n");
        std::fputs(kEnvelopeTitle, file);
        std::fputs(kEnvelopeColumns, file);
    }
    // One group: " %13.3E%10.3f%13.3E%10.3f" with the largest value, its time, the smallest, its time.
    Format::TextFormat line;
    // A group takes 1 + 13 + 10 + 13 + 10 = 47 characters, the spacing at which the envelope heads
    // repeat. The lambda appends to the line it captures by reference, so the order of the calls
    // is the order of the columns.
    auto group = [&line](double max, double timeMax, double min, double timeMin) {
        line.Char(' ').Exp(max, 13, 3).Fixed(timeMax, 10, 3).Exp(min, 13, 3).Fixed(timeMin, 10, 3);
    };
    PlasticExtremes p;
    PlasticExtremesInto(p);
    line.Text("  ").Str(tag.c_str(), -5);
    // Force, deformation and plastic rotation of one component stand side by side, in the sequence
    // of the titles.
    for (int i = 0; i < 8; ++i) {
        group(maxF[i], timeMaxF[i], minF[i], timeMinF[i]);
        group(maxD[i], timeMaxD[i], minD[i], timeMinD[i]);
        group(p.maxP[i], p.timeMaxP[i], p.minP[i], p.timeMinP[i]);
    }
    // Axial force and torsion have no plastic extremes, hence two groups instead of three.
    for (int i = 8; i < 10; ++i) {
        group(maxF[i], timeMaxF[i], minF[i], timeMinF[i]);
        group(maxD[i], timeMaxD[i], minD[i], timeMinD[i]);
    }
    line.Char('\n');
    line.WriteTo(file);
}

// Needs no section and no stored extremes, so a line for an earlier step can be printed from its
// record. The record must have the layout that FillResultRecord writes.
void BeamColumnOutput::PrintHistoryLine(std::FILE* file, const double* r, bool header, const std::string& tag,
                                        int OutCode)
{
    if (OutCode != 1) return;
    if (header) {
        // The tag stands in the heading rather than in each line, since one table follows a single
        // member through time.
        std::fprintf(file, "\n\n  %-s : BeamColumn Element\n", tag.c_str());
        std::fputs(kHistoryTitle, file);
        std::fputs(kHistoryColumns, file);
    }
    using R = Format::BeamColumnRecord;
    Format::TextFormat line;
    line.Char(' ').Fixed(r[R::kTime], 9, 3).Text("   ");
    // A code stored as 2.0 becomes the integer 2 again, so the column looks like the one in the
    // response table.
    for (int i = 0; i < R::kHinges; ++i) line.Char(' ').Int(static_cast<int>(r[R::Code(i)]), -2).Char(' ');
    for (int i = 0; i < 8; ++i) line.Exp(r[R::Force(i)], 13, 3);
    // Deformation before force, as in PrintResponse, so that the two tables can be compared column
    // by column.
    for (int i = 8; i < 10; ++i) line.Exp(r[R::Deformation(i)], 13, 3).Exp(r[R::Force(i)], 13, 3);
    for (int i = 0; i < R::kHinges; ++i)
        line.Exp(r[R::AccumPlastic(i)], 13, 3).Exp(r[R::PosPlastic(i)], 12, 3).Exp(r[R::NegPlastic(i)], 14, 3);
    line.Exp(r[R::kStrainEnergy], 13, 3).Exp(r[R::kHystereticEnergy], 13, 3).Exp(r[R::kDampingEnergy], 13, 3);
    line.Char('\n');
    line.WriteTo(file);
}

void BeamColumnOutput::AddOutputChildren(OSigCategory& category, int numLocalDOF)
{
    // The labels are copied into equal rows of one contiguous block, because the category
    // constructor receives a pointer to the first row and a count instead of an array of strings.
    char table[10][OSigCategory::kLabelLength] = {};
    // A label too long for its row is cut and still ends with a null character.
    for (int k = 0; k < 10; ++k) std::snprintf(table[k], OSigCategory::kLabelLength, "%s", kLabels[k]);
    // The three kinds share one label table, so the plastic category lists the axial and torsional
    // labels too if numLocalDOF covers them.
    for (const char* kind : {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"})
        category.AddChild(new OSigCategory(kind, numLocalDOF, table[0]));
}
