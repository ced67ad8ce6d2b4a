/*
 * Keeps an on/off state, fades a graphic to match it and reports changes. Clicks and submits both
 * pass through InternalToggle, which ignores them while the toggle is inactive or not
 * interactable. An active toggle is registered with its group, which can refuse to let the last
 * one turn off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle() = default;
Toggle::Toggle(const Toggle& other) = default;
Toggle::~Toggle() = default;

ToggleGroup* Toggle::Group() const {
    return _group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = group;
    // An inactive toggle only remembers the group; WhenEnabled registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(this);
        if (_isOn) group->NotifyToggleOn(this);
    }
}

Graphic* Toggle::GetGraphic() const {
    return _graphic.Get();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    PlayEffect(true);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActive() && IsActive()) {
        // The new state is stored before the group is asked. If no toggle is left on and the group
        // forbids that, this one turns back on, and the callback below then reports true.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(_toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged(_isOn);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = _graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::WhenEnabled() {
    Selectable::WhenEnabled();
    if (ToggleGroup* g = _group.Get()) {
        g->RegisterToggle(this);
        if (_isOn) g->NotifyToggleOn(this, false);
    }
    // Instant, so the graphic matches the state at once instead of fading in.
    PlayEffect(true);
}

void Toggle::WhenDisabled() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
    Selectable::WhenDisabled();
}

}  // namespace engine
