/*
 * Runs the heroine's scenes around the game as chains of callbacks. The intro goes from the walk
 * to the centre, through the optional locating prompt, to her speech; the win outro runs her past
 * the last rock before she speaks, and the losing one only speaks. Steps that lack what they need
 * move on at once, so the chapter cannot stall on an absent heroine, camera or rock.
 */
#include "chapters/bridge/BridgeGameManager.h"

#include "chapters/bridge/BridgeGameplay.h"
#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/core/Nira.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "host/localization/ScriptLocalization.h"
#include "host/log/DeveloperLog.h"
#include "location/ui/ISetup.h"

namespace chapters {

void BridgeGameManager::SetTutorialLevel(int level) {
    SetTutorialLevelOf("BridgeGameManager", level);
}

// Null when the gameplay is unset or of another type; the win outro then skips the run.
BridgeGameplay* BridgeGameManager::BridgeGameplayOf() const { return dynamic_cast<BridgeGameplay*>(gameplay.Get()); }

void BridgeGameManager::UISetup() {
    NiraLocationGameManager::UISetup();
    // Panels that are unset or do not implement ISetup are passed over, since the cast yields null
    // for both.
    for (const auto& panel : {uiIntro, uiOutro, uiWin, uiLose})
        if (auto* setup = dynamic_cast<location::ISetup*>(panel.Get())) setup->Setup();
}

void BridgeGameManager::UICleanup() {
    NiraLocationGameManager::UICleanup();
    for (const auto& panel : {uiIntro, uiOutro, uiWin, uiLose})
        if (auto* setup = dynamic_cast<location::ISetup*>(panel.Get())) setup->Cleanup();
}

// When she cannot speak, `then` runs before Say returns, so callers must not count on code after
// the call running first.
void BridgeGameManager::Say(const std::string& line, float seconds, FaceAnimation face,
                            void (BridgeGameManager::*then)()) {
    Nira* heroine = nira();
    if (!heroine || !engine::Camera::Main() || line.empty()) {
        (this->*then)();
        return;
    }
    // The speech outlasts this call, so the callback holds a reference and does nothing if the
    // manager has gone meanwhile.
    engine::Ref<BridgeGameManager> self(this);
    heroine->SpeakToPlayer(line, seconds, face, ActionAnimation::None, [self, then] {
        if (BridgeGameManager* manager = self.Get()) (manager->*then)();
    });
}

// --- intro ---------------------------------------------------------------------------------------

void BridgeGameManager::IntroDisplayNira() { IntroDisplayNiraMoveToCenter(); }

void BridgeGameManager::IntroDisplayNiraMoveToCenter() {
    Nira* heroine = nira();
    engine::Ref<BridgeGameManager> self(this);
    // With a prompt the chain pauses until OnNiraLocated starts the speech; without one the speech
    // starts here.
    auto next = [self] {
        BridgeGameManager* manager = self.Get();
        if (!manager) return;
        if (manager->locateObjectPrompt)
            manager->LocateNira();
        else
            manager->IntroDisplayNiraSpeak();
    };
    if (!heroine) {
        next();
        return;
    }
    heroine->MoveToCenter(next);
}

// Second way into the speech, used when the locating prompt is present.
void BridgeGameManager::OnNiraLocated() {
    NiraLocationGameManager::OnNiraLocated();
    IntroDisplayNiraSpeak();
}

void BridgeGameManager::IntroDisplayNiraSpeak() {
    Say(host::ScriptLocalization::NIRA_MESSAGE_BRIDGE_INTRO(), IntroSpeechSeconds, FaceAnimation::Determined,
        &BridgeGameManager::IntroDisplayNiraDone);
}

// --- outro ---------------------------------------------------------------------------------------

void BridgeGameManager::OutroWinNira() { OutroWinNiraRunToCastle(); }

// Her goal lies RunToCastleZ beyond the last rock: a rock at z 30 sends her to z 32. The winning
// line waits for her arrival, or comes at once without a heroine or rock.
void BridgeGameManager::OutroWinNiraRunToCastle() {
    Nira* heroine = nira();
    BridgeGameplay* play = BridgeGameplayOf();
    engine::Transform* rock = play ? play->NextBridgeRock() : nullptr;
    engine::Ref<BridgeGameManager> self(this);
    auto speak = [self] {
        if (BridgeGameManager* manager = self.Get())
            manager->Say(host::ScriptLocalization::NIRA_MESSAGE_BRIDGE_WIN(), OutroSpeechSeconds, FaceAnimation::Happy,
                         &BridgeGameManager::OutroWinNiraDone);
    };
    if (!heroine || !rock) {
        speak();
        return;
    }
    heroine->MoveTo(rock->Position() + engine::Vector3{0, 0, RunToCastleZ}, speak);
}

void BridgeGameManager::OutroLoseNira() {
    Say(host::ScriptLocalization::NIRA_MESSAGE_BRIDGE_LOSE(), OutroSpeechSeconds, FaceAnimation::Sad,
        &BridgeGameManager::OutroLoseNiraDone);
}

}  // namespace chapters
