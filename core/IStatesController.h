#pragma once
#include <optional>
#include <string>

#include "core/IComponentSetup.h"
#include "engine/core/Delegate.h"

namespace core {

// A machine of states by string key. The key passed to its events is none only where no state was
// current yet (the `OnExitStateDone` of the first transition); none is distinct from "".
class IStatesController : public virtual IComponentSetup {
public:
    using KeyCallback = engine::Delegate<void(const std::optional<std::string>& stateKey)>;

    // Multicast: several subscribers add and remove their handlers.
    KeyCallback OnEnterState;
    KeyCallback OnEnterStateDone;
    KeyCallback OnExitState;
    KeyCallback OnExitStateDone;

    virtual void DoEnterStateDone(const std::string& stateKey) = 0;
    virtual void DoExitStateDone() = 0;
    virtual void GoToDefault() = 0;
    virtual void GoTo(const std::string& stateKey, bool isExitImmediately = false,
                      bool allowReloadState = false) = 0;
    virtual const std::optional<std::string>& CurrentKey() const = 0;
    virtual bool IsTransitioning() const = 0;
};

}  // namespace core
