#pragma once

// The end-moment / end-rotation coefficients of a beam-column member's two bending planes:
//   [Mz_I, Mz_J] = (E Iz / L) [[zII, zIJ], [zIJ, zJJ]] [rotation I, rotation J],
// likewise about y with E Iy and the y numbers. The defaults are those of a prismatic member
// without rigid zones (4, 4, 2 in both planes). The element command gives them in the order
// KZii, KZjj, KZij, KYii, KYjj, KYij, the order of the fields.
struct EndStiffness {
    double zII = 4.0;
    double zJJ = 4.0;
    double zIJ = 2.0;
    double yII = 4.0;
    double yJJ = 4.0;
    double yIJ = 2.0;

    bool operator==(const EndStiffness&) const = default;
};
