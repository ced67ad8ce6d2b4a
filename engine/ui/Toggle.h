#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control. A click flips it; in a group, turning one on turns the others off, and
// the last one on cannot be turned off unless the group allows it. Its graphic (the check
// mark) fades in when on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None, Fade };

    Toggle();
    Toggle(const Toggle& other);
    ~Toggle() override;

    Delegate<void(bool)> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const;
    void SetGraphic(Graphic* graphic);
    ToggleTransition GetToggleTransition() const { return _toggleTransition; }
    void SetToggleTransition(ToggleTransition t) { _toggleTransition = t; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    ToggleTransition _toggleTransition = ToggleTransition::Fade;
};

}  // namespace engine
