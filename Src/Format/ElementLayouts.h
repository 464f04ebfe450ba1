#pragma once

#include "Format/ResultLayout.h"

// The element kinds' records in ".showElem<k>" (ElementRecord::kDoubles doubles each). A new
// element kind adds its layout here; its printer fills the fields by these names and its
// history line reads them back by the same names.
namespace Format {

// Truss: the axial element.
struct TrussRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kStateCode = 1;          // material state code, as a double
    static constexpr int kAxialForce = 2;         // N
    static constexpr int kExtension = 3;          // total extension (strain x L)
    static constexpr int kPosPlasticExtension = 4;  // accumulated positive plastic extension
    static constexpr int kNegPlasticExtension = 5;  // accumulated negative plastic extension
    static constexpr int kDampingForce = 6;
    static constexpr int kMaxAxialForce = 7, kTimeMaxAxialForce = 8;
    static constexpr int kMinAxialForce = 9, kTimeMinAxialForce = 10;
    static constexpr int kMaxExtension = 11, kTimeMaxExtension = 12;
    static constexpr int kMinExtension = 13, kTimeMinExtension = 14;
    static constexpr int kMaxPlasticExtension = 15, kTimeMaxPlasticExtension = 16;
    static constexpr int kMinPlasticExtension = 17, kTimeMinPlasticExtension = 18;
    static constexpr int kPlasticExtension = 19;  // plastic strain x L
    static constexpr int kStrainEnergy = 20;
    static constexpr int kHystereticEnergy = 21;
    static constexpr int kDampingEnergy = 22;
    static constexpr int kStressRatio = 23;
    static constexpr int kMaxStressRatio = 24, kTimeMaxStressRatio = 25;
    static constexpr int kUsed = 26;  // fields from here on hold 0
};

// BeamColumn: ten local components i (0-7 bending and shear at the ends, 8 axial, 9 torsion)
// with deformation D(i) and force F(i); eight plastic hinge codes and plastic deformations.
struct BeamColumnRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kComponents = 10;
    static constexpr int kHinges = 8;
    static constexpr int Code(int i) { return 1 + i; }  // hinge state code, as a double
    static constexpr int Deformation(int i) { return 9 + 2 * i; }
    static constexpr int Force(int i) { return 10 + 2 * i; }
    static constexpr int AccumPlastic(int i) { return 29 + 3 * i; }
    static constexpr int PosPlastic(int i) { return 30 + 3 * i; }
    static constexpr int NegPlastic(int i) { return 31 + 3 * i; }
    static constexpr int MaxAccumPlastic(int i) { return 53 + 4 * i; }
    static constexpr int TimeMaxAccumPlastic(int i) { return 54 + 4 * i; }
    static constexpr int MinAccumPlastic(int i) { return 55 + 4 * i; }
    static constexpr int TimeMinAccumPlastic(int i) { return 56 + 4 * i; }
    static constexpr int MaxForce(int i) { return 85 + 8 * i; }
    static constexpr int TimeMaxForce(int i) { return 86 + 8 * i; }
    static constexpr int MinForce(int i) { return 87 + 8 * i; }
    static constexpr int TimeMinForce(int i) { return 88 + 8 * i; }
    static constexpr int MaxDeformation(int i) { return 89 + 8 * i; }
    static constexpr int TimeMaxDeformation(int i) { return 90 + 8 * i; }
    static constexpr int MinDeformation(int i) { return 91 + 8 * i; }
    static constexpr int TimeMinDeformation(int i) { return 92 + 8 * i; }
    static constexpr int kStrainEnergy = 165;
    static constexpr int kHystereticEnergy = 166;
    static constexpr int kDampingEnergy = 167;
    static constexpr int kRatioI = 168, kRatioJ = 169;
    static constexpr int kMaxRatioI = 170, kMaxRatioJ = 171;
    static constexpr int kTimeMaxRatioI = 172, kTimeMaxRatioJ = 173;
    static constexpr int kUsed = 174;  // fields from here on hold 0
};

// BeamColumn02: the same record as BeamColumn.
using BeamColumn02Record = BeamColumnRecord;

static_assert(TrussRecord::kUsed <= ElementRecord::kDoubles);
static_assert(BeamColumnRecord::kUsed <= ElementRecord::kDoubles);
static_assert(BeamColumnRecord::TimeMinDeformation(BeamColumnRecord::kComponents - 1) < BeamColumnRecord::kStrainEnergy);
static_assert(BeamColumnRecord::TimeMinAccumPlastic(BeamColumnRecord::kHinges - 1) < BeamColumnRecord::MaxForce(0));

}  // namespace Format
