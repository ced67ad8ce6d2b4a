/*
 * Works on a snapshot of the live toggles, so a value callback that registers or unregisters
 * toggles does not disturb the running loop. Every state change goes through the toggles' own
 * setters, and the group keeps no record of which one is on. The switch-off setting therefore has
 * to be right before a setter is called.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::ToggleGroup() = default;
ToggleGroup::ToggleGroup(const ToggleGroup& other) = default;
ToggleGroup::~ToggleGroup() = default;

std::vector<Toggle*> ToggleGroup::Live() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles)
        if (r) out.push_back(r.Get());
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& r : _toggles)
        if (r.Get() == toggle) return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle is gone are swept out in the same pass.
    std::erase_if(_toggles, [toggle](const Ref<Toggle>& r) { return !r || r.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : Live()) {
        if (t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Live())
        if (t->IsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Live())
        if (t->IsOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = _allowSwitchOff;
    // Lifted for the loop, because the last toggle on would otherwise refuse to go off.
    _allowSwitchOff = true;
    for (Toggle* t : Live()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    auto live = Live();
    // An empty group is left alone, so it can have no active toggle.
    if (!_allowSwitchOff && !AnyTogglesOn() && !live.empty()) {
        live.front()->SetIsOn(true);
        NotifyToggleOn(live.front());
    }
}

}  // namespace engine
