#pragma once
#include "core/ComponentSetup.h"

namespace session {

// Marks a reward object of a game scene; it adds nothing to the component base.
class Reward : public core::ComponentSetup {};

}  // namespace session
