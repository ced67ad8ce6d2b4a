/*
 * Tracks whether a control is pressed, hovered, selected or disabled and shows that on a target
 * graphic as a tint or a swapped sprite. Event handlers set three flags, CurrentSelectionState
 * reduces them and the interactable check to one state, and DoStateTransition displays it. The
 * state is worked out anew on each call, not stored, so a change to one of its inputs has to be
 * followed by another transition.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Selectable::Selectable() = default;
Selectable::Selectable(const Selectable& other) = default;
Selectable::~Selectable() = default;

void Selectable::WhenCreated() {
    UIBehaviour::WhenCreated();
    // As when authored: the object's own graphic is the target unless one was chosen.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

Graphic* Selectable::TargetGraphic() const {
    return _targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    DoStateTransition(CurrentSelectionState(), true);
}

Image* Selectable::GetImage() const {
    // Null when the graphic is not an Image, in which case a sprite swap has no effect.
    return dynamic_cast<Image*>(_targetGraphic.Get());
}
void Selectable::SetImage(Image* image) {
    SetTargetGraphic(image);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::GroupsAllowInteraction(GetSceneObject());
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    // The flag changes first, so code run by the deselection below already sees the control as
    // disabled.
    _interactable = interactable;
    if (!interactable) {
        EventSystem* es = EventSystem::Current();
        if (es && es->CurrentSelectedGameObject() == GetSceneObject()) es->SetSelectedGameObject(nullptr);
    }
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::SetSpriteState(const engine::SpriteState& state) {
    _spriteState = state;
    DoStateTransition(CurrentSelectionState(), false);
}

// The order of the tests is the priority: a selected control under the pointer reports Selected,
// not Highlighted, and a held one reports Pressed as long as it stays interactable.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const {
    return IsActive() && IsInteractable() && _isPointerDown;
}
bool Selectable::IsHighlighted() const {
    // Selection is not considered, so this can be true while the state is Selected.
    return IsActive() && IsInteractable() && _isPointerInside && !_isPointerDown;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    // Asking again while the event system is in the middle of a selection change would re-enter
    // it.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(GetSceneObject());
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    EventSystem* es = EventSystem::Current();
    if (IsInteractable() && _navigation != NavigationMode::None && es)
        es->SetSelectedGameObject(GetSceneObject(), &eventData);
    // Recorded even when not interactable; the state stays Disabled, but a control made
    // interactable while the button is held then shows Pressed.
    _isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::WhenEnabled() {
    EventSystem* es = EventSystem::Current();
    // Disabling cleared the flag, yet the event system may still hold this object as its
    // selection.
    if (es && es->CurrentSelectedGameObject() == GetSceneObject()) _hasSelection = true;
    _isPointerDown = false;
    _isPointerInside = false;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::WhenDisabled() {
    InstantClearState();
}

void Selectable::WhenCanvasGroupChanged() {
    // Interactability depends on the groups above, so a change there can alter the state without a
    // call on this object.
    DoStateTransition(CurrentSelectionState(), false);
}

// Resets the look directly instead of through DoStateTransition, which returns early once the
// object is inactive.
void Selectable::InstantClearState() {
    _isPointerInside = false;
    _isPointerDown = false;
    _hasSelection = false;
    switch (_transition) {
        case Transition::ColorTint:
            StartColorTween(Color::White(), true);
            break;
        case Transition::SpriteSwap:
            DoSpriteSwap(nullptr);
            break;
        default:
            break;
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) return;
    Color tint = _colors.normalColor;
    // Stays null for Normal, so returning to that state hands DoSpriteSwap no sprite.
    std::shared_ptr<Sprite> sprite;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = _colors.highlightedColor, sprite = _spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = _colors.pressedColor, sprite = _spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            tint = _colors.selectedColor, sprite = _spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            tint = _colors.disabledColor, sprite = _spriteState.disabledSprite;
            break;
    }
    switch (_transition) {
        case Transition::ColorTint:
            StartColorTween(tint * _colors.colorMultiplier, instant);
            break;
        case Transition::SpriteSwap:
            DoSpriteSwap(sprite);
            break;
        // None and Animation change nothing on the graphic here.
        default:
            break;
    }
}

void Selectable::StartColorTween(const Color& target, bool instant) {
    // An instant change is a fade of zero duration, and without a target graphic nothing happens.
    if (Graphic* g = _targetGraphic.Get())
        g->CrossFadeColor(target, instant ? 0.0f : _colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    if (Image* image = GetImage()) image->SetOverrideSprite(sprite);
}

}  // namespace engine
