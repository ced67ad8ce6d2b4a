/*
 * Runs the training chapter on top of the shared location game manager: it wires the gameplay and
 * panels, scripts the heroine's walk, speech and bow shot, and reports threshold crossings. A
 * crossing raised by the gameplay becomes a request, and its answer is turned into a table of
 * granted items for OnSpendablesEarned. The first tutorial mode selects other speeches and keeps
 * crossings from being sent. Gameplay, heroine and app services may be absent, so they are looked
 * up when needed and checked before use.
 */
#include "chapters/training/TrainingGameManager.h"

#include <map>
#include <optional>

#include "backend/web/BackendServices.h"
#include "backend/web/IWebService.h"
#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/UserData.h"
#include "backend/payloads/PayloadThresholdLevelUpdate.h"
#include "backend/transactions/RequestThresholdLevelUpdate.h"
#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/core/Nira.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/training/TrainingGameplay.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/WaitForSecondsOrDoubleInput.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/prompts/IPromptUI.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "host/localization/LocalizationManager.h"
#include "host/localization/ScriptLocalization.h"
#include "host/log/DeveloperLog.h"
#include "location/ui/ISetup.h"

namespace chapters {

namespace {
core::IAppController* TrainingApp() { return backend::BackendServices::GetAppController(); }
core::IAppDataManager* TrainingAppData() {
    core::IAppController* app = TrainingApp();
    return app ? app->GetAppDataManager() : nullptr;
}

void SetupPanel(engine::Component* panel) {
    // The cast yields null for an unassigned panel as well as for one without ISetup, and both are
    // skipped.
    if (auto* setup = dynamic_cast<location::ISetup*>(panel)) setup->Setup();
}
void CleanupPanel(engine::Component* panel) {
    if (auto* setup = dynamic_cast<location::ISetup*>(panel)) setup->Cleanup();
}
}  // namespace

// Null when no gameplay is set or when it is of another type, so callers test the result.
TrainingGameplay* TrainingGameManager::Training() const { return dynamic_cast<TrainingGameplay*>(gameplay.Get()); }

std::string TrainingGameManager::PreferencesKey_LeveledUpTutorialUUID() const {
    return GeneratePreferencesKeyForType(TypeNameText);
}

// Turns tutorial mode off on each set-up, so a caller that wants it must call
// SetFirstTutorial(true) afterwards.
void TrainingGameManager::Setup() {
    NiraLocationGameManager::Setup();
    SetFirstTutorial(false);
}

// Without a training gameplay only the flag is stored here; the gameplay gets neither the mode nor
// the prompt.
void TrainingGameManager::SetFirstTutorial(bool isFirstTutorial) {
    _isFirstTutorialMode = isFirstTutorial;
    if (TrainingGameplay* play = Training()) {
        play->SetIsFirstTutorial(isFirstTutorial);
        play->LocateObjectPrompt = locateObjectPrompt;
    }
}

void TrainingGameManager::GameplaySetup() {
    // Subscribed before the base set-up runs, so a crossing raised during it is already heard.
    if (TrainingGameplay* play = Training())
        play->OnThresholdCrossed += engine::Bind(this, &TrainingGameManager::DoThresholdCrossed);
    NiraLocationGameManager::GameplaySetup();
}

void TrainingGameManager::UISetup() {
    NiraLocationGameManager::UISetup();
    for (const auto& panel : {uiIntro, uiOutro, uiWin, uiLose}) SetupPanel(panel.Get());
    // Answers that arrive through this shared event take the same path as the answers to this
    // manager's own requests.
    backend::UserData::OnThresholdLevelUpdateDone() +=
        engine::Bind(this, &TrainingGameManager::DoThresholdLevelUpdateSent);
}

void TrainingGameManager::UICleanup() {
    // The event is reached through UserData and not through this object, so the handler must be
    // taken off here or it would still be called after the UI is cleaned up.
    backend::UserData::OnThresholdLevelUpdateDone() -=
        engine::Bind(this, &TrainingGameManager::DoThresholdLevelUpdateSent);
    NiraLocationGameManager::UICleanup();
    for (const auto& panel : {uiIntro, uiOutro, uiWin, uiLose}) CleanupPanel(panel.Get());
}

void TrainingGameManager::Intro() {
    // The targets are put in place before the base intro begins.
    if (TrainingGameplay* play = Training()) play->SpawnTargets();
    NiraLocationGameManager::Intro();
}

void TrainingGameManager::SendCollectibleTransaction(bool, bool, location::ILocationGameplay*, TransactionSent onSent,
                                                     TransactionFailed) {
    // Training reports only its threshold crossings; the outro goes on as after an empty answer.
    if (onSent) onSent(nullptr);
}

// --- thresholds --------------------------------------------------------------------------------

void TrainingGameManager::DoThresholdCrossed(const backend::LevelThresholds::ThresholdDef& level) {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    // A crossing by a guest or during the first tutorial is dropped here, not kept for later.
    if (!database || !database->IsUserAuthenticated() || _isFirstTutorialMode) return;
    SendThresholdLevelUpdate(level.id);
}

void TrainingGameManager::SendThresholdLevelUpdate(const std::string& thresholdId) {
    auto parameters = std::make_shared<backend::RequestThresholdLevelUpdate::Parameters>();
    core::IAppDataManager* appData = TrainingAppData();
    // Without app data the token and the game id are sent as empty strings; the request is not
    // held back.
    parameters->authToken = appData ? appData->GetAuthToken() : std::string();
    parameters->thresholdLevelUpdate.game_id = appData ? appData->GetGameIdSelected() : std::string();
    parameters->thresholdLevelUpdate.threshold_id = thresholdId;
    auto request = std::make_shared<backend::RequestThresholdLevelUpdate>(parameters);
    request->onSuccess += engine::Bind(this, &TrainingGameManager::DoThresholdLevelUpdateSent);
    // Error, drop and timeout share one handler, so each ends in the same log entry and prompt.
    auto failed = engine::Bind(this, &TrainingGameManager::DoThresholdLevelUpdateError);
    request->onError += failed;
    request->onDrop += failed;
    request->onTimeout += failed;
    // Sent last, when all the handlers are attached, so that no outcome can be missed.
    request->Send();
}

void TrainingGameManager::DoThresholdLevelUpdateSent(std::shared_ptr<backend::PayloadThresholdLevelUpdate> payload) {
    if (!payload) return;
    std::map<std::string, int> granted;
    // Counts are summed per id, so an id listed twice, with 1 and 2, would arrive as 3. An answer
    // without grants still raises the event, with an empty table.
    if (payload->spendables_granted)
        for (const auto& [id, count] : *payload->spendables_granted) granted[id] += count;
    if (OnSpendablesEarned) OnSpendablesEarned(granted);
}

// Nothing is sent again from here: the failure is logged, and the player sees the prompt if the
// app can supply one.
void TrainingGameManager::DoThresholdLevelUpdateError(backend::IWebService* webService) {
    host::DeveloperLog::LogError("TrainingGameManager: the threshold update failed: " +
                                 (webService ? webService->Error() : std::string()));
    core::IAppController* app = TrainingApp();
    core::IPromptManagerUI* prompts = app ? app->GetUIPromptManager() : nullptr;
    if (core::IPromptUI* prompt = prompts ? prompts->GetPrompt("NoConnection") : nullptr) prompt->Prompt();
}

void TrainingGameManager::SetTutorialLevel(int level) {
    SetTutorialLevelOf(TypeNameText, level);
}

// --- the heroine's intro and outro -------------------------------------------------------------

std::string TrainingGameManager::Line(const std::string& key) const {
    return host::LocalizationManager::GetTranslation(key);
}

// Only starts the routine and returns; the base class's step runs at the routine's end.
void TrainingGameManager::IntroDisplayNira() { StartRoutine(IntroRoutine()); }

// Ends when the heroine reports her arrival or is gone. Without her or a firing marker it ends at
// once, so the intro carries on without the walk.
engine::Routine TrainingGameManager::WalkToFiringSpot() {
    Nira* heroine = nira();
    TrainingGameplay* play = Training();
    engine::Transform* spot = play ? play->MarkerNiraFiring() : nullptr;
    if (!heroine || !spot) co_return;
    // Shared: the heroine may call back after this routine has ended.
    auto arrived = std::make_shared<bool>(false);
    heroine->SetActive(true);
    heroine->SetFlagPosition(true, true);
    heroine->SetFlagRotation(true);
    heroine->MoveTo(spot->Position(), [arrived] { *arrived = true; });
    while (!*arrived && nira()) co_await engine::NextFrame{};
}

// The heroine is fetched anew after each wait, because she may be gone by then and a pointer kept
// across the wait would dangle.
engine::Routine TrainingGameManager::IntroRoutine() {
    TrainingGameplay* play = Training();
    if (play) play->PlayBackgroundMusic();
    co_await engine::WaitForSeconds{1.0f};

    // This wait has no time limit: the intro stays here until she has been located or the prompt
    // itself is gone.
    if (Nira* heroine = nira(); heroine && locateObjectPrompt) {
        locateObjectPrompt->SetOffset({0, 1, 0});
        locateObjectPrompt->ShowLocateTargetPrompt(heroine->GetTransform(), host::ScriptLocalization::NIRA_HEROS_NAME());
        while (locateObjectPrompt && !locateObjectPrompt->ObjectWasLocated()) co_await engine::NextFrame{};
        if (locateObjectPrompt) locateObjectPrompt->Hide();
    }

    if (_isFirstTutorialMode) {
        if (Nira* heroine = nira()) co_await heroine->SpeakToPlayerCR(Line("NIRA_MESSAGE_TRAINING_TUTORIAL_1"), 5);
        if (Nira* heroine = nira()) co_await heroine->SpeakToPlayerCR(Line("NIRA_MESSAGE_TRAINING_TUTORIAL_2"), 4);
        co_await WalkToFiringSpot();
        if (Nira* heroine = nira()) co_await heroine->SpeakToPlayerCR(Line("NIRA_MESSAGE_TRAINING_TUTORIAL_3"), 2);
    } else {
        if (Nira* heroine = nira()) co_await heroine->SpeakToPlayerCR(Line("NIRA_MESSAGE_TRAINING_INTRO_1"), 5);
        co_await WalkToFiringSpot();
        Nira* heroine = nira();
        // Fetched again because the walk may have lasted many frames.
        play = Training();
        if (heroine && play && heroine->Bow<BowFXController>()) {
            engine::SceneObject* arrow = play->NiraArrowProp.Get();
            heroine->ExecuteBowArrow<BowFXController>(play->GetSpawnTargetPosition(0),
                                                      arrow ? arrow->GetTransform() : nullptr);
            // Each wait is bounded: a bow that never draws (or never relaxes) does not hold the
            // intro for ever.
            const auto bowDrawing = [this] {
                // Without a bow the result is empty, which equals neither false nor true, so both
                // loops below end at once.
                BowFXController* bow = nira() ? nira()->Bow<BowFXController>() : nullptr;
                return bow ? std::optional<bool>(!bow->CanDrawBow()) : std::nullopt;
            };
            // The first loop waits for the draw to begin and the second for it to end. Without the
            // first, the second could finish before the bow has moved.
            double until = engine::Engine::Current().GameTime() + BowShotWait;
            while (bowDrawing() == false && engine::Engine::Current().GameTime() < until) co_await engine::NextFrame{};
            // The limit starts afresh, so the two waits together last about twice BowShotWait at
            // most.
            until = engine::Engine::Current().GameTime() + BowShotWait;
            while (bowDrawing() == true && engine::Engine::Current().GameTime() < until) co_await engine::NextFrame{};
        }
        co_await engine::WaitForSeconds{2.0f};
        if (Nira* speaker = nira()) co_await speaker->SpeakToPlayerCR(Line("NIRA_MESSAGE_TRAINING_INTRO_2"), 5);
        if (Nira* speaker = nira()) co_await speaker->SpeakToPlayerCR(Line("NIRA_MESSAGE_TRAINING_INTRO_3"), 5);
    }

    core::WaitForSecondsOrDoubleInput wait(1.0f, 0.15f, engine::KeyCode::Mouse0);
    co_await wait;
    // The base step was held back until now, so that it follows the speeches.
    NiraLocationGameManager::IntroDisplayNira();
}

// Both branches lead to OutroWinNiraDone; the tutorial only puts a speech in front of it.
void TrainingGameManager::OutroWinNira() {
    if (_isFirstTutorialMode)
        OutroWinNiraSpeakToPlayer();
    else
        OutroWinNiraDone();
}

void TrainingGameManager::OutroWinNiraSpeakToPlayer() {
    Nira* heroine = nira();
    const std::string line = Line("NIRA_MESSAGE_TRAINING_TUTORIAL_WIN");
    // The heroine cannot speak without a camera or a text; the outro then goes on at once.
    if (!heroine || !engine::Camera::Main() || line.empty()) {
        OutroWinNiraDone();
        return;
    }
    // The outro goes on from the speech's callback. It holds a checked reference, because the
    // manager may be gone when the speech ends.
    heroine->SpeakToPlayer(line, 5, FaceAnimation::Happy, ActionAnimation::None,
                           [self = engine::Ref<TrainingGameManager>(this)] {
                               if (self) self->OutroWinNiraDone();
                           });
}

}  // namespace chapters
