#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ComponentSetup.h"
#include "core/IState.h"
#include "core/IStatesController.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "host/log/DeveloperLog.h"

namespace core {

// Holds states of interface T (IState or one derived from it) by key and moves between them: the
// old state's exit chain, then the new state's enter chain, each of which a state may stretch over
// frames. Driven by callbacks only; every event is raised only when it has a subscriber.
//
// With instant states one GoTo raises, in order: OnExitState (old), OnExitStateDone (old),
// OnEnterState (new), OnEnterStateDone (new). Handlers may call GoTo again from any event.
template <class T = IState>
class StatesController : public ComponentSetup, public virtual IStatesController {
    static_assert(std::is_base_of_v<IState, T>, "states implement IState");

public:
    // Raised with the current key when its state was cut short by an immediate exit.
    KeyCallback OnExitStateImmediatelyDone;

    void Setup() override {
        ComponentSetup::Setup();
        SetupStates();
    }
    void Cleanup() override { ComponentSetup::Cleanup(); }

    void GoTo(const std::string& stateKey, bool isExitImmediately = false,
              bool allowReloadState = false) override {
        host::DeveloperLog::Log("GoTo - " + stateKey + " -- " + (isExitImmediately ? "True" : "False"));
        if (!FindState(stateKey)) {
            // Checked before anything is exited, so an unknown key leaves the machine where it is.
            host::DeveloperLog::LogError("GoTo - no state has the key \"" + stateKey + "\"");
            return;
        }
        if (!allowReloadState && _currentKey == stateKey) {
            host::DeveloperLog::LogWarning("The state \"" + stateKey + "\" is already active.");
            return;
        }
        _isTransitioning = true;
        _nextKey = stateKey;
        ExitState(isExitImmediately);
    }

    void GoToDefault() override {}

    // Resets every added state, in the order they were added, then goes to the default state.
    virtual void Reset() {
        std::vector<engine::Ref<T>> states;
        for (auto& [key, state] : _states) states.push_back(state);
        for (auto& state : states)
            if (T* s = state.Get()) s->Reset();
        GoToDefault();
    }

    const std::optional<std::string>& CurrentKey() const override { return _currentKey; }
    bool IsTransitioning() const override { return _isTransitioning; }

    void DoExitStateDone() override {
        if (OnExitStateDone) OnExitStateDone(_currentKey);
        LoadNextState();
    }

    // The key the state reports is not used beyond the check that it is the state being entered:
    // a late report from a state that is no longer current (or a second report of one entry) is
    // ignored, so OnEnterStateDone is raised once per entry.
    void DoEnterStateDone(const std::string& stateKey) override {
        if (!_isEnteringState || _currentKey != stateKey) {
            host::DeveloperLog::LogWarning("DoEnterStateDone - \"" + stateKey +
                                           "\" is not the state being entered; ignored.");
            return;
        }
        _isEnteringState = false;
        _isTransitioning = false;
        if (OnEnterStateDone) OnEnterStateDone(_currentKey);
    }

protected:
    virtual void CleanupStates() { _states.clear(); }
    // Starts with no states; subclasses call this and then AddStates for each of theirs.
    virtual void SetupStates() { _states.clear(); }

    // Binds the state to this controller and keeps it under its key (read once, now). A key that
    // is already taken keeps the first state; the second is neither bound nor kept.
    virtual void AddStates(T* state) {
        if (!state) {
            host::DeveloperLog::LogError("AddStates - no state given");
            return;
        }
        std::string key = state->StateKey();
        for (auto& entry : _states) {
            if (entry.first == key) {
                host::DeveloperLog::LogError("AddStates - a state with the key \"" + key +
                                             "\" has already been added");
                return;
            }
        }
        state->SetStateController(this);
        state->OnEnter = engine::Bind(this, &StatesController::DoEnterStateDone);
        state->OnExit = engine::Bind(this, &StatesController::DoExitStateDone);
        state->OnExitImmediately = engine::Bind(this, &StatesController::DoExitImmediately);
        _states.emplace_back(std::move(key), engine::Ref<T>(state));
    }

    virtual void ExitState(bool isExitImmediately) {
        // The first transition, or a plain GoTo while a state is still entering: nothing is exited.
        if (!_currentKey || (_isEnteringState && !isExitImmediately)) {
            DoExitStateDone();
            return;
        }
        if (OnExitState) OnExitState(_currentKey);
        T* current = FindState(*_currentKey);
        if (!current) {
            // Its object was destroyed: nothing can report the exit, so finish it here.
            host::DeveloperLog::LogError("ExitState - the state \"" + *_currentKey + "\" no longer exists");
            DoExitStateDone();
            return;
        }
        current->ExitState(isExitImmediately);
    }

    virtual void DoExitImmediately() {
        if (OnExitStateImmediatelyDone) OnExitStateImmediatelyDone(_currentKey);
    }

    virtual void LoadNextState() {
        _currentKey = _nextKey;
        EnterState();
    }

    virtual void EnterState() {
        _isEnteringState = true;
        if (OnEnterState) OnEnterState(_currentKey);
        T* next = _currentKey ? FindState(*_currentKey) : nullptr;
        if (!next) {
            host::DeveloperLog::LogError("EnterState - the state \"" + _currentKey.value_or("") +
                                         "\" no longer exists");
            return;
        }
        next->EnterState();
    }

    // The live state under the key, or null.
    T* FindState(const std::string& key) const {
        for (auto& entry : _states)
            if (entry.first == key) return entry.second.Get();
        return nullptr;
    }

    std::string _nextKey;
    std::optional<std::string> _currentKey;
    // In the order added (the order Reset walks them).
    std::vector<std::pair<std::string, engine::Ref<T>>> _states;
    bool _isEnteringState = false;

private:
    bool _isTransitioning = false;
};

}  // namespace core
