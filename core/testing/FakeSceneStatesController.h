/*
 * Answers scene-state questions from fixed or scripted values and never performs a transition, so
 * a test can check which states the code under test asked for.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "core/ISceneStatesController.h"

namespace core {

// The app's scene machine for tests: records every move; each state exists unless `hasState`
// says otherwise.
class FakeSceneStatesController : public ComponentSetup, public virtual ISceneStatesController {
public:
    std::vector<std::string> goTos;
    // `GoTo` leaves this alone, so a test that needs the move to take effect must set it itself;
    // `nullopt` stands for no current state.
    std::optional<std::string> current = std::string("Game");
    std::function<bool(const std::string&)> hasState;

    void DoEnterStateDone(const std::string&) override {}
    void DoExitStateDone() override {}
    void GoToDefault() override {}
    void GoTo(const std::string& key, bool, bool) override { goTos.push_back(key); }
    const std::optional<std::string>& CurrentKey() const override { return current; }
    bool IsTransitioning() const override { return false; }
    void EnteredScene(ISceneController*) override {}
    ISceneLoader* GetSceneLoader() const override { return nullptr; }
    ITransitionController* GetTransitionController() const override { return nullptr; }
    ISceneController* GetSceneController() const override { return nullptr; }
    // An unset function is checked first, because calling an empty `std::function` throws.
    bool HasState(const std::string& key) const override { return !hasState || hasState(key); }
};

}  // namespace core
