#pragma once

#include "Material/Material.h"

#include <array>
#include <cstddef>

// Which stiffness an element hands out for one uniaxial law of its own. A law on a falling branch
// is handed out at its tangent; for the rest of a step whose corrections found the structure's
// tangent negative (Take), a law that keeps every state it passes is handed out at the magnitude
// of its tangent instead: as soft as it is, so that the corrections let it take the fall while
// the laws in series with it unload, rather than swing between the fall and the unloading (each
// swing would stay in such a law's history) or carry the others up their envelopes. The law's
// force follows the law all the same. A new step, or a commit, hands the tangent out again. Such a
// law with no stiffness left is held at a floor (kLeastShare of its initial stiffness).
struct TakenFall {
    bool onFall = false;  // the law's tangent is negative
    bool taken = false;   // handed out at the magnitude of its tangent, since step `step`
    int step = 0;

    // The stiffness of the law to hand out (before the element's geometric scale). A law that keeps
    // every state and has no stiffness left (a residual plateau, a crack, a fall as flat as its
    // peak) is held at a floor of kLeastShare of its initial stiffness, so that a bar pushed along
    // it does not leave its node without stiffness.
    double Handed(Material& law)
    {
        const double Et = law.GetTangent();
        onFall = Et < 0.0;
        if (onFall && !taken) return Et;
        const double handed = onFall ? -Et : Et, floor = kLeastShare * law.GetInitialTangent();
        return law.KeepsEveryState() && handed < floor ? floor : handed;
    }
    static constexpr double kLeastShare = 1e-9;
    // Takes the fall from step s on; false when the law is not on a fall, already taken, or does
    // not keep every state.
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
    // Whether the stiffness handed out is that of a taken fall.
    bool Handing() const { return onFall && taken; }
    // Whether a stiffness formed again from now on (before it was before) tells a change: not
    // along a taken fall whose stiffness stayed the same (one held at the floor).
    template <class Stiffness>
    bool Changed(const Stiffness& now, const Stiffness& before) const
    {
        return !(Handing() && now == before);
    }
};

// The same for an element with n laws of its own, one TakenFall each; lawOf(i) gives law i.
template <std::size_t n>
struct TakenFalls {
    std::array<TakenFall, n> law{};

    TakenFall& operator[](std::size_t i) { return law[i]; }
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
        for (TakenFall& f : law) any = f.Release(s) || any;
        return any;
    }
    bool Commit()
    {
        bool any = false;
        for (TakenFall& f : law) any = f.Commit() || any;
        return any;
    }
    bool Handing() const
    {
        for (const TakenFall& f : law)
            if (f.Handing()) return true;
        return false;
    }
    template <class Stiffness>
    bool Changed(const Stiffness& now, const Stiffness& before) const
    {
        return !(Handing() && now == before);
    }
};
