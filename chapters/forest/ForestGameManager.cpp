/*
 * Stages the Forest's intro and outro around the flow of the base classes. The intro lets the
 * player find the heroine, plays the dialogue with the Monkey King's jump in the middle, and ends
 * by calling the base class, which carries on from there; the outros speak their lines and then
 * report that they are done. The routines span many frames, so references are fetched again after
 * each wait, and a missing effect or figure drops its own part but not the rest.
 */
#include "chapters/forest/ForestGameManager.h"

#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/forest/ForestFX.h"
#include "chapters/forest/ForestGameplay.h"
#include "core/WaitForSecondsOrDoubleInput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "engine/services/Prefs.h"
#include "engine/tween/EaseFunctions.h"
#include "host/localization/ScriptLocalization.h"
#include "host/log/DeveloperLog.h"
#include "location/ui/ISetup.h"

namespace chapters {

namespace {
// Two presses within this many seconds cut a line short.
constexpr float DoubleTapInterval = 0.15f;
}  // namespace

void ForestGameManager::SetTutorialLevel(int level) {
    SetTutorialLevelOf("ForestGameManager", level);
}

ForestGameplay* ForestGameManager::ForestGameplayOf() const { return dynamic_cast<ForestGameplay*>(gameplay.Get()); }

// Always logs an error and returns null, so callers in the base flow must cope with that. The
// figure seen in the intro is reached through `NiraAnimator` instead.
Nira* ForestGameManager::nira() const {
    host::DeveloperLog::LogError("No Nira in Forest");
    return nullptr;
}

void ForestGameManager::GameplaySetup() {
    if (ForestGameplay* play = ForestGameplayOf()) {
        // Handed over before the base setup runs, so that the herb template and the effects are
        // already in place during it.
        play->Template_Herb = template_Herb;
        play->ForestFX = forestFX;
    }
    NiraLocationGameManager::GameplaySetup();
}

void ForestGameManager::UISetup() {
    NiraLocationGameManager::UISetup();
    // The four panels are optional: one that is unset or has no ISetup is passed over.
    for (const auto& panel : {uiIntro, uiOutro, uiWin, uiLose})
        if (auto* setup = dynamic_cast<location::ISetup*>(panel.Get())) setup->Setup();
}

void ForestGameManager::UICleanup() {
    NiraLocationGameManager::UICleanup();
    for (const auto& panel : {uiIntro, uiOutro, uiWin, uiLose})
        if (auto* setup = dynamic_cast<location::ISetup*>(panel.Get())) setup->Cleanup();
}

// --- intro ---------------------------------------------------------------------------------------

void ForestGameManager::IntroDisplayNira() {
    // A routine needs a living, active object. Without one the dialogue is skipped and the base
    // step follows at once, so the chapter does not get stuck in its intro.
    if (IsAlive() && GetSceneObject()->ActiveInHierarchy())
        StartRoutine(IntroRoutine());
    else
        NiraLocationGameManager::IntroDisplayNira();
}

engine::Routine ForestGameManager::IntroRoutine() {
    if (ForestGameplay* play = ForestGameplayOf()) play->PlayBackgroundMusic();
    co_await engine::WaitForSeconds{3.0f};

    engine::Transform* figure = NiraAnimator ? NiraAnimator->GetTransform() : nullptr;
    if (LocateObjectPrompt* prompt = locateObjectPrompt.Get(); prompt && figure) {
        bool located = false;
        // The handler writes to a local of this routine, so it is taken off the prompt again as
        // soon as the wait is over. The wait also ends if the prompt itself disappears.
        auto onLocated = engine::Bind(this, [&located] { located = true; });
        prompt->OnObjectLocated += onLocated;
        prompt->SetOffset({0, 1, 0});
        prompt->ShowLocateTargetPrompt(figure, host::ScriptLocalization::NIRA_HEROS_NAME());
        while (!located && locateObjectPrompt) co_await engine::NextFrame{};
        if (LocateObjectPrompt* p = locateObjectPrompt.Get()) {
            p->OnObjectLocated -= onLocated;
            p->Hide();
        }
    }

    ForestFX* fx = forestFX.Get();
    if (fx) fx->SayLineMonkeyKing(host::ScriptLocalization::NIRA_FOREST_INTRO_DIALOG_MK1(), 0, 8, 3.75f);
    {
        // Lasts as long as the line is shown, 8 seconds, unless a double press ends it early. In
        // that case the bubble still has time left, which is why it is hidden by hand afterwards.
        core::WaitForSecondsOrDoubleInput wait(8, DoubleTapInterval, engine::KeyCode::Mouse0);
        co_await wait;
    }
    if ((fx = forestFX.Get())) fx->HideMonkeyKingSpeechBubble();
    co_await engine::WaitForSeconds{0.5f};

    if (engine::Animator* king = MonkeyKingAnimator.Get()) king->SetTrigger("jump");
    co_await engine::WaitForSeconds{JumpWait};
    co_await MonkeyKingJump();

    if ((fx = forestFX.Get())) {
        fx->SayLineMonkeyKing(host::ScriptLocalization::NIRA_FOREST_INTRO_DIALOG_MK2(), 0, 8, 1);
        // The herbs appear half a second apart while each takes a second to grow, so they overlap.
        // The three pauses and the 6 seconds below add up to 7.5 seconds, just inside the 8 of the
        // spoken line.
        for (int i = 0; i < 3; ++i) {
            if ((fx = forestFX.Get())) fx->AnimatProgresseHerb(i, 1);
            co_await engine::WaitForSeconds{0.5f};
        }
    }
    {
        core::WaitForSecondsOrDoubleInput wait(6, DoubleTapInterval, engine::KeyCode::Mouse0);
        co_await wait;
    }

    if ((fx = forestFX.Get())) fx->SayLineNira(host::ScriptLocalization::NIRA_FOREST_INTRO_DIALOG_S(), 0, 5, 1);
    {
        core::WaitForSecondsOrDoubleInput wait(5, DoubleTapInterval, engine::KeyCode::Mouse0);
        co_await wait;
    }
    if ((fx = forestFX.Get())) {
        fx->HideMonkeyKingSpeechBubble();
        fx->HideNiraSpeechBubble();
    }
    co_await engine::WaitForSeconds{0.5f};

    if ((fx = forestFX.Get())) fx->SayLineNira(host::ScriptLocalization::NIRA_FOREST_INSTRUCTION_DIALOG_S(), 0, 5, 1);
    {
        core::WaitForSecondsOrDoubleInput wait(5, DoubleTapInterval, engine::KeyCode::Mouse0);
        co_await wait;
    }
    if ((fx = forestFX.Get())) fx->HideNiraSpeechBubble();
    co_await engine::WaitForSeconds{0.5f};

    NiraLocationGameManager::IntroDisplayNira();
}

engine::Routine ForestGameManager::MonkeyKingJump() {
    if (engine::Animator* figure = NiraAnimator.Get()) figure->SetTrigger("IdleHandsDown");
    engine::Transform* king = MonkeyKingAnimator ? MonkeyKingAnimator->GetTransform() : nullptr;
    engine::Transform* seat = MonkeyKingJumpDestination.Get();
    if (!king || !seat) co_return;
    // The king keeps his place in the world but is now measured from the seat, so the jump's goal
    // is simply zero position, no rotation and scale one.
    king->SetParent(seat, true);
    const engine::Vector3 startPosition = king->LocalPosition();
    const engine::Vector3 startScale = king->LocalScale();
    const engine::Quaternion startRotation = king->LocalRotation();
    // Notices if the king is destroyed between two frames; the raw pointer would not.
    engine::Ref<engine::Transform> held(king);
    for (float f = JumpStart;;) {
        f = std::min(1.0f, f + JumpProgressPerSecond * engine::Engine::Current().DeltaTime());
        if (!held) co_return;
        // Movement and rotation are finished at `JumpLanding`, and the clamp holds them there
        // while f runs on to 1. The scale below uses that longer span.
        const float t = engine::Mathf::Clamp01(engine::Mathf::InverseLerp(JumpStart, JumpLanding, f));
        engine::Vector3 p = engine::Vector3::Lerp(startPosition, engine::Vector3::Zero(),
                                                  engine::EaseFunctions::Evaluate(engine::Ease::InQuad, t));
        // The curve is read at the plain t, not the eased one, and adds height to the path. At t =
        // 0.5 the path has covered a quarter of the way, while the curve is read at its middle.
        p.y += MonkeyKingJumpHeightCurve.Evaluate(t);
        held->SetLocalPosition(p);
        held->SetLocalRotation(engine::Quaternion::Lerp(startRotation, engine::Quaternion::Identity(), t));
        const float s = engine::Mathf::Clamp01(
            engine::EaseFunctions::Evaluate(engine::Ease::OutQuad, engine::Mathf::InverseLerp(JumpStart, 1, f)));
        held->SetLocalScale(engine::Vector3::Lerp(startScale, engine::Vector3::One(), s));
        // Checked after the pose is set, so the last frame at f = 1 is still shown.
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{2.0f};
}

// --- outro ---------------------------------------------------------------------------------------

void ForestGameManager::OutroWin() { StartRoutine(OutroWinRoutine()); }

void ForestGameManager::OutroLose() { StartRoutine(OutroLoseRoutine()); }

// Takes 12 seconds, 2 of pause and 5 for each of the two lines. Unlike the intro's lines, these
// cannot be cut short by a double press.
engine::Routine ForestGameManager::OutroWinRoutine() {
    co_await engine::WaitForSeconds{2.0f};
    if (ForestFX* fx = forestFX.Get()) fx->SayLineMonkeyKing(host::ScriptLocalization::NIRA_FOREST_OUTRO_DIALOG_MK1(), 0, 5, 1);
    co_await engine::WaitForSeconds{5.0f};
    if (ForestFX* fx = forestFX.Get()) fx->SayLineNira(host::ScriptLocalization::NIRA_FOREST_OUTRO_DIALOG_S(), 0, 5, 1);
    co_await engine::WaitForSeconds{5.0f};
    // Reached even without the effects, so the outro always ends. Naming the class calls its
    // version directly, whatever a class in between overrides.
    location::LocationGameManager::OutroWinDone();
}

// The same course with a single line, so 7 seconds in all.
engine::Routine ForestGameManager::OutroLoseRoutine() {
    co_await engine::WaitForSeconds{2.0f};
    if (ForestFX* fx = forestFX.Get()) fx->SayLineMonkeyKing(host::ScriptLocalization::NIRA_FOREST_OUTRO_DIALOG_MK2(), 0, 5, 1);
    co_await engine::WaitForSeconds{5.0f};
    location::LocationGameManager::OutroLoseDone();
}

}  // namespace chapters
