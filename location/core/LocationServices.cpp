/*
 * Gives location code the game clock as a float and a null-tolerant way from the app controller to
 * the current game scene.
 */
#include "location/core/LocationServices.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/ISceneController.h"
#include "core/ISceneStatesController.h"
#include "engine/core/Engine.h"
#include "session/scene/IGameSceneController.h"

namespace location {

float GameTimeNow() { return static_cast<float>(engine::Engine::Current().GameTime()); }

session::IGameSceneController* CurrentGameSceneController() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::ISceneStatesController* states = app ? app->GetSceneStateController() : nullptr;
    // A null at either step, or a scene controller of another type, ends as null, so callers must
    // test the result.
    return states ? dynamic_cast<session::IGameSceneController*>(states->GetSceneController()) : nullptr;
}

}  // namespace location
