/*
 * Moves a panel by anchored position, at once in Show and Hide or over time on the sequence that
 * TweenUI starts. Setup has to run first, because it takes the origin that the targets are
 * computed from. When a tween completes, TweenUI calls Show or Hide, which sets the end position
 * once more.
 */
#include "core/ui/panels/TweenMoveUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace core {

TweenMoveUI::TweenMoveUI(const TweenMoveUI& other) = default;

void TweenMoveUI::Setup() {
    TweenUI::Setup();
    engine::SceneObject* object = GetSceneObject();
    auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
    // A panel with no scene object is passed over without a log entry.
    if (!rect && object)
        engine::Debug::LogError("TweenMoveUI: \"" + object->Name() + "\" has no rect transform");
    _rectTransform(rect);
    // Offsets count from here, so Setup belongs at the resting place: an origin of (0, 100) with
    // the hide offset (0, -300) gives (0, -200).
    _initialPosition = rect ? rect->AnchoredPosition() : engine::Vector2();
}

// The base kills the running move before the reference is dropped. After this GetPosition returns
// a zero vector and SetPosition does nothing.
void TweenMoveUI::Cleanup() {
    TweenUI::Cleanup();
    _rectTransform(nullptr);
}

engine::Vector2 TweenMoveUI::GetPosition() const {
    engine::RectTransform* rect = _rectTransform();
    return rect ? rect->AnchoredPosition() : engine::Vector2();
}

void TweenMoveUI::SetPosition(engine::Vector2 offset) {
    if (engine::RectTransform* rect = _rectTransform()) rect->SetAnchoredPosition(_initialPosition + offset);
}

void TweenMoveUI::ShowTween(Callback callback) {
    // The qualified name bypasses any override of the alpha in a subclass. It is applied even when
    // the panel is already visible.
    SetAlpha(BaseUI::_showAlpha());
    TweenUI::ShowTween(std::move(callback));
}

void TweenMoveUI::AppendMove(const std::shared_ptr<engine::Sequence>& sequence, engine::Vector2 offset,
                             float duration, float delay, engine::Ease ease) {
    // Without a rect an interval of the same length is appended, so completion still comes after
    // delay + duration, 0 + 0.3 s with the base values.
    if (engine::RectTransform* rect = _rectTransform())
        sequence->Append(engine::UiTweens::AnchoredMove(*rect, _initialPosition + offset, duration)
                             ->SetEase(ease)
                             ->SetDelay(delay));
    else
        sequence->AppendInterval(delay + duration);
}

void TweenMoveUI::ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    AppendMove(sequence, _showPosition(), _showDuration(), _showDelay(), _showEase());
}

void TweenMoveUI::HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    AppendMove(sequence, _hidePosition(), _hideDuration(), _hideDelay(), _hideEase());
}

void TweenMoveUI::Show() {
    TweenUI::Show();
    SetPosition(_showPosition());
}

void TweenMoveUI::Hide() {
    TweenUI::Hide();
    SetPosition(_hidePosition());
}

}  // namespace core
