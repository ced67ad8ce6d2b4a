#pragma once
#include "core/ui/panels/IBaseUI.h"
#include "engine/core/Delegate.h"

namespace core {

// A panel whose show and hide can also run as one animation at a time. The callback given to
// `ShowTween` or `HideTween` runs once the panel has reached its final state (at once when it is
// already there); an empty callback is allowed. A tween that is replaced never calls its callback.
class ITweenUI : public virtual IBaseUI {
public:
    ITweenUI() = default;
    ITweenUI(const ITweenUI&) = default;
    // Panels are components: copied when cloned, never assigned.
    ITweenUI& operator=(const ITweenUI&) = delete;

    using Callback = engine::Delegate<void()>;

    // Raised when a show or hide animation is built and starts (not when the panel is already in
    // the asked state).
    virtual void AddOnShowTween(Callback handler) = 0;
    virtual void RemoveOnShowTween(const Callback& handler) = 0;
    virtual void AddOnHideTween(Callback handler) = 0;
    virtual void RemoveOnHideTween(const Callback& handler) = 0;

    virtual void ShowTween(Callback callback = {}) = 0;
    virtual void HideTween(Callback callback = {}) = 0;
    // True from the start of an animation until it reaches its final `Show` or `Hide`.
    virtual bool IsTweening() const = 0;
};

}  // namespace core
