#pragma once

// The eight properties of a beam-column cross-section, as every section kind keeps and returns
// them. The "Section" commands give them in the order A, Iz, Iy, J, Sz, Sy, Avy, Avz; the fields
// are filled by name, so the order of a line never decides which property a number becomes.
struct SectionProperties {
    double A = 0.0;    // area
    double Iz = 0.0;   // second moment about the local z axis
    double Iy = 0.0;   // second moment about the local y axis
    double Sz = 0.0;   // section modulus about z (bending springs Mz_I, Mz_J)
    double Sy = 0.0;   // section modulus about y (bending springs My_I, My_J)
    double J = 0.0;    // torsion constant
    double Avy = 0.0;  // shear area along y (shear springs Vy_I, Vy_J)
    double Avz = 0.0;  // shear area along z (shear springs Vz_I, Vz_J)
};
