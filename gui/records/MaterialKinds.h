#pragma once

#include "records/MaterialFlyweight.h"

#include <array>
#include <string>

// The ten material kinds, one per engine type word. Each fixes its type word and the count and
// order of its parameters, and names its stress-type parameters for the unit conversions:
//
//   ElasticFlyweight              "Elastic"              E, Nu                              E
//   BilinearFlyweight             "Bilinear"             Ei, SHR, fyt, fyc, Nu              Ei, fyt, fyc
//   HardeningFlyweight            "Hardening"            Ei, fyt, fyc, Hiso1+, Hiso2+,      Ei, fyt, fyc
//                                                        Hiso1-, Hiso2-, Hkin1, Hkin2, B/Y,
//                                                        Nu, subStep
//   DegradingFlyweight            "Degrading"            Ei, fyt, fyc, SHR+, SHR-, FStiff1, Ei, fyt, fyc
//                                                        FStren1, FPinch1, BV, FStiff2,
//                                                        FStren2, FPinch2, Nu
//   BilinearElasticFlyweight      "BilinearElastic"      Ei+, SHR+, fyt, Nu, Ei-, SHR-, fyc none
//   BilinearSecondFlyweight       "Bilinear02"           Ei, SHR, fyt, fyc, Nu, Buckle      none
//   FractureFlyweight             "Fracture"             Ei, fy, Nu, Ufac, then the backbone Ei, fy
//   FractureSecondFlyweight       "Fracture02"           points Bx, By, Cx, Cy, Dx, Dy, Ex,
//                                                        Ey, B'x .. E'y (20 in all)
//   BuckleFlyweight               "Buckle"               Einit, PCR, fy, SHR, U34, U45, P45, Einit, fy
//                                                        E5, U6, P6, U7, P7, U8, P8, E8,
//                                                        PCRF, GF, Nu (18)
//   TensionOnlyBilinearFlyweight  "TensionOnlyBilinear"  Ei, SHR, fy, Nu                    Ei, fy
//
// The kinds made from the tag alone start with zeros, which their creator overwrites by position.

class ElasticFlyweight : public MaterialFlyweight {
public:
    ElasticFlyweight(std::string tag, double e, double nu);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class BilinearFlyweight : public MaterialFlyweight {
public:
    BilinearFlyweight(std::string tag, double ei, double shr, double fyt, double fyc, double nu);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class HardeningFlyweight : public MaterialFlyweight {
public:
    // nine: fyt, fyc, Hiso1+, Hiso2+, Hiso1-, Hiso2-, Hkin1, Hkin2, B/Y. subStep comes second
    // here but is the last parameter.
    HardeningFlyweight(std::string tag, double ei, double subStep, const std::array<double, 9>& nine, double nu);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class DegradingFlyweight : public MaterialFlyweight {
public:
    // eleven: fyt, fyc, SHR+, SHR-, FStiff1, FStren1, FPinch1, BV, FStiff2, FStren2, FPinch2.
    DegradingFlyweight(std::string tag, double ei, const std::array<double, 11>& eleven, double nu);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class BilinearElasticFlyweight : public MaterialFlyweight {
public:
    explicit BilinearElasticFlyweight(std::string tag);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class BilinearSecondFlyweight : public MaterialFlyweight {
public:
    explicit BilinearSecondFlyweight(std::string tag);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class FractureFlyweight : public MaterialFlyweight {
public:
    explicit FractureFlyweight(std::string tag);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class FractureSecondFlyweight : public MaterialFlyweight {
public:
    explicit FractureSecondFlyweight(std::string tag);
    // The hinge-material form: Ei, fy, Nu, Ufac in single precision, then the fixed backbone
    // 100, 100, 200, 200, 300, 300, 400, 400 and its negative.
    FractureSecondFlyweight(std::string tag, float ei, float fy, float nu, float ufac);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class BuckleFlyweight : public MaterialFlyweight {
public:
    explicit BuckleFlyweight(std::string tag);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};

class TensionOnlyBilinearFlyweight : public MaterialFlyweight {
public:
    TensionOnlyBilinearFlyweight(std::string tag, double ei, double shr, double fy, double nu);
    void ConvertForceUnit(double factor) override;
    void ConvertLengthUnit(double factor) override;
    void ConvertCopyForceUnit(double factor) override;
    void ConvertCopyLengthUnit(double factor) override;
};
