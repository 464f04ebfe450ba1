/*
 * Turns an Element line into the commander of its type word. Makers pairs type words with
 * constructors and parameter hints, Types joins those pairs to the grammar's rows once, and Create
 * searches the joined table for the line. The token counts and their rules come from the grammar,
 * so a new element type needs both a grammar row and a binding here.
 */
#include "CommandBroker/ElementCmdBroker.h"

#include "Commander/BDHCommander.h"
#include "Commander/BeamColumn02Commander.h"
#include "Commander/BeamColumnCommander.h"
#include "Commander/DamperCommander.h"
#include "Commander/FiberBeamColumn02Commander.h"
#include "Commander/FiberBeamColumnCommander.h"
#include "Commander/GapCommander.h"
#include "Commander/HybridBCCommander.h"
#include "Commander/JointCommander.h"
#include "Commander/PanelCommander.h"
#include "Commander/PseudoExpertCommander.h"
#include "Commander/SixDJointCommander.h"
#include "Commander/ThreeDRotationalJointCommander.h"
#include "Commander/TrussCommander.h"
#include "Recorder/Recorder.h"

// The order of the entries does not affect matching, because Bind walks the grammar's rows and
// looks up each word here. It compares with ==, so a word spelt differently from its row leaves
// that type without a maker. The "<...>" texts serve the count failure's message and do not set
// the count. A type word need not resemble its class: SpecimenBC makes a HybridBCCommander and
// BilinearDamper a BDHCommander.
const std::vector<CommandBroker::Binding<ElementCommander>>& ElementCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<ElementCommander>> makers = {
        {"Truss", Make<ElementCommander, TrussCommander>, "<name> <I> <J> <material> <A>"},
        {"BeamColumn", Make<ElementCommander, BeamColumnCommander>, "<name> <I> <J> <section>"},
        {"Panel", Make<ElementCommander, PanelCommander>, "<name> <I> <J> <K> <L> <material> <T>"},
        {"Damper", Make<ElementCommander, DamperCommander>, "<name> <I> <J> <material> <A> <C>"},
        {"Joint", Make<ElementCommander, JointCommander>, "<name> <I> <J> <material> <Ki> <axis>"},
        {"SpecimenBC", Make<ElementCommander, HybridBCCommander>, "<name> <I> <J> <stiffness file>"},
        {"ThreeDRotationalJoint", Make<ElementCommander, ThreeDRotationalJointCommander>,
         "<name> <I> <J> <K> <mat1> <mat2> <mat3> <Ki1> <Ki2> <Ki3>"},
        {"SixDJoint", Make<ElementCommander, SixDJointCommander>,
         "<name> <I> <J> <mat1> <mat2> <mat3> <mat4> <mat5> <mat6> <C1> <C2> <C3> <C4> <C5> <C6>"},
        {"Gap", Make<ElementCommander, GapCommander>, "<name> <I> <J> <material> <OutCode> <E_Gp>"},
        {"FiberBeamColumn", Make<ElementCommander, FiberBeamColumnCommander>,
         "<name> <I> <J> <points> <section> <GJ> <yGA> <zGA>"},
        {"BeamColumn02", Make<ElementCommander, BeamColumn02Commander>, "<name> <I> <J> <section>"},
        {"FiberBeamColumn02", Make<ElementCommander, FiberBeamColumn02Commander>,
         "<name> <I> <J> <points> <section> <GJ> <yGA> <zGA>"},
        {"PseudoExpert", Make<ElementCommander, PseudoExpertCommander>,
         "<name> <node> <SQL IP> <experiment id> <lab id> <equation>"},
        {"BilinearDamper", Make<ElementCommander, BDHCommander>, "<name> <I> <J> <material> <A> <Fr> <C1> <C2>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<ElementCommander>>& ElementCmdBroker::Types()
{
    // Built on the first call and then shared, so later lines reuse the table without binding
    // again.
    static const std::vector<Type<ElementCommander>> types = Bind<ElementCommander>("Element", Makers());
    return types;
}

std::unique_ptr<ElementCommander> ElementCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    // Both lambdas capture by reference, which holds because CreateTyped calls them before it
    // returns and does not keep them.
    return CreateTyped<ElementCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { Unsupported(recorder, "Element", kElementType, Command, n, hint); },
        [&](const Msg::Text& detail) { CountFailure(recorder, "Element", Command, n, detail); });
}
