/*
 * Passes a single call on to four test scenes and the legacy test game; an engine must be current
 * by then, since they register with it.
 */
#include "app/testscenes/TestScenes.h"

#include "app/testscenes/AvatarCreatorScreenTest.h"
#include "app/testscenes/ChapterArenaScene.h"
#include "app/testscenes/DashvaleTestScene.h"
#include "app/testscenes/LegacyTestGame.h"
#include "app/testscenes/LocationControlsScene.h"

namespace app::testscenes {

void Register() {
    LocationControlsScene::Register();
    DashvaleTestScene::Register();
    AvatarCreatorScreenTest::Register();
    ChapterArenaScene::Register();
    LegacyTestGame::Register();
}

}  // namespace app::testscenes
