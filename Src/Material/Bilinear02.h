#pragma once

#include "Material/Bilinear.h"

// The bilinear law with an optional buckling mode for braces. In buckling mode, yielding in
// compression is buckling: the shortening gathered while buckled (the slack) must be taken up
// again in tension, along the hardening line, before the brace works elastically again. A buckled
// brace does not count as yielded and gathers no plastic strain.
class Bilinear02 : public Bilinear {
public:
    Bilinear02(std::string& nameText, double Ei, double SHR, double fyt, double fyc, double nu, bool bucklingMode);

    Material* GetCopy() override;
    void Print(std::FILE* file) override;
    // A buckled brace does not count as yielded.
    bool IsYielded() override;
    // Not offered by this law.
    double GetYieldStrength() override { return Material::GetYieldStrength(); }

    // Drives this material alone through a whole increment with the event-to-event loop (at most
    // 1000 sub-steps); when that does not suffice the run ends with a message.
    void UpdateStateFully(double strainIncrement, int step);
};
