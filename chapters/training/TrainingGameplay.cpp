/*
 * Runs target practice around the heroine: hits on targets feed a window of hit times, and a full
 * window that is short enough crosses the current level and raises the targets' difficulty. Setup
 * builds the threshold sets, GameStart begins either the tutorial or the free-training timer, and
 * both lead to ShieldRoutine, which sends targets at the heroine while _trainingStage is shield.
 * OnTargetSmashIntoNira decides how such a wave ends. The two focused-ability ids, the current
 * level and targetHitTimes must stay in step, so level changes go through SetupThreshold.
 */
#include "chapters/training/TrainingGameplay.h"

#include <algorithm>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/Nira.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/data/TrainingConstants.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/training/MovingTarget.h"
#include "chapters/training/TrainingGameplayUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/services/Random.h"
#include "host/localization/LocalizationManager.h"
#include "host/localization/ScriptLocalization.h"
#include "core/IGameDataManager.h"

namespace chapters {

namespace {
float HitClock() { return static_cast<float>(engine::Engine::Current().GameTime()); }
const engine::Vector3 OneUp{0, 1, 0};
}  // namespace

// Null when the HUD is missing or of another type, so callers test the result before using it.
TrainingGameplayUI* TrainingGameplay::TrainingUI() const { return dynamic_cast<TrainingGameplayUI*>(gameplayUI.Get()); }

// The external id is the ability the player focused, the internal one the ability whose set is
// being tracked. They part only when a breaking shield block moves tracking to the shield; a
// crossing or a new focus brings them together again.
void TrainingGameplay::SetLastFocusedAbility(const std::string& id) {
    _lastFocusedAbility_internal = id;
    _lastFocusedAbility_external = id;
}

// The tutorial starts in the weapon stage because OnTargetHit scores and counts towards the shield
// tutorial only there. Free training stays inactive until GameStart starts the shield timer.
void TrainingGameplay::SetIsFirstTutorial(bool isTutorial) {
    _isTutorial = isTutorial;
    _trainingStage = isTutorial ? TrainingState::weapon : TrainingState::inactive;
}

// --- set-up ------------------------------------------------------------------------------------

void TrainingGameplay::Setup() {
    NiraLocationGameplay::Setup();
    activeTargets.clear();
    thresholds.Clear();
    const auto* chapter = dynamic_cast<const TumbraDataCollectible*>(CollectibleDataAsset().get());
    if (!chapter || chapter->LevelThresholds.Empty()) {
        engine::Debug::LogError("TrainingGameplay: the chapter has no threshold sets; no crossing is tracked.");
        return;
    }
    // The chapter keys its sets by set id, while this map is keyed by spendable id so that
    // DoFocusSpendable can look a set up directly. Two chapter sets for one spendable therefore
    // collide here.
    for (const auto& [setId, set] : chapter->LevelThresholds) {
        if (set.thresholds.empty())
            engine::Debug::LogError("TrainingGameplay: threshold set \"" + setId + "\" has no levels.");
        for (const ThresholdDef& level : set.thresholds)
            if (level.targetCount < 1)
                engine::Debug::LogError("TrainingGameplay: threshold \"" + level.id +
                                        "\" needs fewer than one target; it is never crossed.");
        if (!thresholds.Insert(set.spendableId, set))
            engine::Debug::LogWarning("TrainingGameplay: a second threshold set for spendable \"" + set.spendableId +
                                      "\" (\"" + setId + "\") is ignored; the first is kept.");
    }
    // The map cannot be empty at this point: it was cleared above and the chapter has at least one
    // set, whose first insertion meets no duplicate. SetupThreshold needs the internal id, so the
    // ability is set before it.
    SetLastFocusedAbility(thresholds.begin()->first);
    SetupThreshold(0);
}

void TrainingGameplay::InteractablesSetup() {
    NiraLocationGameplay::InteractablesSetup();
    SetupPlayer();
    SetupNira();
}

// The bow hangs from the left wrist, or from the heroine's own transform when no wrist is set.
// Without a heroine the method stops before the base set-up, so that step is skipped too.
void TrainingGameplay::SetupNira() {
    Nira* heroine = ParentedNira.Get();
    if (!heroine) {
        engine::Debug::LogError("TrainingGameplay: no heroine in the training ground.");
        return;
    }
    heroine->WhenCreated();
    SetNira(heroine);
    // The type is written with its namespace because the member of the same name hides it inside
    // this class.
    if (chapters::NiraBowFactory* bows = NiraBowFactory.Get()) {
        engine::Transform* wrist = heroine->LeftWrist ? heroine->LeftWrist.Get() : heroine->GetTransform();
        heroine->SetupBowArrow<BowFXController>(bows->GetNewInstance(wrist));
    }
    if (engine::Transform* start = markerNiraStarting.Get())
        heroine->GetTransform()->SetPositionAndRotation(start->Position(), start->Rotation());
    if (engine::SceneObject* arrow = NiraArrowProp.Get()) arrow->SetActive(false);
    NiraLocationGameplay::SetupNira();
}

// The HUD gets its collectible data before its own Setup runs. The handler added last is what
// carries score changes to the HUD, and UICleanup removes it with an equal binding.
void TrainingGameplay::UISetup() {
    NiraLocationGameplay::UISetup();
    TrainingGameplayUI* ui = TrainingUI();
    if (!ui) return;
    ui->SetCollectibleDataAsset(CollectibleDataAsset());
    ui->Setup();
    if (data) data->OnUpdate += engine::Bind(this, &TrainingGameplay::DataUpdated);
}

void TrainingGameplay::UICleanup() {
    NiraLocationGameplay::UICleanup();
    if (data) data->OnUpdate -= engine::Bind(this, &TrainingGameplay::DataUpdated);
}

void TrainingGameplay::DataUpdated(location::ILocationGameData* changed) {
    if (TrainingGameplayUI* ui = TrainingUI()) ui->DoDataUpdate(changed);
}

// --- win, lose, start --------------------------------------------------------------------------

void TrainingGameplay::Win() {
    // CheckWin returns false, so a win does not come from the regular check; the tutorial's
    // breaking block calls this directly. Outside the tutorial the error is logged and the base
    // still runs.
    if (!_isTutorial) engine::Debug::LogError("Training cannot be won.");
    NiraLocationGameplay::Win();
}

void TrainingGameplay::Lose() {
    engine::Debug::LogError("Training cannot be lost.");
    NiraLocationGameplay::Lose();
}

void TrainingGameplay::GameStart(Callback callback) {
    NiraLocationGameplay::GameStart(std::move(callback));
    // The tutorial starts no timer: its shield part is opened by the number of weapon hits. In
    // free training the timer alone leads to the first wave.
    if (_isTutorial) {
        if (TrainingGameplayUI* ui = TrainingUI()) ui->ToggleProgressIndicator(true);
        if (data) {
            data->SetTotalScore(TrainingConstants::TutorialWeaponHits);
            data->SetScore(0);
        }
        return;
    }
    StartTimerForShieldTraining();
    if (TrainingGameplayUI* ui = TrainingUI()) ui->ToggleProgressIndicator(false);
}

// --- targets -----------------------------------------------------------------------------------

void TrainingGameplay::SpawnTargets() {
    for (int i = 0; i < static_cast<int>(TargetStartPositions.size()); ++i) SpawnTarget(i, currentLevelThresholdIdx);
}

void TrainingGameplay::SpawnTarget(int startIndex, int difficulty) {
    TrainingTargetFactory* factory = TargetsFactory.Get();
    engine::Transform* start =
        startIndex >= 0 && startIndex < static_cast<int>(TargetStartPositions.size())
            ? TargetStartPositions[static_cast<size_t>(startIndex)].Get()
            : nullptr;
    if (!factory || !start) {
        engine::Debug::LogError("TrainingGameplay: no target factory or start position " + std::to_string(startIndex));
        return;
    }
    BreakableFXController* prop = factory->GetNewInstance(start, difficulty);
    if (!prop) return;
    auto* target = prop->GetSceneObject()->GetComponent<MovingTarget>();
    if (!target) {
        engine::Debug::LogError("TrainingGameplay: a target without its moving part is left out.");
        return;
    }
    // The handlers hold a Ref and the start index rather than the raw pointer, so an event
    // resolves the target when it fires, and the index tells which position to refill.
    activeTargets.emplace_back(target);
    engine::Ref<MovingTarget> ref(target);
    prop->OnExplode += engine::Bind(this, [this, ref, startIndex] { DoTargetExploded(ref.Get(), startIndex); });
    prop->OnShocked += engine::Bind(this, [this, ref, startIndex] { DoTargetShocked(ref.Get(), startIndex); });
}

engine::Vector3 TrainingGameplay::GetSpawnTargetPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(TargetStartPositions.size())) return {};
    engine::Transform* start = TargetStartPositions[static_cast<size_t>(index)].Get();
    return start ? start->Position() : engine::Vector3{};
}

// Empty refs are swept out along with the given target, so a call with null does nothing but that
// sweep.
void TrainingGameplay::RemoveActiveTarget(MovingTarget* target) {
    std::erase_if(activeTargets, [target](const engine::Ref<MovingTarget>& t) { return !t || t.Get() == target; });
}

void TrainingGameplay::DoTargetExploded(MovingTarget* target, int startIndex) {
    OnTargetDestroyed(target, startIndex);
    RemoveActiveTarget(target);
}

// The hit is counted first because it may cross a level and change currentLevelThresholdIdx. If it
// moves from level 0 to level 1, the replacement is spawned at difficulty 1.
void TrainingGameplay::OnTargetDestroyed(MovingTarget* target, int startIndex) {
    OnTargetHit(target);
    StartRoutine(RespawnLater(startIndex, currentLevelThresholdIdx));
}

// The difficulty is fixed when the target breaks; a level change during the delay does not alter
// it.
engine::Routine TrainingGameplay::RespawnLater(int startIndex, int difficulty) {
    co_await engine::WaitForSeconds{RespawnDelay};
    SpawnTarget(startIndex, difficulty);
}

// A shocked target counts as a hit but stays in activeTargets. While stunned it is passed over
// when a wave picks its next attacker.
void TrainingGameplay::DoTargetShocked(MovingTarget* target, int) {
    if (target) target->Stun(StunDuration);
    OnTargetHit(target);
}

void TrainingGameplay::OnTargetHit(MovingTarget* target) {
    if (!targetHitTimes) targetHitTimes.emplace();
    if (_isTutorial) {
        if (_trainingStage == TrainingState::weapon && data) data->AddScore(1);
        targetHitTimes->push_back(HitClock());
        // StartShieldTutorial leaves the weapon stage and clears the times, so later hits cannot
        // start it a second time.
        if (static_cast<int>(targetHitTimes->size()) >= TrainingConstants::TutorialWeaponHits &&
            _trainingStage == TrainingState::weapon)
            StartShieldTutorial();
        return;
    }
    const bool tracked = currentThresholdLevel && currentThresholdLevel->targetCount >= 1;
    if (tracked) {
        // Dropping the oldest times before adding the new one keeps the window at no more than
        // targetCount entries. With a count of 3, times 1, 2, 3 and a hit at 4 leave 2, 3, 4.
        const auto capacity = static_cast<size_t>(currentThresholdLevel->targetCount);
        while (targetHitTimes->size() >= capacity) targetHitTimes->pop_front();
        targetHitTimes->push_back(HitClock());
    }
    // Hitting a target that is already flying at the heroine adds its time to the window, but
    // neither marks it nor evaluates a crossing; a later hit can still benefit from that time.
    if (target && target->IsSmashingIntoTarget()) return;
    _lastHitTarget = target;
    // Without a current level a hit only names the target that a later crossing marks.
    if (tracked) EvaluateDifficultyThreshold();
}

void TrainingGameplay::EvaluateDifficultyThreshold() {
    if (!targetHitTimes || !currentThresholdLevel) return;
    // A copy is passed on, so the level a handler receives stays valid even if the handler sets up
    // another threshold.
    const ThresholdDef level = *currentThresholdLevel;
    if (level.targetCount < 1 || static_cast<int>(targetHitTimes->size()) != level.targetCount) return;
    // The span from oldest to newest hit must be strictly shorter than the level's time. With a
    // count of 3 and a time of 5, hits at 10, 12 and 14.5 span 4.5 and cross, while hits at 10, 12
    // and 15 span exactly 5 and do not.
    if (!(targetHitTimes->back() - targetHitTimes->front() < level.time)) return;
    if (OnThresholdCrossed) OnThresholdCrossed(level);
    if (MovingTarget* marked = _lastHitTarget.Get()) {
        session::IGameDataManager* games = GameDataManager();
        std::shared_ptr<engine::Sprite> sprite = games ? games->GetSpendableSprite(_lastFocusedAbility_external) : nullptr;
        marked->ShowTokenIcon(sprite ? sprite->GetTexture() : nullptr);
    }
    // Equal ids mean the focused ability was being tracked, so it climbs one level. Otherwise the
    // shield's set was being tracked after a breaking block, and tracking returns to the focused
    // ability's first level.
    if (_lastFocusedAbility_external == _lastFocusedAbility_internal) {
        SetDifficulty(currentLevelThresholdIdx + 1);
    } else {
        ResetLastFocusedAbility();
        SetDifficulty(0);
    }
}

void TrainingGameplay::SetDifficulty(int index) {
    if (!currentThresholdLevel || !currentAbilityThresholds || currentAbilityThresholds->thresholds.empty()) return;
    // Past the last level the index wraps round: with three levels, crossing level 2 asks for 3,
    // which becomes 0. SetupThreshold then sees a lower index and clears the hit times.
    index %= static_cast<int>(currentAbilityThresholds->thresholds.size());
    for (const auto& target : activeTargets)
        if (target) target->SetDifficulty(index);
    SetupThreshold(index);
}

// Climbing keeps the hit times, so they count towards the next level: after crossing a level of 3
// hits, a next level of 5 needs two more if all five are quick enough. Setting up the same or a
// lower index starts from an empty window. An index outside the set, or an ability without a set,
// leaves no current level.
void TrainingGameplay::SetupThreshold(int levelIndex) {
    if (_lastFocusedAbility_internal.empty()) return;
    if (!targetHitTimes)
        targetHitTimes.emplace();
    else if (currentLevelThresholdIdx >= levelIndex)
        targetHitTimes->clear();
    currentLevelThresholdIdx = levelIndex;
    currentAbilityThresholds.reset();
    for (const auto& [id, set] : thresholds)
        if (set.spendableId == _lastFocusedAbility_internal) {
            currentAbilityThresholds = set;
            break;
        }
    if (!currentAbilityThresholds || levelIndex < 0 ||
        levelIndex >= static_cast<int>(currentAbilityThresholds->thresholds.size())) {
        currentThresholdLevel.reset();
        return;
    }
    currentThresholdLevel = currentAbilityThresholds->thresholds[static_cast<size_t>(levelIndex)];
    // The oldest times are kept, up to the new level's count.
    const auto capacity = static_cast<size_t>(std::max(0, currentThresholdLevel->targetCount));
    if (targetHitTimes->size() > capacity) targetHitTimes->resize(capacity);
}

void TrainingGameplay::DoFocusSpendable(const std::string& spendableId) {
    // The tutorial ignores focus changes for tracking, and focusing the tracked ability again
    // keeps its progress. The base call at the end runs in either case.
    if (!_isTutorial && spendableId != _lastFocusedAbility_internal) {
        SetLastFocusedAbility(spendableId);
        for (const auto& target : activeTargets)
            if (target) target->SetDifficulty(0);
        if (const backend::LevelThresholds* set = thresholds.Find(spendableId)) {
            // The new set must be in place before SetDifficulty, which wraps the index by this
            // set's size and does nothing when the set is empty.
            currentAbilityThresholds = *set;
            // Without a current level (the last tracked ability had no set) the difficulty step
            // would do nothing, so the focused ability's first level is set up directly.
            if (currentThresholdLevel)
                SetDifficulty(0);
            else
                SetupThreshold(0);
        }
    }
    NiraLocationGameplay::DoFocusSpendable(spendableId);
}

// --- shield waves ------------------------------------------------------------------------------

void TrainingGameplay::StartTimerForShieldTraining() {
    // One timer runs at a time. Setting the weapon stage also ends a running wave, because
    // ShieldRoutine loops only while the stage is shield.
    if (_crShieldTrainingTimer) return;
    _trainingStage = TrainingState::weapon;
    _crShieldTrainingTimer = StartRoutine(ShieldTrainingTimer());
}

engine::Routine TrainingGameplay::ShieldTrainingTimer() {
    co_await engine::WaitForSeconds{TrainingConstants::TimeBeforeShieldTraining};
    ShieldTrainingTimerElapsed();
}

void TrainingGameplay::StopTimerForShieldTraining() {
    if (_crShieldTrainingTimer) StopRoutine(_crShieldTrainingTimer);
    _crShieldTrainingTimer = {};
}

void TrainingGameplay::ShieldTrainingTimerElapsed() {
    // The handle is cleared as the timer ends; otherwise StartTimerForShieldTraining would take it
    // for a running timer and no further wave would be scheduled.
    _crShieldTrainingTimer = {};
    _rocksToSmash = TrainingConstants::MaxShieldBlockChancesPerWave;
    StartShieldTraining();
}

void TrainingGameplay::StartShieldTraining() {
    _trainingStage = TrainingState::shield;
    if (targetHitTimes) targetHitTimes->clear();
    StartRoutine(ShieldRoutine(false));
}

void TrainingGameplay::StartShieldTutorial() {
    _trainingStage = TrainingState::shield;
    if (targetHitTimes) targetHitTimes->clear();
    StartRoutine(ShieldRoutine(true));
}

void TrainingGameplay::Say(const std::string& key, FaceAnimation face) {
    if (Nira* heroine = GetNira())
        heroine->SpeakToPlayer(host::LocalizationManager::GetTranslation(key), LineSeconds, face, ActionAnimation::None,
                               nullptr);
}

// Each step fetches the heroine, prompt and shield afresh, since they may be gone after a wait.
// The player first locates the heroine, then hears the lines and is prompted to raise the shield;
// after ShieldPromptWait the routine goes on even if it is still down.
engine::Routine TrainingGameplay::ShieldRoutine(bool tutorial) {
    chapters::LocateObjectPrompt* prompt = LocateObjectPrompt.Get();
    if (Nira* heroine = GetNira(); prompt && heroine) {
        prompt->ShowLocateTargetPrompt(heroine->GetTransform(), host::ScriptLocalization::NIRA_HEROS_NAME(), OneUp);
        while (LocateObjectPrompt && !LocateObjectPrompt->ObjectWasLocated()) co_await engine::NextFrame{};
        if (LocateObjectPrompt) LocateObjectPrompt->Hide();
    }
    if (tutorial && data) {
        data->SetScore(0);
        data->SetTotalScore(TrainingConstants::TutorialShieldHits);
    }
    if (Nira* heroine = GetNira())
        co_await heroine->SpeakToPlayerCR(host::LocalizationManager::GetTranslation("NIRA_MESSAGE_TRAINING_TUTORIAL_5"),
                                          LineSeconds);
    ShieldSpendableAbility* shield = shieldSpendableAbility.Get();
    if (!shield || !shield->IsRaised()) {
        if (TrainingGameplayUI* ui = TrainingUI()) ui->ShowTapPromptOnSpendable(ShieldSpendableId(), true);
        const double until = engine::Engine::Current().GameTime() + ShieldPromptWait;
        while (!(shieldSpendableAbility && shieldSpendableAbility->IsRaised()) &&
               engine::Engine::Current().GameTime() < until)
            co_await engine::NextFrame{};
    }
    if (Nira* heroine = GetNira())
        co_await heroine->SpeakToPlayerCR(host::LocalizationManager::GetTranslation("NIRA_MESSAGE_TRAINING_TUTORIAL_4"),
                                          LineSeconds);
    co_await engine::WaitForSeconds{AfterShieldLineWait};
    // The first attack comes at once and the others at ShieldAttackInterval. The inner wait checks
    // the stage every frame, so a wave that has ended stops without sitting out the interval.
    while (_trainingStage == TrainingState::shield) {
        TrainingTargetAttackNira();
        const double until = engine::Engine::Current().GameTime() + ShieldAttackInterval;
        while (_trainingStage == TrainingState::shield && engine::Engine::Current().GameTime() < until)
            co_await engine::NextFrame{};
    }
}

void TrainingGameplay::TrainingTargetAttackNira() {
    RemoveActiveTarget(nullptr);
    Nira* heroine = GetNira();
    if (activeTargets.empty() || !heroine) return;
    const int count = static_cast<int>(activeTargets.size());
    // The modulo makes the pass visit each target once from any start: with four targets and a
    // start of 3, the order is 3, 0, 1, 2.
    const int first = engine::Engine::Current().GetRandom().Range(0, count);
    // One pass from a random start; every target stunned sends none this time.
    for (int step = 0; step < count; ++step) {
        MovingTarget* target = activeTargets[static_cast<size_t>((first + step) % count)].Get();
        if (!target || target->IsStunned()) continue;
        target->SmashIntoTarget(heroine->GetTransform(), OneUp,
                                engine::Bind(this, &TrainingGameplay::OnTargetSmashIntoNira));
        // An attacker leaves the list so that it is not sent again and later difficulty changes
        // skip it. Removal shifts the indices, so the method returns right after it.
        RemoveActiveTarget(target);
        return;
    }
}

// A block that leaves the shield whole scores a point and the wave goes on. A breaking block ends
// it: tracking moves to the shield's first level, then the tutorial is won or the next
// free-training timer starts.
void TrainingGameplay::OnTargetSmashIntoNira(MovingTarget*) {
    ShieldSpendableAbility* shield = shieldSpendableAbility.Get();
    if (shield && shield->TryBlock()) {
        const bool breaking = shield->FXController && shield->FXController->IsExplode;
        if (!breaking) {
            if (data) data->AddScore(1);
            return;
        }
        _lastFocusedAbility_internal = ShieldSpendableId();
        SetupThreshold(0);
        if (_isTutorial) {
            Win();
            _trainingStage = TrainingState::inactive;
            return;
        }
        StartTimerForShieldTraining();
        return;
    }
    // In free training only unblocked hits use up chances: with 3 chances, three such hits bring
    // the fear line and the fourth ends the wave. The tutorial has no limit, so there the counter
    // may drop below zero without effect.
    if (_isTutorial || _rocksToSmash > 0) {
        --_rocksToSmash;
        Say("NIRA_MESSAGE_TRAINING_TUTORIAL_6", FaceAnimation::Fear);
        return;
    }
    StartTimerForShieldTraining();
}

}  // namespace chapters
