/*
 * Plays one celebration per Init call as a coroutine between two prebuilt tween sequences. Setup
 * builds the fly-in and the fly-out once and leaves them paused; each run restarts them. Run waits
 * for the fly-in through a shared flag, steps through the messages, then starts the fly-out and
 * ends. From there the fly-out's completion callback takes over, fades the panel out and raises
 * OnSequenceCompleted. Setup leaves the panel hidden and Init does not show it.
 */
#include "session/ui/ItemCollectedSequenceUI.h"

#include "core/WaitForSecondsOrInput.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace session {

ItemCollectedSequenceUI::ItemCollectedSequenceUI() = default;
ItemCollectedSequenceUI::ItemCollectedSequenceUI(const ItemCollectedSequenceUI& other) = default;

namespace {
constexpr float kTurnDuration = 1.0f;
const engine::Vector3 kThreeTurns{0, 1080, 0};
}  // namespace

void ItemCollectedSequenceUI::Setup() {
    TweenFadeUI::Setup();
    BuildFlyIn();
    BuildFlyOut();
    Hide();
    // The resting place that PlayAnimation puts the item back to before each run.
    if (engine::Transform* item = transf_Item.Get()) _startPosition = item->LocalPosition();
}

void ItemCollectedSequenceUI::Cleanup() {
    TweenFadeUI::Cleanup();
    // Stops a run that is still waiting before the sequences it would restart are released.
    StopAllRoutines();
    if (engine::Transform* item = transf_Item.Get()) engine::TweenManager::Kill(item);
    _held.flyIn = nullptr;
    _held.flyOut = nullptr;
}

void ItemCollectedSequenceUI::BuildFlyIn() {
    engine::Transform* item = transf_Item.Get();
    if (!item) return;
    engine::Ref<engine::Transform> ref(item);
    // The getter is a constant 0, so the item grows from nothing whatever scale it has at the
    // time.
    auto grow = engine::Tween::To([] { return 0.0f; },
                                  [ref](float s) {
                                      if (engine::Transform* t = ref.Get()) t->SetLocalScale({s, s, s});
                                  },
                                  1.0f, kTurnDuration);
    // Names the item as the tween's target, the same key Cleanup passes to Kill.
    grow->SetTarget(item);
    auto done = _held.flyInDone;
    // Both tweens are inserted at time 0 and so run side by side for one second. 1080 degrees is
    // three full turns and ends at the starting angle; FastBeyond360 makes the item really turn
    // that far. Without SetAutoKill(false) the sequence would be gone after its first run and
    // could not be restarted.
    _held.flyIn = engine::Sequence::Create()
                      ->Insert(0, grow)
                      ->Insert(0, engine::TweenShortcuts::LocalRotate(*item, kThreeTurns, kTurnDuration,
                                                                      engine::RotateMode::FastBeyond360))
                      ->SetAutoKill(false)
                      ->OnComplete([done] { *done = true; });
    _held.flyIn->Pause();
}

void ItemCollectedSequenceUI::BuildFlyOut() {
    engine::Transform* item = transf_Item.Get();
    engine::CanvasGroup* root = canvasGroup_Root.Get();
    engine::CanvasScaler* scaler =
        root && root->GetSceneObject() ? root->GetSceneObject()->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!scaler) {
        engine::Debug::LogWarning("ItemCollectedSequenceUI - the root object should have a CanvasScaler");
        return;
    }
    if (!item) return;
    const engine::Vector2 reference = scaler->ReferenceResolution();
    // The start depth is captured after this is built, so the first build flies at depth 0.
    const engine::Vector3 to{-reference.x, -0.25f * reference.y, _startPosition.z};
    _held.flyOut = engine::Sequence::Create()
                       ->Insert(0, engine::TweenShortcuts::LocalMove(*item, to, kTurnDuration))
                       ->Insert(0, engine::TweenShortcuts::LocalRotate(*item, kThreeTurns, kTurnDuration,
                                                                       engine::RotateMode::FastBeyond360))
                       ->SetAutoKill(false)
                       ->OnComplete(engine::Bind(this, &ItemCollectedSequenceUI::DoAnimationCompleted));
    _held.flyOut->Pause();
}

void ItemCollectedSequenceUI::Init(std::shared_ptr<engine::Texture2D> itemImage, const std::vector<std::string>& messages) {
    if (messages.empty()) {
        engine::Debug::LogWarning("We need at least one message.");
        // An empty list still goes through the normal ending, so an owner waiting for
        // OnSequenceCompleted is not left hanging.
        DoAnimationCompleted();
        return;
    }
    _messages = messages;
    // With a null image the item keeps the sprite it had.
    if (engine::Image* image = image_Item.Get(); image && itemImage) {
        const engine::Rect whole(0, 0, static_cast<float>(itemImage->Width()), static_cast<float>(itemImage->Height()));
        image->SetSprite(engine::Sprite::Create(itemImage, whole, engine::Vector2(0.5f, 0.5f)));
    }
    PlayAnimation();
}

void ItemCollectedSequenceUI::PlayAnimation() {
    // The last fly-out left the item at its far end.
    if (engine::Transform* item = transf_Item.Get()) item->SetLocalPosition(_startPosition);
    // Two runs at once would both write the message text, so the earlier one stops first.
    StopAllRoutines();
    StartRoutine(Run());
}

void ItemCollectedSequenceUI::ShowMessage(size_t index) {
    if (engine::Text* text = text_Message.Get(); text && index < _messages.size()) text->SetText(_messages[index]);
}

// The first message stands there during the fly-in and is not faded; each later one costs a fade
// out, a fade in and a hold. Three messages without a tap take 1 + 2 + 2 * (1 + 1 + 2) = 11
// seconds up to the fly-out.
engine::Routine ItemCollectedSequenceUI::Run() {
    ShowMessage(0);
    co_await PlayFlyIn();
    {
        core::WaitForSecondsOrInput hold(2.0f, engine::KeyCode::Mouse0);
        co_await hold;
    }
    for (size_t i = 1; i < _messages.size(); ++i) {
        if (engine::Text* text = text_Message.Get()) {
            // The flag is shared because the tween's callback may fire after the routine, and its
            // locals with it, has been stopped.
            auto faded = std::make_shared<bool>(false);
            engine::UiTweens::Fade(*text, 0, 1.0f)->OnComplete([faded] { *faded = true; });
            co_await engine::WaitUntil([&faded] { return *faded; });
        }
        ShowMessage(i);
        if (engine::Text* text = text_Message.Get()) {
            auto shown = std::make_shared<bool>(false);
            engine::UiTweens::Fade(*text, 1, 1.0f)->OnComplete([shown] { *shown = true; });
            co_await engine::WaitUntil([&shown] { return *shown; });
        }
        core::WaitForSecondsOrInput hold(2.0f, engine::KeyCode::Mouse0);
        co_await hold;
    }
    PlayFlyOut();
}

engine::Routine ItemCollectedSequenceUI::PlayFlyIn() {
    if (auto flyIn = _held.flyIn) {
        *_held.flyInDone = false;
        // The flag is cleared before the restart; left true from the run before, it would end the
        // wait below at once. The local copies of the sequence and the flag stay valid if Cleanup
        // empties _held during the wait.
        flyIn->Restart();
        auto done = _held.flyInDone;
        co_await engine::WaitUntil([&done] { return *done; });
    }
}

void ItemCollectedSequenceUI::PlayFlyOut() {
    // Without a fly-out (no scaler to aim with) the run still ends.
    if (auto flyOut = _held.flyOut)
        flyOut->Restart();
    else
        DoAnimationCompleted();
}

// Every run that reaches its end comes through here, from the fly-out's callback or directly when
// there is no fly-out or no message. The event waits for the end of the hide, so a listener may
// start the next step with the panel gone.
void ItemCollectedSequenceUI::DoAnimationCompleted() {
    HideTween(engine::Bind(this, [this] {
        if (OnSequenceCompleted) OnSequenceCompleted();
    }));
}

}  // namespace session
