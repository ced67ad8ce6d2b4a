/*
 * Forwards a spendable's pickup and end of collection to the handlers registered for them.
 */
#include "session/states/spendable/SpendableObject.h"

namespace session {

void SpendableObject::Collect() { PickUp(); }

void SpendableObject::Collected() {
    if (OnCollected) OnCollected(this);
}

void SpendableObject::PickUp() {
    if (OnPickUp) OnPickUp(this);
}

}  // namespace session
