#pragma once
#include <string>

#include "core/ComponentSetup.h"
#include "core/IState.h"
#include "core/IStatesController.h"
#include "engine/core/Ref.h"

namespace core {

// A state with instant enter and exit chains: entering shows the state's object and reports
// `OnEnter`; exiting cleans up, hides it and reports `OnExit`. States that need time (a scene load,
// a tween) override `StartState` or `StopState` and call the matching `…Done` when finished.
class State : public ComponentSetup, public virtual IState {
public:
    // The state's object stays inactive until the state is entered.
    void Setup() override;
    void Cleanup() override;

    // Each concrete state returns its own constant key.
    std::string StateKey() const override { return {}; }
    void SetStateController(IStatesController* controller) override { _statesController = controller; }
    void EnterState() override;
    void ExitState(bool isExitImmediately) override;
    void Reset() override {}

protected:
    virtual void SetupState() {}
    virtual void StartState();
    virtual void StartStateDone();
    virtual void SetExitImmediately(bool flag) { _isExitImmediately = flag; }
    virtual void CleanupState() {}
    virtual void StopState();
    virtual void StopStateDone();
    virtual void Show();
    virtual void Hide();

    engine::Ref<IStatesController> _statesController;
    bool _isExitImmediately = false;
    bool _isSetup = false;
};

// The pattern for new states; behaves as State itself.
class TemplateState : public State {
public:
    void Reset() override {}

protected:
    void SetupState() override { State::SetupState(); }
    void StartState() override {
        Show();
        StartStateDone();
    }
    void CleanupState() override {}
    void StopState() override {
        Hide();
        StopStateDone();
    }
};

}  // namespace core
