/*
 * Runs the GoldenCircle fight: demons come for the heroine, she strolls or turns to strike one,
 * and hits and kills change the health and score that decide the outcome. Her behaviour is a chain
 * of callbacks: a finished stroll leads to CheckNiraSpeech, which starts another stroll or a
 * speech, and after a speech CheckNearbyDemons picks a demon or goes back to CheckNiraSpeech. A
 * selected demon interrupts the stroll and the turn towards it ends in StrikeDemon. PauseNira cuts
 * this chain, so whoever continues must bind the demon handler again.
 */
#include "chapters/goldencircle/GoldenCircleGameplay.h"

#include "chapters/core/BehaviorSeenByLens.h"
#include "chapters/core/Nira.h"
#include "chapters/core/NiraFactory.h"
#include "chapters/core/NiraMovementDemon.h"
#include "chapters/core/NiraMovementRandom.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/data/LocationGameData.h"
#include "chapters/data/Monster.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/goldencircle/GoldenCircleDemonManager.h"
#include "chapters/goldencircle/GoldenCircleGameplayUI.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Random.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "location/core/IMonster.h"
#include "location/core/InteractableDetector.h"
#include "location/core/LocationServices.h"

namespace chapters {

namespace {
constexpr const char* kDemonDamageKind = "Demon";
constexpr const char* kKilled = "killed";
constexpr const char* kSpawned = "spawned";
// Health the heroine must have lost before the shield's tap prompt shows.
constexpr int kShieldPromptHealthLoss = 3;

// The id under which the accomplishments count a demon. One without monster data is counted under
// its scene object's name, and null gives an empty id.
std::string MonsterIdOf(location::IInteractable* interactable) {
    auto* monster = dynamic_cast<location::IMonster*>(interactable);
    if (monster && monster->GetMonster()) return monster->GetMonster()->Id;
    return interactable ? interactable->GetSceneObjectName() : std::string();
}

BehaviorSeenByLens* SeenByLensOf(location::IInteractable* interactable) {
    engine::SceneObject* object = interactable ? interactable->GetSceneObject() : nullptr;
    return object ? object->GetComponent<BehaviorSeenByLens>() : nullptr;
}
}  // namespace

// Averages the health points and the score's percentage of the winning score. With health 10 and 6
// of 15 points the share is 40 and the result 25; at 15 points it is 55. A winning score of zero
// or less counts as a share of 0, which avoids the division.
float GoldenCircleGameplay::Performance(int health, int score, int scoreWin) {
    const float share = scoreWin > 0 ? static_cast<float>(score) / static_cast<float>(scoreWin) * 100.0f : 0.0f;
    return (static_cast<float>(health) + share) / 2.0f;
}

// Gives null when no HUD is set or it is of another type, so callers have to check it.
GoldenCircleGameplayUI* GoldenCircleGameplay::ChapterHUD() const {
    return dynamic_cast<GoldenCircleGameplayUI*>(gameplayUI.Get());
}

std::string GoldenCircleGameplay::ChapterMessage(const std::string& suffix) const {
    // The key stands in for a missing text: a speech without words would never end.
    const std::string key = MessageKeyPrefix() + suffix;
    return host::LocTranslations::GetTranslation(key, key);
}

// --- set-up and clean-up ---------------------------------------------------------------------------

void GoldenCircleGameplay::Setup() {
    NiraLocationGameplay::Setup();
    // Sets what one hit of the "Demon" damage kind costs her.
    if (Nira* heroine = GetNira()) heroine->SetDamageTable(kDemonDamageKind, GoldenCircleConstants::HealthDeduct);
    // Added here and removed in Cleanup; a Setup without the Cleanup between would count each
    // spawn twice.
    if (demonManager) demonManager->OnInteractableSpawned += engine::Bind(this, &GoldenCircleGameplay::OnDemonSpawned);
}

// Starts a play with 10 health and a winning score of 15, the values the win and lose checks work
// against.
void GoldenCircleGameplay::DataSetup() {
    NiraLocationGameplay::DataSetup();
    if (!data) return;
    data->SetTotalHealth(GoldenCircleConstants::Health);
    data->SetHealth(GoldenCircleConstants::Health);
    data->SetTotalScore(GoldenCircleConstants::ScoreWin);
}

void GoldenCircleGameplay::UISetup() {
    NiraLocationGameplay::UISetup();
    GoldenCircleGameplayUI* hud = ChapterHUD();
    if (!hud) return;
    // The data asset is handed over before the HUD's Setup, so it is there while the HUD sets
    // itself up.
    hud->SetCollectibleDataAsset(CollectibleDataAsset());
    hud->Setup();
    if (data) data->OnUpdate += engine::Bind(hud, &GoldenCircleGameplayUI::DoDataUpdate);
}

void GoldenCircleGameplay::UICleanup() {
    NiraLocationGameplay::UICleanup();
    // Removing needs the same HUD and method as the binding in UISetup. GameOver removes it as
    // well, so after a finished play there is nothing left to remove.
    if (GoldenCircleGameplayUI* hud = ChapterHUD(); hud && data)
        data->OnUpdate -= engine::Bind(hud, &GoldenCircleGameplayUI::DoDataUpdate);
}

// The heroine and her movement components are made by SetupNira, so the handlers can be bound only
// after it. They are assigned, not added, which replaces whatever an earlier set-up left in them.
void GoldenCircleGameplay::InteractablesSetup() {
    NiraLocationGameplay::InteractablesSetup();
    SetupPlayer();
    SetupNira();
    Nira* heroine = GetNira();
    if (heroine) heroine->OnDamaged = engine::Bind(this, &GoldenCircleGameplay::DoTryDamageNira);
    if (demonManager) demonManager->OnInteractableKilled = engine::Bind(this, &GoldenCircleGameplay::DoKillEnemy);
    // What enters her detector goes to the demon movement component, which reports a chosen target
    // through OnTargetTransformSelected.
    if (heroine && niraMovementDemon)
        if (location::InteractableDetector* detector = heroine->InteractableDetector())
            detector->OnDetectorEnter =
                engine::Bind(niraMovementDemon.Get(), &NiraMovementDemon::DoEnterCollisionInteractableDetector);
}

// Makes the heroine, places her at her spawn offset facing the gameplay object, and adds the two
// components that choose her targets. The base step comes last, when she is registered and
// equipped. If none can be made the base step is left out, and the rest of this class copes with a
// null heroine.
void GoldenCircleGameplay::SetupNira() {
    Nira* heroine = niraFactory ? niraFactory->GetNewInstance(GetTransform()) : nullptr;
    if (!heroine) {
        host::DeveloperLog::LogError(TypeName() + ": no heroine could be made (no factory or template).");
        return;
    }
    SetNira(heroine);
    PrepareNiraForFight(*heroine);
    engine::Transform* t = heroine->GetTransform();
    engine::Vector3 local = t->LocalPosition();
    local.x = _niraSpawnOffsetX();
    local.z = _niraSpawnOffsetZ();
    t->SetLocalPosition(local);
    engine::Vector3 origin = GetTransform()->Position();
    // The point to look at is moved to her own height, so she turns without leaning.
    origin.y = t->Position().y;
    t->LookAt(origin);
    niraMovementRandom = heroine->GetSceneObject()->AddComponent<NiraMovementRandom>();
    niraMovementDemon = heroine->GetSceneObject()->AddComponent<NiraMovementDemon>();
    niraMovementRandom->Setup();
    niraMovementDemon->Setup();
    NiraLocationGameplay::SetupNira();
}

void GoldenCircleGameplay::PrepareNiraForFight(Nira& heroine) { heroine.SetupShield(); }

void GoldenCircleGameplay::StrikeDemon() { ExecuteNiraShield(); }

// Empties the four handlers that link her stroll, her turns and the demon selection. Her damage
// and detector handlers stay, as they are needed while she is only paused or speaking.
void GoldenCircleGameplay::ClearNiraHandlers() {
    if (Nira* heroine = GetNira()) {
        heroine->OnTargetPositionReached = {};
        heroine->OnTargetRotationReached = {};
    }
    if (niraMovementDemon) niraMovementDemon->OnTargetTransformSelected = {};
    if (niraMovementRandom) niraMovementRandom->OnTargetSelected = {};
}

// Undoes the bindings of Setup and InteractablesSetup and resets the kill count for the next play.
void GoldenCircleGameplay::Cleanup() {
    NiraLocationGameplay::Cleanup();
    Nira* heroine = GetNira();
    if (heroine) {
        heroine->Cleanup();
        heroine->OnDamaged = {};
        if (location::InteractableDetector* detector = heroine->InteractableDetector()) detector->OnDetectorEnter = {};
    }
    if (demonManager) {
        demonManager->OnInteractableKilled = {};
        demonManager->OnInteractableSpawned -= engine::Bind(this, &GoldenCircleGameplay::OnDemonSpawned);
    }
    ClearNiraHandlers();
    enemiesKilled = 0;
}

// --- the start -------------------------------------------------------------------------------------

void GoldenCircleGameplay::TutorialOver(Callback callback) {
    NiraLocationGameplay::TutorialOver(std::move(callback));
    // The game may not be active after the base step, and then nothing is started.
    if (!IsGameActive()) return;
    if (niraMovementDemon)
        niraMovementDemon->OnTargetTransformSelected =
            engine::Bind(this, &GoldenCircleGameplay::DoNiraMovementDemonTargetSelected);
    StartNiraMovementRandom();
    SetupDemonRosters(demonManager.Get());
    if (demonManager) demonManager->SpawnInteractables(false);
    PlayBackgroundMusic();
}

// Brings one demon of the given kind for a tutorial and holds back the others until it is killed,
// when OnTutorialDemonKilled starts the regular spawning. The base step runs even without a demon
// manager.
void GoldenCircleGameplay::SpawnTutorialMonster(const std::string& monsterId) {
    if (GoldenCircleDemonManager* demons = demonManager.Get()) {
        // A level-up tutorial names its monster by content key ("Tumbra/Monsters/<id>"); the
        // demon factory knows it by its id.
        const size_t slash = monsterId.rfind('/');
        // "Tumbra/Monsters/abc" has its last slash at 15, so the id is the text from 16 on, "abc".
        // A name without a slash is used whole.
        demons->SetFactoryFilter({slash == std::string::npos ? monsterId : monsterId.substr(slash + 1)});
        demons->PoolObjects(1);
        demons->SetIsTutorialMode(true);
        // The tutorial spawn flag is set around this one Spawn only, while the tutorial mode lasts
        // until the kill.
        demons->SetIsTutorialSpawn(true);
        demons->Spawn();
        demons->SetIsTutorialSpawn(false);
        demons->StopSpawnInteractables(true);
        // Added beside DoKillEnemy, not in its place, so a tutorial kill by the player still
        // scores.
        demons->OnInteractableKilled += engine::Bind(this, &GoldenCircleGameplay::OnTutorialDemonKilled);
    }
    NiraLocationGameplay::SpawnTutorialMonster(monsterId);
}

void GoldenCircleGameplay::OnTutorialDemonKilled(location::IInteractable*, location::IInteractable*) {
    GoldenCircleDemonManager* demons = demonManager.Get();
    if (!demons) return;
    demons->SetIsTutorialMode(false);
    // The handler removes itself, so later kills do not end the tutorial again.
    demons->OnInteractableKilled -= engine::Bind(this, &GoldenCircleGameplay::OnTutorialDemonKilled);
    DoTutorialMonsterKilled();
    demons->SpawnInteractables(true);
}

// --- the stroll and the speeches -------------------------------------------------------------------

void GoldenCircleGameplay::StartNiraMovementRandom() {
    Nira* heroine = GetNira();
    if (!heroine || !niraMovementRandom) return;
    heroine->ClearTarget();
    niraMovementRandom->OnTargetSelected = engine::Bind(this, &GoldenCircleGameplay::DoNiraMovementRandomNextTargetSelected);
    heroine->OnTargetPositionReached = engine::Bind(this, &GoldenCircleGameplay::DoNiraMovementRandomTargetReached);
    niraMovementRandom->StartFindNextTarget(heroine->GetTransform());
}

// The position is local and the rotation is in world space, so each goes to the setter for its own
// space.
void GoldenCircleGameplay::DoNiraMovementRandomNextTargetSelected(engine::Vector3 localPosition,
                                                                   engine::Quaternion worldRotation) {
    Nira* heroine = GetNira();
    if (!heroine) return;
    heroine->SetFlagRotation(true);
    heroine->SetTargetWorldRotation(worldRotation);
    heroine->SetFlagPosition(true, false);
    heroine->SetTargetLocalPosition(localPosition);
}

void GoldenCircleGameplay::DoNiraMovementRandomTargetReached() { CheckNiraSpeech(); }

// Decides at the end of a stroll leg whether she speaks. Within SpeechInterval of the last speech
// she walks on; otherwise the performance picks the congratulating or the encouraging lines.
void GoldenCircleGameplay::CheckNiraSpeech() {
    const float now = location::GameTimeNow();
    if (now - lastSpeechTime <= SpeechInterval()) {
        StartNiraMovementRandom();
        return;
    }
    // The time is stored before the speech starts. Without a camera the speech ends at once and
    // can lead straight back here, and the fresh time then sends her on a stroll instead of into
    // another speech.
    lastSpeechTime = now;
    const int health = data ? data->GetHealth() : 0;
    const int score = data ? data->GetScore() : 0;
    if (Performance(health, score, GoldenCircleConstants::ScoreWin) > MIN_PERFORMANCE_PERCENTAGE_CONGRATULATE_SPEECH)
        NiraCongratulateSpeech();
    else
        NiraEncourageSpeech();
}

// Says one line and then returns her to the fight. Callers pause her first, which is why the demon
// handler has to be bound again before CheckNearbyDemons looks for a target.
void GoldenCircleGameplay::Speak(const std::string& suffix, FaceAnimation face) {
    Nira* heroine = GetNira();
    if (!heroine) return;
    // The speech may end after this object is gone, so the callback checks the Ref before it
    // touches anything.
    engine::Ref<GoldenCircleGameplay> self(this);
    auto afterSpeech = [self] {
        GoldenCircleGameplay* play = self.Get();
        if (!play) return;
        if (play->niraMovementDemon)
            play->niraMovementDemon->OnTargetTransformSelected =
                engine::Bind(play, &GoldenCircleGameplay::DoNiraMovementDemonTargetSelected);
        play->CheckNearbyDemons();
    };
    // Without a camera no speech comes to an end: she goes straight back to the fight.
    if (!engine::Camera::Main()) {
        afterSpeech();
        return;
    }
    heroine->SpeakToPlayer(ChapterMessage(suffix), SpeechSeconds, face, ActionAnimation::None, afterSpeech);
}

void GoldenCircleGameplay::NiraCongratulateSpeech() {
    // She is stopped before she speaks, so that no stroll leg or demon turn ends during the speech
    // and starts a further step.
    PauseNira();
    // Value below 0.5 takes the first line, otherwise the second, so the two lines alternate by
    // chance.
    if (engine::Engine::Current().GetRandom().Value() < 0.5f)
        Speak("INGAME_SUCCEEDING_1", FaceAnimation::Happy);
    else
        Speak("INGAME_SUCCEEDING_2", FaceAnimation::Determined);
}

void GoldenCircleGameplay::NiraEncourageSpeech() {
    PauseNira();
    if (engine::Engine::Current().GetRandom().Value() < 0.5f)
        Speak("INGAME_FAILING_1", FaceAnimation::Confused);
    else
        Speak("INGAME_FAILING_2", FaceAnimation::Disgust);
}

// The handlers go first, so that clearing her movement and target cannot set off the next step.
void GoldenCircleGameplay::PauseNira() {
    ClearNiraHandlers();
    if (Nira* heroine = GetNira()) {
        heroine->SetFlagPosition(false, false);
        heroine->SetFlagRotation(false);
        heroine->ClearTarget();
    }
}

// --- the heroine and the demons --------------------------------------------------------------------

void GoldenCircleGameplay::CheckNearbyDemons() {
    if (!IsGameActive()) return;
    Nira* heroine = GetNira();
    if (!heroine || !niraMovementDemon) return;
    if (!niraMovementDemon->IsDemonNearby()) {
        NiraMovementDemonDone();
        return;
    }
    // Bound before the search, so the strike follows even if a target is chosen within the call.
    heroine->OnTargetRotationReached = engine::Bind(this, &GoldenCircleGameplay::DoNiraMovementDemonTargetRotationReached);
    niraMovementDemon->FindNextTarget();
}

void GoldenCircleGameplay::NiraMovementDemonDone() {
    if (Nira* heroine = GetNira()) heroine->OnTargetRotationReached = {};
    CheckNiraSpeech();
}

// Drops the stroll in favour of a demon. Both stroll handlers are removed first, or a late arrival
// would start the next leg while she is turning.
void GoldenCircleGameplay::DoNiraMovementDemonTargetSelected(engine::Transform* target) {
    Nira* heroine = GetNira();
    if (!heroine) return;
    if (niraMovementRandom) niraMovementRandom->OnTargetSelected = {};
    heroine->OnTargetPositionReached = {};
    StartNiraMovementDemon();
    // She stays where she is and only turns; the end of that turn triggers the strike.
    heroine->SetFlagPosition(false, false);
    heroine->SetFlagRotation(true);
    heroine->SetTargetRotation(target);
}

void GoldenCircleGameplay::StartNiraMovementDemon() {
    Nira* heroine = GetNira();
    if (!heroine) return;
    // The old target is cleared here, before the caller sets the demon as the new one; the other
    // way round the new target would be lost.
    heroine->ClearTarget();
    heroine->OnTargetRotationReached = engine::Bind(this, &GoldenCircleGameplay::DoNiraMovementDemonTargetRotationReached);
}

void GoldenCircleGameplay::DoNiraMovementDemonTargetRotationReached() { StrikeDemon(); }

// Counts the spawn for its monster id and lets the demon know of the player's lens. DoKillEnemy
// undoes the lens part when the demon dies.
void GoldenCircleGameplay::OnDemonSpawned(location::IInteractable* demon) {
    if (!demon) return;
    if (data) data->IncrementAccomplishmentValue(MonsterIdOf(demon), kSpawned, 1);
    if (BehaviorSeenByLens* seen = SeenByLensOf(demon); seen && tool_Lens && tool_Lens->FXController)
        seen->RegisterLens(tool_Lens->FXController.Get());
}

// --- damage, kills, win and lose -------------------------------------------------------------------

void GoldenCircleGameplay::DoDamageNira(location::IInteractable*) {
    // Once the health is used up further hits are ignored, so the loss is not evaluated again.
    if (!data || data->GetHealth() <= 0) return;
    const std::string shieldId = NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        NiraConstants::SpendableAbilities::Defensive::Shield);
    const auto used = SpendablesUsed().find(shieldId);
    const bool shieldUsed = used != SpendablesUsed().end() && used->second > 0;
    // Tested before this hit is deducted. With 10 health the limit is 7, so hits one to three pass
    // and the fourth, which finds 7, is the first to show the prompt. Once the shield has been
    // used the prompt stays away.
    if (!shieldUsed && data->GetHealth() <= data->GetTotalHealth() - kShieldPromptHealthLoss)
        if (GoldenCircleGameplayUI* hud = ChapterHUD()) hud->ShowTapPromptOnSpendable(shieldId, false);
    CheckNearbyDemons();
    data->AddHealth(-GoldenCircleConstants::HealthDeduct);
    // Evaluated last, because the check has to see the reduced health.
    EvaluateWinLose();
}

// Only the player's kills count for the score and the accomplishments, so the heroine's own
// strikes do not bring the win closer. Every killed demon is still taken off the lens and out of
// her target choice.
void GoldenCircleGameplay::DoKillEnemy(location::IInteractable* killed, location::IInteractable* killer) {
    if (GoldenCircleDemonManager::IsPlayerKill(killer) && data) {
        data->IncrementAccomplishmentValue(MonsterIdOf(killed), kKilled, 1);
        data->AddScore(GoldenCircleConstants::ScoreAdd);
        ++enemiesKilled;
    }
    if (BehaviorSeenByLens* seen = SeenByLensOf(killed); seen && tool_Lens && tool_Lens->FXController)
        seen->UnregisterLens(tool_Lens->FXController.Get());
    // Removed so that she does not turn towards a demon that is already dead.
    if (niraMovementDemon) niraMovementDemon->RemoveDemon(dynamic_cast<location::Interactable*>(killed));
    EvaluateWinLose();
}

bool GoldenCircleGameplay::CheckWin() { return data && data->GetScore() >= GoldenCircleConstants::ScoreWin; }

// Health is counted in whole points, so below 1 means none left. Without data there is neither a
// win nor a loss.
bool GoldenCircleGameplay::CheckLose() { return data && data->GetHealth() < 1; }

// --- game over, pause ------------------------------------------------------------------------------

void GoldenCircleGameplay::ForEachSpawnedDemon(void (location::IInteractable::*step)()) {
    if (!demonManager) return;
    for (engine::SceneObject* object : demonManager->SpawnedInteractables())
        if (auto* demon = object ? object->GetComponent<location::IInteractable>() : nullptr) (demon->*step)();
}

// Stops the fight but leaves the objects in place for Cleanup. Spawning and all handlers that
// could change health, score or the heroine's target are cut, so nothing alters the result
// afterwards.
void GoldenCircleGameplay::GameOver(Callback callback) {
    NiraLocationGameplay::GameOver(std::move(callback));
    if (demonManager) {
        demonManager->StopSpawnInteractables(false);
        demonManager->OnInteractableKilled = {};
    }
    if (GoldenCircleGameplayUI* hud = ChapterHUD(); hud && data)
        data->OnUpdate -= engine::Bind(hud, &GoldenCircleGameplayUI::DoDataUpdate);
    ClearNiraHandlers();
    if (Nira* heroine = GetNira()) {
        heroine->OnDamaged = {};
        if (location::InteractableDetector* detector = heroine->InteractableDetector()) detector->OnDetectorEnter = {};
        heroine->SetActive(false);
        heroine->SetFlagPosition(false, false);
        heroine->SetFlagRotation(false);
        heroine->ClearTarget();
    }
    // Both target finders are shut down as well, so neither selects a target for her after the
    // end.
    if (niraMovementRandom) niraMovementRandom->Cleanup();
    if (niraMovementDemon) niraMovementDemon->Cleanup();
}

void GoldenCircleGameplay::PauseGame() {
    // Pausing needs an active game and resuming an inactive one, so a repeated call of either does
    // nothing.
    if (!IsGameActive()) return;
    NiraLocationGameplay::PauseGame();
    // Her handlers are removed here, so ResumeGame has to bind the demon handler again.
    PauseNira();
    ForEachSpawnedDemon(&location::IInteractable::Pause);
    if (demonManager) demonManager->StopSpawnInteractables(true);
}

void GoldenCircleGameplay::ResumeGame() {
    if (IsGameActive()) return;
    // The base step comes first, because CheckNearbyDemons returns without doing anything while
    // the game is not active.
    NiraLocationGameplay::ResumeGame();
    if (niraMovementDemon)
        niraMovementDemon->OnTargetTransformSelected =
            engine::Bind(this, &GoldenCircleGameplay::DoNiraMovementDemonTargetSelected);
    // Starts her chain again after the pause: she turns to a nearby demon or goes on through
    // CheckNiraSpeech to a stroll or a speech.
    CheckNearbyDemons();
    ForEachSpawnedDemon(&location::IInteractable::Resume);
    // A play paused before its demons came (an offer at the start) leaves their start to the end
    // of the tutorials.
    if (demonManager && demonManager->IsSpawningStarted()) demonManager->SpawnInteractables(true);
}

}  // namespace chapters
