/*
 * Reads the six diagonal terms and any coupling terms of a spring line into a 6 x 6 matrix, checks
 * that the node exists, and places the spring in the model under that node's name.
 */
#include "Commander/LinearSpringCommander.h"

#include "Model/LinearSpring.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cmath>
#include <string_view>

void LinearSpringCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    Matrix K;
    K.Resize(6, 6);
    for (int k = 0; k < 6; ++k) K(k, k) = std::fabs(Real(Command[k + 2]));

    // With n = 9 the loop runs once for the lone code in token 8, finds no token 9 and drops the
    // whole spring, not just the term.
    for (int pair = 0; pair < (n - 7) / 2; ++pair) {
        const int code = 8 + 2 * pair, value = 9 + 2 * pair;
        if (!Has(value)) {
            recorder.Say(Msg::kSpringValueMissing, Command[1]);
            return;
        }
        // Characters 2-3 and 4-5 of the code name the two DOFs of the term (KUXRZ: UX and RZ).
        const std::string_view word = Command[code];
        const int a = word.size() >= 5 ? DOFIndex(word.substr(1, 2)) : -1;
        const int b = word.size() >= 5 ? DOFIndex(word.substr(3, 2)) : -1;
        if (a < 0 || b < 0) recorder.Fatal(Msg::kSpringTermRefused, Command[1], word);
        // The larger index is the row, so KUXRZ and KRZUX fill the same lower-triangle entry; a
        // repeated pair overwrites the earlier value.
        K(std::max(a, b), std::min(a, b)) = std::fabs(Real(Command[value]));
    }

    const Seeker seeker;
    if (seeker.Search(Command[1], theModel.nodes) > theModel.numNodes - 1) {
        recorder.Say(Msg::kSpringNodeUnknown, Command[1]);
        return;
    }
    const int position = seeker.Search(Command[1], theModel.springs);
    Place<Spring>(theModel.springs, theModel.numSprings, new LinearSpring(UpperToken(1), K), position);
}
