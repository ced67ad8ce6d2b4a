/*
 * Hands the finished collectible itself to whoever listens; without a listener nothing happens.
 */
#include "session/states/play/CollectibleObject.h"

namespace session {

void CollectibleObject::Collected() {
    if (OnCollected) OnCollected(this);
}

}  // namespace session
