#pragma once
#include "engine/core/Delegate.h"

namespace location {

// A panel of a location game that the manager shows, hides and presents.
class ILocationGameUI {
public:
    using Callback = engine::Delegate<void()>;

    virtual ~ILocationGameUI() = default;
    virtual void Show(Callback callback) = 0;
    virtual void Hide(Callback callback) = 0;
    // Shows the panel, holds it while the panel does its work, hides it and calls back once.
    virtual void Present(Callback callback) = 0;
    virtual bool IsJournal() const = 0;
    virtual void SetIsJournal(bool value) = 0;
};

}  // namespace location
