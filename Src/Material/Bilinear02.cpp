/*
 * Puts the buckling switch on top of the bilinear law, whose state and branches do the work, and
 * adds a loop that takes one material through a whole increment from event to event.
 */
#include "Material/Bilinear02.h"

#include "Utility/Console.h"

#include <cmath>
#include <ostream>
#include <string_view>

Bilinear02::Bilinear02(std::string& nameText, double Ei, double SHR, double fyt, double fyc, double nu,
                       bool bucklingMode)
    : Bilinear(nameText, Ei, SHR, fyt, fyc, nu, bucklingMode)
{
    typeWord = "Bilinear02";
}

Material* Bilinear02::GetCopy()
{
    const Inputs in = Recover(true);
    std::string copyName = name;
    return new Bilinear02(copyName, in.Ei, in.SHR, in.fyt, in.fyc, nu, bucklingMode);
}

bool Bilinear02::IsYielded()
{
    if (Buckled()) return false;  // a buckled brace is not yielded
    return stateCode == 1;
}

void Bilinear02::Print(std::FILE* file)
{
    PrintInputs(file);
    std::fprintf(file, "ν=%-5.2f", nu);
    std::fprintf(file, bucklingMode ? "(Buckling Mode)\n" : "(No Buckling Mode)\n");
}

void Bilinear02::UpdateStateFully(double de, int step)
{
    double applied = 0.0;
    for (int i = 0; i < 1000; ++i) {
        double f = 0.0;
        GetEventFactor(f, de, 1.0 - applied, step);
        // A fraction of 0 is still a useful pass: a state committed after yielding moves no strain
        // here but chooses between yielding and unloading, so the next pass can advance.
        UpdateState(de, step, f);
        applied += f;
        // The fractions are summed in floating point and may end just short of 1.
        if (applied >= 0.99999999) return;
    }
    Console::Fatal(Msg::kBilinear02NotConverged);
}
