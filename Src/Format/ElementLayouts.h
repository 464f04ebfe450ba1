#pragma once

#include "Format/ResultLayout.h"

// The element kinds' records in ".showElem<k>" (ElementRecord::kDoubles doubles each). A new
// element kind adds its layout here; its printer fills the fields by these names and its
// history line reads them back by the same names.
namespace Format {

// Truss: the axial element.
struct TrussRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kStateCode = 1;            // material state code, as a double
    static constexpr int kAxialForce = 2;           // N
    static constexpr int kExtension = 3;            // total extension (strain x L)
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

// FiberBeamColumn: the six basic forces Q(j) and deformations q(j) (0 axial, 1 torsion, 2 MzI,
// 3 MzJ, 4 MyI, 5 MyJ) and the element's three energies.
struct FiberBeamColumnRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kBasic = 6;
    static constexpr int Force(int j) { return 1 + j; }
    static constexpr int Deformation(int j) { return 7 + j; }
    static constexpr int kStrainEnergy = 19;
    static constexpr int kHystereticEnergy = 20;
    static constexpr int kDampingEnergy = 21;
    static constexpr int kUsed = 22;  // fields from here on hold 0, as do 13 to 18
};

// FiberBeamColumn02: the same record as FiberBeamColumn.
using FiberBeamColumn02Record = FiberBeamColumnRecord;

// Joint: the rotational spring of a beam-column joint (the truss's fields with moment for axial
// force and rotation for extension).
struct JointRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kStateCode = 1;           // material state code, as a double
    static constexpr int kMoment = 2;              // M
    static constexpr int kRotation = 3;            // relative rotation, I minus J about the axis
    static constexpr int kPosPlasticRotation = 4;  // accumulated positive plastic rotation
    static constexpr int kNegPlasticRotation = 5;  // accumulated negative plastic rotation
    static constexpr int kDampingMoment = 6;
    static constexpr int kMaxMoment = 7, kTimeMaxMoment = 8;
    static constexpr int kMinMoment = 9, kTimeMinMoment = 10;
    static constexpr int kMaxRotation = 11, kTimeMaxRotation = 12;
    static constexpr int kMinRotation = 13, kTimeMinRotation = 14;
    static constexpr int kMaxPlasticRotation = 15, kTimeMaxPlasticRotation = 16;
    static constexpr int kMinPlasticRotation = 17, kTimeMinPlasticRotation = 18;
    static constexpr int kPlasticRotation = 19;
    static constexpr int kStrainEnergy = 20;
    static constexpr int kHystereticEnergy = 21;
    static constexpr int kDampingEnergy = 22;
    static constexpr int kUsed = 23;  // fields from here on hold 0
};

// SixDJoint: six springs with dashpots, direction i = 0 (DX) to 5 (RZ), each value I minus J.
struct SixDJointRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kDirections = 6;
    static constexpr int TotalForce(int i) { return 1 + 8 * i; }  // spring plus damping force
    static constexpr int Deformation(int i) { return 2 + 8 * i; }
    static constexpr int DampingForce(int i) { return 3 + 8 * i; }
    static constexpr int SpringForce(int i) { return 4 + 8 * i; }
    static constexpr int StateCode(int i) { return 5 + 8 * i; }  // material state code, as a double
    static constexpr int PlasticDeformation(int i) { return 6 + 8 * i; }
    static constexpr int PosPlastic(int i) { return 7 + 8 * i; }  // accumulated positive plastic deformation
    static constexpr int NegPlastic(int i) { return 8 + 8 * i; }  // accumulated negative plastic deformation
    static constexpr int kStrainEnergy = 49;
    static constexpr int kHystereticEnergy = 50;
    static constexpr int kDampingEnergy = 51;
    // Extremes of direction i: ten (value, time) pairs from Extremes(i), in the order largest then
    // smallest deformation, plastic deformation, total force, spring force, damping force.
    static constexpr int Extremes(int i) { return 52 + 20 * i; }
    enum Extreme {
        kMaxDeformation = 0,
        kMinDeformation = 2,
        kMaxPlastic = 4,
        kMinPlastic = 6,
        kMaxTotalForce = 8,
        kMinTotalForce = 10,
        kMaxSpringForce = 12,
        kMinSpringForce = 14,
        kMaxDampingForce = 16,
        kMinDampingForce = 18
    };
    static constexpr int kUsed = 172;  // fields from here on hold 0
};

// Panel: five local components i (0 vertical extension, 1 vertical bending, 2 horizontal
// extension, 3 horizontal bending, 4 shear) with accumulated deformation and force; the plastic
// shear deformation and its extremes.
struct PanelRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kComponents = 5;
    static constexpr int kShear = 4;
    static constexpr int kStateCode = 1;                           // material state code, as a double
    static constexpr int Deformation(int i) { return 2 + 2 * i; }  // accumulated deformation
    static constexpr int Force(int i) { return 3 + 2 * i; }
    static constexpr int kPlasticShear = 12;
    static constexpr int kPosPlasticShear = 13, kNegPlasticShear = 14;  // accumulated
    static constexpr int kMaxPlasticShear = 15, kTimeMaxPlasticShear = 16;
    static constexpr int kMinPlasticShear = 17, kTimeMinPlasticShear = 18;
    static constexpr int MaxForce(int i) { return 19 + 8 * i; }
    static constexpr int TimeMaxForce(int i) { return 20 + 8 * i; }
    static constexpr int MinForce(int i) { return 21 + 8 * i; }
    static constexpr int TimeMinForce(int i) { return 22 + 8 * i; }
    static constexpr int MaxDeformation(int i) { return 23 + 8 * i; }
    static constexpr int TimeMaxDeformation(int i) { return 24 + 8 * i; }
    static constexpr int MinDeformation(int i) { return 25 + 8 * i; }
    static constexpr int TimeMinDeformation(int i) { return 26 + 8 * i; }
    static constexpr int kStrainEnergy = 59;
    static constexpr int kHystereticEnergy = 60;
    static constexpr int kDampingEnergy = 61;
    static constexpr int kUsed = 62;  // fields from here on hold 0
};

// Damper and BilinearDamper: the axial damper. For a series damper (model type 1) the spring,
// damping and total forces all hold the series force and the extension its accumulated
// deformation.
struct DamperRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kStateCode = 1;  // material state code, as a double
    static constexpr int kSpringForce = 2;
    static constexpr int kExtension = 3;
    static constexpr int kPosPlasticExtension = 4;  // accumulated positive plastic extension
    static constexpr int kNegPlasticExtension = 5;  // accumulated negative plastic extension
    static constexpr int kDampingForce = 6;
    static constexpr int kMaxSpringForce = 7, kTimeMaxSpringForce = 8;
    static constexpr int kMinSpringForce = 9, kTimeMinSpringForce = 10;
    static constexpr int kMaxExtension = 11, kTimeMaxExtension = 12;
    static constexpr int kMinExtension = 13, kTimeMinExtension = 14;
    static constexpr int kMaxPlasticExtension = 15, kTimeMaxPlasticExtension = 16;
    static constexpr int kMinPlasticExtension = 17, kTimeMinPlasticExtension = 18;
    static constexpr int kPlasticExtension = 19;  // plastic strain x L
    static constexpr int kMaxDampingForce = 20, kTimeMaxDampingForce = 21;
    static constexpr int kMinDampingForce = 22, kTimeMinDampingForce = 23;
    static constexpr int kMaxTotalForce = 24, kTimeMaxTotalForce = 25;
    static constexpr int kMinTotalForce = 26, kTimeMinTotalForce = 27;
    static constexpr int kTotalForce = 28;
    static constexpr int kStrainEnergy = 29;
    static constexpr int kHystereticEnergy = 30;
    static constexpr int kDampingEnergy = 31;
    static constexpr int kVelocity = 32;  // axial velocity
    static constexpr int kUsed = 33;      // fields from here on hold 0
};

// HybridBC: twelve local end components i (axial, shear y, shear z, torsion, bending about y,
// bending about z at end I, then at end J) with end force F(i) and deformation u(i).
struct HybridBCRecord {
    static constexpr int kTime = ElementRecord::kTime;
    static constexpr int kComponents = 12;
    static constexpr int Force(int i) { return 1 + 2 * i; }
    static constexpr int Deformation(int i) { return 2 + 2 * i; }
    // Extremes of component i: four (value, time) pairs from Extremes(i).
    static constexpr int Extremes(int i) { return 25 + 8 * i; }
    enum Extreme {
        kMaxForce = 0,
        kTimeMaxForce = 1,
        kMinForce = 2,
        kTimeMinForce = 3,
        kMaxDeformation = 4,
        kTimeMaxDeformation = 5,
        kMinDeformation = 6,
        kTimeMinDeformation = 7
    };
    static constexpr int kUsed = 121;  // fields from here on hold 0
};

static_assert(TrussRecord::kUsed <= ElementRecord::kDoubles);
static_assert(FiberBeamColumnRecord::Deformation(FiberBeamColumnRecord::kBasic - 1) <
              FiberBeamColumnRecord::kStrainEnergy);
static_assert(DamperRecord::kUsed <= ElementRecord::kDoubles);
static_assert(BeamColumnRecord::kUsed <= ElementRecord::kDoubles);
static_assert(JointRecord::kUsed <= ElementRecord::kDoubles);
static_assert(SixDJointRecord::kUsed <= ElementRecord::kDoubles);
static_assert(HybridBCRecord::kUsed <= ElementRecord::kDoubles);
static_assert(HybridBCRecord::Deformation(HybridBCRecord::kComponents - 1) < HybridBCRecord::Extremes(0));
static_assert(HybridBCRecord::Extremes(HybridBCRecord::kComponents) == HybridBCRecord::kUsed);
static_assert(SixDJointRecord::NegPlastic(5) < SixDJointRecord::kStrainEnergy);
static_assert(SixDJointRecord::Extremes(6) == SixDJointRecord::kUsed);
static_assert(BeamColumnRecord::TimeMinDeformation(BeamColumnRecord::kComponents - 1) <
              BeamColumnRecord::kStrainEnergy);
static_assert(PanelRecord::kUsed <= ElementRecord::kDoubles);
static_assert(PanelRecord::TimeMinDeformation(PanelRecord::kComponents - 1) < PanelRecord::kStrainEnergy);
static_assert(BeamColumnRecord::TimeMinAccumPlastic(BeamColumnRecord::kHinges - 1) < BeamColumnRecord::MaxForce(0));

}  // namespace Format
