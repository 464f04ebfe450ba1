#pragma once

#include "Format/EngineMessages.h"

#include <span>

class GaussSolver;

// How much unbalanced force a step may keep, equation by equation: the largest of the vanished
// component (below which an unbalanced force counts as none: 1e-5, or a method's own tolerance),
// kShare of the forces that meet at the equation (the magnitudes of the element and support
// forces there summed), and what the equation's own stiffness answers with kResolution of
// displacement. A free tip beside large axial forces is so held to its own forces, a joint where
// large member moments meet is allowed their round-off, and a force that only a displacement
// below what the laws resolve could answer (a stiff spring's last digits) counts as none. A
// component that is not a number is never allowed.
//
// The forces that meet at an equation are at least the magnitude of their sum, the resisting
// force there: a step whose unbalanced force is within kShare of the resisting force at every
// equation is in balance without them, so they are formed only when that first test fails.
//
//   Allowance allowance(1e-5);
//   int worst = allowance.Worst(u, R);            // against |R|: -1 when every equation is within
//   if (worst >= 0) worst = allowance.Worst(u, MeetingForces(), StiffnessDiagonal());
class Allowance {
public:
    // Share of the forces meeting at an equation that its unbalanced force may keep. Round-off
    // leaves about 1e-13 of them; a material that resolves its state no finer than its stress's
    // last digits leaves a few millionths; the printed results carry four digits.
    static constexpr double kShare = 1e-5;
    // A displacement below which no correction moves the state: the laws take an increment of
    // less than 1e-12 for none.
    static constexpr double kResolution = 1e-12;

    explicit Allowance(double vanished) : vanished(vanished) {}

    // What an equation whose forces meet with the magnitude meeting, and whose own stiffness is
    // stiffness (0: not counted), may keep.
    double Of(double meeting, double stiffness = 0.0) const;
    // Whether an unbalanced component is within the allowance of its equation.
    bool Allows(double unbalanced, double meeting, double stiffness = 0.0) const;
    // The equation (0-based) whose unbalanced component exceeds its allowance most, measured as
    // a multiple of that allowance (a component that is not a number first of all); -1 when every
    // one is within it. The stiffness of each equation is counted when given.
    int Worst(std::span<const double> unbalanced, std::span<const double> meeting,
              std::span<const double> stiffness = {}) const;
    // What a stop of a step out of balance says of equation i: "equation 7 (Node 3, DOF UX) by
    // 1.234E+01, where the loads allow 2.500E-03." (its unbalanced component and its allowance).
    Msg::Text Text(int equation, double unbalanced, double meeting, double stiffness, const GaussSolver& solver) const;

    double Vanished() const { return vanished; }

private:
    double vanished;
};
