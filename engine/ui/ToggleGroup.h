#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public UIBehaviour {
public:
    ToggleGroup();
    ToggleGroup(const ToggleGroup& other);
    ~ToggleGroup() override;

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    // Turns every toggle but `toggle` off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off disallowed and none on, turns the first toggle on.
    void EnsureValidState();

protected:
    void WhenStarted() override { EnsureValidState(); }
    void WhenEnabled() override { EnsureValidState(); }

private:
    std::vector<Toggle*> Live() const;

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
