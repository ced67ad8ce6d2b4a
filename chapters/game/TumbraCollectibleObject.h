#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "session/states/play/CollectibleObject.h"

namespace location {
class LocationGameManager;
}

namespace chapters {

class TumbraDataCollectible;

// The object the chapter's play state spawns: it carries the chapter's location game manager
// (set in the chapter's template) and starts it. A chapter is never collected.
class TumbraCollectibleObject : public session::CollectibleObject {
public:
    TumbraCollectibleObject() = default;
    TumbraCollectibleObject(const TumbraCollectibleObject& other) = default;

    engine::Ref<location::LocationGameManager> _locationGameManager;

    location::LocationGameManager* LocationGameManager() const { return _locationGameManager.Get(); }

    // Hands the chapter to the manager and sets the manager up; without a manager logged.
    void Init(std::shared_ptr<TumbraDataCollectible> chapter, bool isJournal);
    // The manager enters the game as "COLLECTIBLE_LOCATION".
    void StartGame();
    void Collect() override {}
};

}  // namespace chapters
