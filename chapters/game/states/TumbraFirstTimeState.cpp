/*
 * Starts the chapter routine after the game starts. Once the chapter object is made, it
 * initialises it, turns on first-tutorial mode where the manager offers one, selects the legacy
 * outro flow and wires the manager; without a manager it stops there.
 */
#include "chapters/game/states/TumbraFirstTimeState.h"

#include "chapters/game/ITrainingFirstTutorial.h"
#include "engine/core/Log.h"

namespace chapters {

void TumbraFirstTimeState::DoStartGame() {
    TumbraChapterPlay::DoStartGame();
    StartRoutine(WaitThenStartChapter());
}

void TumbraFirstTimeState::InstantiateCollectibleDone() {
    TumbraChapterPlay::InstantiateCollectibleDone();
    location::LocationGameManager* manager = InitChapterObject();
    if (!manager) return;
    if (auto* training = dynamic_cast<ITrainingFirstTutorial*>(manager))
        training->SetFirstTutorial(true);
    else
        engine::Debug::LogError("TumbraFirstTimeState - the first chapter's manager has no first-tutorial mode");
    manager->SetUseLegacyOutroFlow(true);
    WireChapterManager(*manager);
}

}  // namespace chapters
