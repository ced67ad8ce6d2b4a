/*
 * Runs the herb search from set-up to its end. Set-up spawns herbs at drawn places, registers them
 * with the Lens and subscribes to their flight events. When the tutorial is over the countdown and
 * the hint routine start together; a herb then reports twice, at take-off and on landing, and the
 * number of landings decides a win. Landings and the countdown's end both lead to EvaluateWinLose,
 * and Win and Lose ignore a call after play has ended. Take-offs are counted apart from landings,
 * so that a loss can wait for a herb still in the air.
 */
#include "chapters/forest/ForestGameplay.h"

#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/forest/ForestFX.h"
#include "chapters/forest/ForestGameplayUI.h"
#include "chapters/forest/ForestHerb.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "host/localization/ScriptLocalization.h"
#include "host/log/DeveloperLog.h"
#include "location/core/LocationServices.h"

namespace chapters {

namespace {

// SpendablesUsed is keyed by this id, while the HUD's ability event is compared with the tool type
// itself, so convert before a lookup.
std::string ForestGameplayLensId() {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(NiraConstants::SpendableAbilities::Tool::Lens);
}

// Passes a null transform on as null, so one test on the result covers both a missing transform
// and a missing component.
ForestHerb* HerbOn(engine::Transform* t) { return t ? t->GetSceneObject()->GetComponent<ForestHerb>() : nullptr; }

}  // namespace

ForestGameplayUI* ForestGameplay::ForestUI() const { return dynamic_cast<ForestGameplayUI*>(gameplayUI.Get()); }

float ForestGameplay::TotalSolveDuration() const {
    ForestGameplayUI* ui = ForestUI();
    return ui ? ui->TotalSecondsElapsed() : 0;
}

// A Lens without an entry reads as 0 uses; find does not add one.
int ForestGameplay::LensUses() const {
    const auto it = SpendablesUsed().find(ForestGameplayLensId());
    return it == SpendablesUsed().end() ? 0 : it->second;
}

// --- set-up --------------------------------------------------------------------------------------

void ForestGameplay::Setup() {
    NiraLocationGameplay::Setup();
    _countdownHasElapsed = false;
    // Cleanup removes this with an identical Bind, so object and method must match in both places.
    if (ForestGameplayUI* ui = ForestUI()) ui->OnCountdownElapsed += engine::Bind(this, &ForestGameplay::CountdownElapsed);
}

void ForestGameplay::DataSetup() {
    NiraLocationGameplay::DataSetup();
    if (data) {
        data->SetHealth(100);
        data->SetTotalHealth(100);
        data->SetTotalScore(100);
    }
    // The count of take-offs is reset separately, in SetupLens.
    _herbsCollected = 0;
    _solved = false;
}

void ForestGameplay::UISetup() {
    NiraLocationGameplay::UISetup();
    if (ForestGameplayUI* ui = ForestUI()) {
        // The asset goes in before Setup, so the HUD already holds it while it sets itself up.
        ui->SetCollectibleDataAsset(CollectibleDataAsset());
        ui->Setup();
    }
}

void ForestGameplay::InteractablesSetup() {
    NiraLocationGameplay::InteractablesSetup();
    SetupHerbs();
}

void ForestGameplay::SetupHerbs() {
    // Forgets the herbs of an earlier set-up even when the check below gives up.
    _herbs.clear();
    engine::Transform* possible = GetTransform()->Find("PossibleHerbs");
    engine::Transform* spawned = GetTransform()->Find("SpawnedHerbs");
    const int n = possible ? static_cast<int>(possible->ChildCount()) : 0;
    // Leaving here with fewer than three places also keeps step at 1 or more.
    if (n < HERBS_TO_COLLECT || !spawned) {
        host::DeveloperLog::LogError("ForestGameplay: " + std::to_string(n) +
                                     " places for herbs (or no SpawnedHerbs); three are needed, no herb is spawned");
        return;
    }
    const int step = n / HERBS_TO_COLLECT;
    engine::Random& random = engine::Engine::Current().GetRandom();
    LensFXController* lens = tool_Lens ? tool_Lens->FXController.Get() : nullptr;
    int index = 0;
    for (int i = 0; i < HERBS_TO_COLLECT; ++i) {
        // The added 1 makes every advance at least one place, so a herb never shares the place
        // drawn just before it. With 10 places step is 3, and draws of 2, 0 and 1 lead to places
        // 3, 4 and 6.
        index += random.Range(0, step) + 1;
        // Wraps past the end: with 9 places, three draws of 2 give 3, 6 and then 9, which becomes
        // 0.
        if (index >= n) index -= n;
        engine::SceneObject* object = engine::Engine::Current().GetTemplates().Instantiate(Template_Herb, spawned);
        ForestHerb* herb = object ? object->GetComponent<ForestHerb>() : nullptr;
        if (!herb) {
            host::DeveloperLog::LogError("ForestGameplay: the herb template " + Template_Herb + " makes no herb");
            // An object without the herb component is destroyed again, so nothing inert stays
            // under SpawnedHerbs.
            if (object) engine::Destroy(object);
            continue;
        }
        object->GetTransform()->SetPosition(possible->GetChild(static_cast<size_t>(index))->Position());
        // The herb sizes its growth by this camera's distance and field of view.
        herb->cam = arCamera;
        herb->OnFlyToCauldronStarted += engine::Bind(this, &ForestGameplay::HerbFlyingToCauldron);
        herb->OnFlyToCauldronDone += engine::Bind(this, &ForestGameplay::HerbEnteredCauldron);
        if (ForestFX) herb->CauldronWorldPos = ForestFX->PotLocation();
        if (lens) lens->RegisterTarget(object->GetTransform());
        _herbs.emplace_back(object->GetTransform());
    }
}

void ForestGameplay::SetupLens() {
    NiraLocationGameplay::SetupLens();
    if (tool_Lens && tool_Lens->FXController) tool_Lens->FXController->ForestFX = ForestFX.Get();
    if (location::ILocationGameplayUI* ui = GameplayUI())
        ui->OnTryExecuteSpendableAbility += engine::Bind(this, &ForestGameplay::ExecuteSpendableAbilityDo);
    // Restarts both the choice of sound clip and the test for airborne herbs in Lose.
    timesHerbsFlewToCauldron = 0;
}

// Returns a finished task, so a caller that awaits it goes straight on with no tutorial shown.
engine::Task<void> ForestGameplay::ShowSpendablesTutorial() { return engine::Task<void>::FromResult(); }

void ForestGameplay::Cleanup() {
    NiraLocationGameplay::Cleanup();
    if (tool_Lens && tool_Lens->FXController) tool_Lens->FXController->Deactivate();
    if (ForestGameplayUI* ui = ForestUI()) ui->OnCountdownElapsed -= engine::Bind(this, &ForestGameplay::CountdownElapsed);
    if (location::ILocationGameplayUI* ui = GameplayUI())
        ui->OnTryExecuteSpendableAbility -= engine::Bind(this, &ForestGameplay::ExecuteSpendableAbilityDo);
}

// --- play ----------------------------------------------------------------------------------------

void ForestGameplay::TutorialOver(Callback callback) {
    NiraLocationGameplay::TutorialOver(std::move(callback));
    // Without an active game neither the countdown nor the hints start.
    if (!IsGameActive()) return;
    if (ForestGameplayUI* ui = ForestUI()) ui->StartCountdown(ForestGameplayUI::DefaultTimeLimitSeconds);
    StartRoutine(LensHint());
}

// Alternates two hints while play lasts: a prompt on the Lens when it is ready, then prompts on
// the herbs when a running Lens brings none in for HerbHintDelay. It ends by itself at the first
// check that finds the game inactive or the Lens gone.
engine::Routine ForestGameplay::LensHint() {
    const std::string lensId = ForestGameplayLensId();
    // A missing Lens counts as idle, so the waits on a busy Lens end if it disappears.
    auto idle = [this] { return !tool_Lens || tool_Lens->CanExecute(); };
    auto herbPrompts = [this](bool shown) {
        if (LensFXController* fx = tool_Lens ? tool_Lens->FXController.Get() : nullptr) {
            if (shown)
                fx->ShowTapPromptOnHerbs();
            else
                fx->HideTapPromptOnHerbs();
        }
    };
    for (;;) {
        co_await engine::WaitForSeconds{HintInterval};
        if (!IsGameActive() || !tool_Lens) co_return;
        if (idle()) {
            if (auto* hud = dynamic_cast<location::LocationGameplayUI*>(gameplayUI.Get()))
                hud->ShowTapPromptOnSpendable(lensId, false);
            while (idle() && IsGameActive()) co_await engine::NextFrame{};
        }
        // Each round gives the player a fresh five seconds. A herb landing at 4 s does not cut the
        // wait short: the round ends at 5 s without a prompt, and the next prompt comes at 10 s at
        // the earliest.
        while (!idle()) {
            const int before = _herbsCollected;
            const float start = location::GameTimeNow();
            while (location::GameTimeNow() - start < HerbHintDelay && !idle()) co_await engine::NextFrame{};
            if (_herbsCollected == before && !idle()) {
                herbPrompts(true);
                while (_herbsCollected == before && !idle()) co_await engine::NextFrame{};
                if (idle() && _herbsCollected == before) herbPrompts(false);
            }
            // Another round starts only if a herb came in and the Lens still runs; otherwise the
            // prompts are hidden below.
            if (!(_herbsCollected != before && !idle())) break;
        }
        herbPrompts(false);
    }
}

void ForestGameplay::HerbFlyingToCauldron(engine::Transform* herb) {
    // A target could be focused again, and SetFocus would then start the growth routine beside the
    // flight.
    if (tool_Lens && tool_Lens->FXController) tool_Lens->FXController->UnregisterTarget(herb);
    for (const auto& h : _herbs)
        if (ForestHerb* other = HerbOn(h.Get())) other->HideTapPrompt();
    // The count does not include this herb yet, and the landing passes it before the increment
    // too: for a first herb flying alone both calls pass 0.
    if (ForestFX) ForestFX->AnimatProgresseHerb(_herbsCollected, -1);
    const size_t clip = static_cast<size_t>(timesHerbsFlewToCauldron);
    if (clip >= clip_Herbs.size() || !clip_Herbs[clip])
        host::DeveloperLog::LogError("ForestGameplay: no sound for herb flight " + std::to_string(clip));
    else if (herb) {
        engine::SceneObject* object = herb->GetSceneObject();
        auto* source = object->GetComponent<engine::AudioSource>();
        if (!source) source = object->AddComponent<engine::AudioSource>();
        // Zero spatial blend makes the sound flat, equally loud however far away the herb is.
        source->SetSpatialBlend(0);
        source->PlayOneShot(clip_Herbs[clip]);
    }
    // Counted after the clip is chosen, so the first flight plays clip 0, and counted even without
    // a clip because Lose relies on the number.
    ++timesHerbsFlewToCauldron;
}

void ForestGameplay::HerbEnteredCauldron() {
    if (ForestFX) ForestFX->AnimatProgresseHerb(_herbsCollected, -1);
    ++_herbsCollected;
    if (data) data->SetAccomplishmentValue(AccomplishmentId(), "count", static_cast<float>(_herbsCollected));
    if (ForestFX) {
        // The third landing has no line here, since it leads to the win below.
        if (_herbsCollected == 1) ForestFX->SayLineNira(host::ScriptLocalization::NIRA_FOREST_GAMEPLAY_DIALOG_S1(), 0, LineSeconds, 1);
        if (_herbsCollected == 2) ForestFX->SayLineNira(host::ScriptLocalization::NIRA_FOREST_GAMEPLAY_DIALOG_S2(), 0, LineSeconds, 1);
    }
    EvaluateWinLose();
}

// The flag outlives this call: if Lose holds back for a herb in flight, later landings are
// evaluated with the time already up.
void ForestGameplay::CountdownElapsed() {
    _countdownHasElapsed = true;
    EvaluateWinLose();
}

// Reads the recorded use count rather than keeping its own, so the lines come at counts of 1 and 2
// and later uses stay silent.
void ForestGameplay::ExecuteSpendableAbilityDo(const std::string& type) {
    if (type != NiraConstants::SpendableAbilities::Tool::Lens || !ForestFX) return;
    const int uses = LensUses();
    if (uses == 1)
        ForestFX->SayLineMonkeyKing(host::ScriptLocalization::NIRA_FOREST_GAMEPLAY_DIALOG_MK1(), MonkeyKingLensLineDelay, LineSeconds, 1);
    else if (uses == 2)
        ForestFX->SayLineMonkeyKing(host::ScriptLocalization::NIRA_FOREST_GAMEPLAY_DIALOG_MK2(), MonkeyKingLensLineDelay, LineSeconds, 1);
}

bool ForestGameplay::CheckWin() { return _herbsCollected >= HERBS_TO_COLLECT; }

// A herb in flight still counts as missing here; Lose makes the exception.
bool ForestGameplay::CheckLose() { return _countdownHasElapsed && _herbsCollected < HERBS_TO_COLLECT; }

void ForestGameplay::Win() {
    // One end only: the countdown's end after a win evaluates nothing new.
    if (HasPlayEnded()) return;
    if (ForestGameplayUI* ui = ForestUI()) ui->StopCountdown();
    if (ForestFX) ForestFX->ChangeCauldronStateWithDelayAfterCurrentFroth(ForestFX::CauldronStates::Win, 1.0f);
    if (tool_Lens && tool_Lens->FXController) tool_Lens->FXController->Deactivate();
    const float duration = TotalSolveDuration();
    host::DeveloperLog::Log("Reporting forest accomplishments: '" + std::to_string(LensUses()) + " uses', '" +
                            std::to_string(duration) + "s'");
    NiraLocationGameplay::Win();
    // The base's end of play records its own span; the search's is the countdown's.
    if (data) data->SetAccomplishmentDuration(duration);
}

void ForestGameplay::Lose() {
    if (HasPlayEnded()) return;
    // The last herb is still in the air: its arrival wins.
    if (timesHerbsFlewToCauldron >= HERBS_TO_COLLECT) return;
    ForestGameplayUI* ui = ForestUI();
    // Takes back the uses of a Lens the player has not unlocked, before the base class handles the
    // loss: after two uses, -2 is added to bring the count back to 0.
    if (ui && !ui->IsLensUnlocked() && LensUses() != 0) IncrementSpendableUsed(ForestGameplayLensId(), -LensUses());
    if (ForestFX) ForestFX->ChangeCauldronStateWithDelayAfterCurrentFroth(ForestFX::CauldronStates::Lose, 0.5f);
    if (tool_Lens && tool_Lens->FXController) tool_Lens->FXController->Deactivate();
    NiraLocationGameplay::Lose();
}

}  // namespace chapters
