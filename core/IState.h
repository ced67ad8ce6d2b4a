#pragma once
#include <string>

#include "core/IComponentSetup.h"
#include "engine/core/Delegate.h"

namespace core {

class IStatesController;

// One state of a keyed state machine; the controller binds the three callbacks when it adds it.
class IState : public virtual IComponentSetup {
public:
    // The state has entered (raised with its key).
    engine::Delegate<void(const std::string& stateKey)> OnEnter;
    // The state has exited.
    engine::Delegate<void()> OnExit;
    // The state was cut short by an immediate exit.
    engine::Delegate<void()> OnExitImmediately;

    virtual std::string StateKey() const = 0;
    virtual void SetStateController(IStatesController* controller) = 0;
    virtual void ExitState(bool isExitImmediately) = 0;
    virtual void EnterState() = 0;
    virtual void Reset() = 0;
};

}  // namespace core
