#pragma once

#include "Format/ResultLayout.h"

#include <cstdio>
#include <memory>
#include <string>

class Matrix;
class OSigCategory;
class Section;

// The output of the lumped-plasticity frame members (BeamColumn, BeamColumn02), which write the
// same lines and records: the extremes of the ten local components (force, deformation and, for
// the eight springs, accumulated plastic deformation, each with its time or step), the capacity
// ratios of both ends, the ".Element", ".ElemEnvelope" and history lines and the 200-double
// record (Format::BeamColumnRecord).
//
// F is the member's ten section forces (10 x 1) and section its section copy; the components are
// ordered Mz_I, Mz_J, My_I, My_J, Vy_I, Vy_J, Vz_I, Vz_J, axial force, torque.
class BeamColumnOutput {
public:
    // The member's own energy totals, printed at the end of its lines and records.
    struct Energies {
        double strain = 0.0;
        double hysteretic = 0.0;
        double damping = 0.0;
    };

    // Updates the extremes and the capacity ratios (axial plus bending about z and y at each end;
    // a capacity of 0 counts as no ratio).
    void UpdateEnvelope(double timeOrStep, const Matrix& F, Section& section);
    // The ".Element" line when OutCode is 1, the column head first when header is set.
    void PrintResponse(std::FILE* textFile, bool header, const std::string& tag, int OutCode, const Matrix& F,
                       Section& section, const Energies& energies) const;
    // The fields of Format::BeamColumnRecord, in a record that arrives all zeros.
    void FillResultRecord(double (&record)[Format::ElementRecord::kDoubles], double timeOrStep, const Matrix& F,
                          Section& section, const Energies& energies) const;
    void PrintEnvelope(std::FILE* file, bool header, const std::string& tag, int OutCode) const;
    static void PrintHistoryLine(std::FILE* file, const double* record, bool header, const std::string& tag,
                                 int OutCode);
    // Adds the children "FORCE", "DEFORMATION", "PLASTIC DEFORMATION" with the ten labels.
    static void AddOutputChildren(OSigCategory& category, int numLocalDOF);

    double GetRatioI() const { return ratioI; }
    double GetRatioJ() const { return ratioJ; }

    // The labels of the ten local components ("Bending-Z-I" ... "Torsional").
    static const char* const kLabels[10];

private:
    // The extremes of the accumulated plastic deformations.
    struct PlasticExtremes {
        double maxP[8] = {}, timeMaxP[8] = {}, minP[8] = {}, timeMinP[8] = {};
    };
    // The plastic extremes: made at the first update that sees a plastic deformation other than
    // a positive zero. Until then every largest value is 0 reached at the last update
    // (lastZeroTime, 0 before any) and every smallest 0 at time 0, as the updates would leave
    // them: most members never yield.
    void PlasticExtremesInto(PlasticExtremes& out) const;
    std::unique_ptr<PlasticExtremes> plastic;
    double lastZeroTime = 0.0;

    double maxF[10] = {}, timeMaxF[10] = {}, minF[10] = {}, timeMinF[10] = {};
    double maxD[10] = {}, timeMaxD[10] = {}, minD[10] = {}, timeMinD[10] = {};
    double ratioI = 0.0, ratioJ = 0.0, maxRatioI = 0.0, maxRatioJ = 0.0, timeMaxRatioI = 0.0, timeMaxRatioJ = 0.0;
};
