#include "app/testscenes/TestScenes.h"

#include "app/testscenes/LocationControlsScene.h"

namespace app::testscenes {

void Register() { LocationControlsScene::Register(); }

}  // namespace app::testscenes
