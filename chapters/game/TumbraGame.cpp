/*
 * Builds the chapter game's states machine and registers what its scene needs. RegisterTumbraGame
 * hands BuildTumbraStates over as a callback that takes the scene root; the callback creates one
 * object for the machine, one child object for each state, and passes each state to the machine's
 * matching setter.
 */
#include "chapters/game/TumbraGame.h"

#include <string>

#include "chapters/core/ChapterTemplateValues.h"
#include "chapters/game/TumbraEnvironment.h"
#include "chapters/game/states/TumbraCollectibleLocationState.h"
#include "chapters/game/states/TumbraCollectibleSavedState.h"
#include "chapters/game/states/TumbraFirstTimeState.h"
#include "chapters/game/states/TumbraHomepageState.h"
#include "chapters/game/states/TumbraPreviewState.h"
#include "chapters/game/states/TumbraReactionState.h"
#include "chapters/game/states/TumbraSpendableLocationState.h"
#include "chapters/game/states/TumbraStatesController.h"
#include "chapters/scene/TumbraScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace chapters {

namespace {

// Puts the state component on a new child object of that name, so each state has a scene object of
// its own.
template <class T>
T* State(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent, false);
    return o->AddComponent<T>();
}

session::GameStatesController* BuildTumbraStates(engine::Transform* sceneRoot) {
    engine::SceneObject* states = engine::SceneObject::Create("GameStatesController");
    states->GetTransform()->SetParent(sceneRoot, false);
    auto* machine = states->AddComponent<TumbraStatesController>();
    engine::Transform* s = states->GetTransform();
    // Creating a state does not make it known to the machine; only the setter does. A state added
    // here without its setter call would sit in the scene unused.
    machine->SetReactionState(State<TumbraReactionState>(s, "REACTION"));
    machine->SetPreviewState(State<TumbraPreviewState>(s, "PREVIEW"));
    machine->SetFirstTimeState(State<TumbraFirstTimeState>(s, "FIRST_TIME"));
    machine->SetHomepageState(State<TumbraHomepageState>(s, "HOMEPAGE"));
    machine->SetCollectibleLocationState(State<TumbraCollectibleLocationState>(s, "COLLECTIBLE_LOCATION"));
    machine->SetCollectibleSavedState(State<TumbraCollectibleSavedState>(s, "COLLECTIBLE_SAVED"));
    machine->SetSpendableLocationState(State<TumbraSpendableLocationState>(s, "SPENDABLE_LOCATION"));
    return machine;
}

}  // namespace

void RegisterTumbraGame() {
    SetTumbraStatesBuilder(BuildTumbraStates);
    LoadChapterTemplateValuesWithContent();
    RegisterEnvironmentTemplates();
}

}  // namespace chapters
