/*
 * Passes the play states' calls on to the location game manager that the chapter's template refers
 * to: Init configures it, StartGame enters its game, and both log an error and do nothing else
 * when the reference is empty.
 */
#include "chapters/game/TumbraCollectibleObject.h"

#include "chapters/data/TumbraDataCollectible.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "location/core/LocationGameManager.h"

namespace chapters {

void TumbraCollectibleObject::Init(std::shared_ptr<TumbraDataCollectible> chapter, bool isJournal) {
    location::LocationGameManager* manager = _locationGameManager.Get();
    if (!manager) {
        engine::Debug::LogError("TumbraCollectibleObject: no location game manager on " +
                                (GetSceneObject() ? GetSceneObject()->Name() : std::string("the chapter object")));
        return;
    }
    // The journal flag and the chapter are both in place before Setup runs, so that Setup can
    // already read them.
    manager->SetIsJournal(isJournal);
    manager->collectibleDataAsset = std::move(chapter);
    manager->Setup();
}

void TumbraCollectibleObject::StartGame() {
    if (location::LocationGameManager* manager = _locationGameManager.Get())
        manager->DoEnterGame("COLLECTIBLE_LOCATION");
    else
        engine::Debug::LogError("TumbraCollectibleObject: no location game manager to start");
}

}  // namespace chapters
