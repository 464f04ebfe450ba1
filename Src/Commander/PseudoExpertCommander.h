#pragma once

#include "Commander/ElementCommander.h"

// "Element PseudoExpert name node SQLIP experimentId laboratoryId dof [dof ...]": builds one
// laboratory specimen element exchanging the listed equations (integers, text that is no number
// reads as 0) with a laboratory through the laboratory database, and registers it in the model's
// element list (replacing an element of the same name). The node must exist. The experiment id
// must be letters, digits and underscores and the laboratory id digits (both stand in the
// database statements); another text stops the run naming the token. Building the element
// connects to the database and waits for all participants.
class PseudoExpertCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
