#pragma once

#include <string>

// The Rayleigh damping coefficients of the engine's eigen file ("<model>.EIGEN", written
// ".Eigen"): the two numbers after the first word "Beta" (case counts) within the first 20001
// words go to Alpha and Beta. A number that cannot be read ("N/A"), a file without the word or a
// file that cannot be opened leaves 0; IsDone is set in every case.
class ReadEigen {
public:
    explicit ReadEigen(const std::string& path);
    virtual void Placeholder() {}
    virtual ~ReadEigen() = default;

    float Alpha = 0.0F;
    float Beta = 0.0F;
    bool IsDone = false;
};
