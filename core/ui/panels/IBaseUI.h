#pragma once
#include "core/IComponentSetup.h"
#include "engine/core/Delegate.h"

namespace core {

// A panel on a canvas group: shown or hidden at once, with a visible and an interactable flag.
// `OnShow` and `OnHide` are callback properties (assign to replace, += to add), raised by the
// final `Show` and `Hide` only, also when the panel already was in that state.
class IBaseUI : public virtual IComponentSetup {
public:
    IBaseUI() = default;
    IBaseUI(const IBaseUI&) = default;
    // Panels are components: copied when cloned, never assigned.
    IBaseUI& operator=(const IBaseUI&) = delete;

    engine::Delegate<void()> OnShow;
    engine::Delegate<void()> OnHide;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    // The owner's wish that the panel accept input (and-ed into the canvas group while shown).
    virtual bool IsInteractable() const = 0;
    virtual void SetInteractable(bool value) = 0;
};

}  // namespace core
