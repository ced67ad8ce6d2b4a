/*
 * Drives the heroine's part before and after the play: her walk to the centre, the intro speech
 * and the speech after a win or a loss. Each step starts something that ends in a callback, and
 * the callback calls the matching Done method. Where the heroine or the camera is missing the Done
 * method is called at once, so the sequence goes on.
 */
#include "chapters/goldencircle/GoldenCircleGameManager.h"

#include "backend/legacy/DatabaseManager.h"
#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/core/Nira.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "location/ui/ISetup.h"
#include "location/ui/LocationGameUI.h"

namespace chapters {

namespace {
// A panel that is unset or does not implement ISetup is skipped, so a scene need not supply all
// four.
void SetupPanel(const engine::Ref<engine::Component>& panel) {
    if (auto* p = dynamic_cast<location::ISetup*>(panel.Get())) p->Setup();
}
void CleanupPanel(const engine::Ref<engine::Component>& panel) {
    if (auto* p = dynamic_cast<location::ISetup*>(panel.Get())) p->Cleanup();
}
}  // namespace

void GoldenCircleGameManager::SetTutorialLevel(int level) { SetTutorialLevelOf("GoldenCircleGameManager", level); }

// The key is its own fallback: a missing text for the suffix WIN shows
// NIRA_MESSAGE_GOLDEN_CIRCLE_WIN instead of nothing.
std::string GoldenCircleGameManager::Message(const std::string& suffix) const {
    const std::string key = MessageKeyPrefix() + suffix;
    return host::LocTranslations::GetTranslation(key, key);
}

void GoldenCircleGameManager::UISetup() {
    NiraLocationGameManager::UISetup();
    for (const auto* panel : {&uiIntro, &uiOutro, &uiWin, &uiLose}) SetupPanel(*panel);
}

void GoldenCircleGameManager::UICleanup() {
    NiraLocationGameManager::UICleanup();
    for (const auto* panel : {&uiIntro, &uiOutro, &uiWin, &uiLose}) CleanupPanel(*panel);
}

// The step to run next is passed as a member pointer and called exactly once on either path,
// directly or when the speech ends.
void GoldenCircleGameManager::Speak(const std::string& suffix, float seconds, FaceAnimation face,
                                    ActionAnimation action, void (GoldenCircleGameManager::*then)()) {
    Nira* heroine = nira();
    // The heroine speaks only where a camera sees her; without one her steps go on at once, so
    // the play never waits for a speech that does not come.
    if (!heroine || !engine::Camera::Main()) {
        if (heroine) host::DeveloperLog::LogWarning(TypeName() + ": no main camera; the heroine's speech is skipped.");
        (this->*then)();
        return;
    }
    // The speech can outlast this manager, so the callback holds a Ref and does nothing if the
    // manager is gone.
    engine::Ref<GoldenCircleGameManager> self(this);
    heroine->SpeakToPlayer(Message(suffix), seconds, face, action, [self, then] {
        if (GoldenCircleGameManager* manager = self.Get()) (manager->*then)();
    });
}

// The intro takes one of two ways after the walk. With a locate prompt it waits for the player to
// find her, and OnNiraLocated starts the speech; without one the speech starts on arrival.
void GoldenCircleGameManager::IntroDisplayNira() {
    Nira* heroine = nira();
    if (!heroine) {
        IntroDisplayNiraDone();
        return;
    }
    engine::Ref<GoldenCircleGameManager> self(this);
    heroine->MoveToCenter([self] {
        GoldenCircleGameManager* manager = self.Get();
        if (!manager) return;
        if (manager->locateObjectPrompt)
            manager->LocateNira();
        else
            manager->SpeakIntro();
    });
}

void GoldenCircleGameManager::OnNiraLocated() {
    NiraLocationGameManager::OnNiraLocated();
    SpeakIntro();
}

void GoldenCircleGameManager::SpeakIntro() {
    Speak("INTRO", IntroSpeechSeconds, IntroFace(), IntroAction(), &GoldenCircleGameManager::IntroDisplayNiraDone);
}

void GoldenCircleGameManager::OutroWinNira() {
    Speak("WIN", OutroSpeechSeconds, FaceAnimation::Happy, ActionAnimation::None,
          &GoldenCircleGameManager::OutroWinNiraDone);
}

void GoldenCircleGameManager::OutroLoseNira() {
    Speak("LOSE", OutroSpeechSeconds, FaceAnimation::Sad, ActionAnimation::None,
          &GoldenCircleGameManager::OutroLoseNiraDone);
}

}  // namespace chapters
