#pragma once
#include <string>
#include <vector>

#include "core/ui/panels/BaseUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/warnings/IWarningPromptsUI.h"
#include "engine/core/Ref.h"

namespace core {

class IAppController;

// Shows the three timed safety prompts of the prompt manager in turn, one per `Warning`; the
// rotation index is shared by every instance for the whole run (kept per engine). Made and set up
// by the prompt manager on its own object.
class WarningPromptsUI : public BaseUI, public virtual IWarningPromptsUI {
public:
    // Base set-up, then the app controller and its prompt manager are looked up.
    void Setup() override;
    // Base clean-up, then both are dropped.
    void Cleanup() override;

    // Runs one cycle of the next prompt; `callback` runs after its fade-out. Without a prompt
    // manager or prompt the warning is logged and ends at once.
    void Warning(engine::Delegate<void()> callback = {}) override;

    // The next prompt's index into `promptKeys`.
    static int PromptKeyIndex();

protected:
    virtual std::vector<std::string> promptKeys() const;
    virtual void DependenciesCleanup();
    virtual void DependenciesSetup();
    virtual void WarningDone();
    virtual void WarningPrompt();
    virtual void WarningPromptDone();
    virtual void WarningPromptIncrement();
    virtual std::string GetPromptKey() const;

    IAppController* appController = nullptr;
    // Held weakly: the manager may go before this component does.
    engine::Ref<IPromptManagerUI> uiPromptManager;
    engine::Delegate<void()> warningCallback;
};

}  // namespace core
