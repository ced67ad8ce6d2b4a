#pragma once
#include "session/states/spendable/SpendableObject.h"

namespace runner {

// The runner's spendable object.
class DashvaleSpendableObject : public session::SpendableObject {};

}  // namespace runner
