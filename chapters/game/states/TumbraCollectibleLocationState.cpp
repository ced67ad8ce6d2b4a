#include "chapters/game/states/TumbraCollectibleLocationState.h"

#include "host/localization/LocString.h"

namespace chapters {

TumbraCollectibleLocationState::TumbraCollectibleLocationState() = default;
TumbraCollectibleLocationState::~TumbraCollectibleLocationState() = default;

}  // namespace chapters
