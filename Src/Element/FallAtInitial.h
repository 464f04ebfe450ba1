#pragma once

#include "Material/Material.h"

#include <array>
#include <cstddef>

// Which stiffness an element hands out for one uniaxial law of its own. A law on a falling branch
// is handed out at its tangent; for the rest of a step whose corrections found the structure's
// tangent negative (Take), a law that keeps every state it passes is handed out at its initial
// stiffness instead, so that the corrections carry the structure along the fall rather than swing
// between the fall and the unloading (each swing would stay in such a law's history). The law's
// force follows the law all the same. A new step, or a commit, hands the tangent out again. Such a
// law with no stiffness left is held at a floor (kLeastShare of its initial stiffness).
struct FallAtInitial {
    bool onFall = false;  // the law's tangent is negative
    bool taken = false;   // handed out at the initial stiffness, since step `step`
    int step = 0;

    // The stiffness of the law to hand out (before the element's geometric scale). A law that keeps
    // every state and has no stiffness left (a residual plateau, a crack) is held at a floor of
    // kLeastShare of its initial stiffness, so that a bar pushed along it does not leave its node
    // without stiffness.
    double Handed(Material& law)
    {
        const double Et = law.GetTangent();
        onFall = Et < 0.0;
        if (onFall) return taken ? law.GetInitialTangent() : Et;
        const double floor = kLeastShare * law.GetInitialTangent();
        return law.KeepsEveryState() && Et < floor ? floor : Et;
    }
    static constexpr double kLeastShare = 1e-9;
    // Takes the fall at the initial stiffness from step s on; false when the law is not on a fall,
    // already taken, or does not keep every state.
    bool Take(const Material& law, int s)
    {
        if (!onFall || taken || !law.KeepsEveryState()) return false;
        taken = true;
        step = s;
        return true;
    }
    // At an update of step s: true when a taken fall goes back to its tangent (a new step).
    bool Release(int s)
    {
        if (!taken || s == step) return false;
        taken = false;
        return true;
    }
    // At a commit: true when a taken fall goes back to its tangent.
    bool Commit()
    {
        const bool was = taken;
        taken = false;
        return was;
    }
    // Whether the stiffness handed out is the initial one of a law on its fall.
    bool Handing() const { return onFall && taken; }
};

// The same for an element with n laws of its own, one FallAtInitial each; lawOf(i) gives law i.
template <std::size_t n>
struct FallsAtInitial {
    std::array<FallAtInitial, n> law{};

    FallAtInitial& operator[](std::size_t i) { return law[i]; }
    template <class LawOf>
    bool Take(LawOf&& lawOf, int s)
    {
        bool any = false;
        for (std::size_t i = 0; i < n; ++i) any = law[i].Take(lawOf(static_cast<int>(i)), s) || any;
        return any;
    }
    bool Release(int s)
    {
        bool any = false;
        for (FallAtInitial& f : law) any = f.Release(s) || any;
        return any;
    }
    bool Commit()
    {
        bool any = false;
        for (FallAtInitial& f : law) any = f.Commit() || any;
        return any;
    }
    bool Handing() const
    {
        for (const FallAtInitial& f : law)
            if (f.Handing()) return true;
        return false;
    }
};
