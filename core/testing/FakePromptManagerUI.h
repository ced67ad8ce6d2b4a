#pragma once
#include <map>
#include <string>

#include "core/ComponentSetup.h"
#include "core/ui/prompts/IPromptManagerUI.h"

namespace core {

// A prompt manager for tests that holds only what it is given: the shared message boxes and the
// prompts by key; none counts as visible, no warning prompts.
class FakePromptManagerUI : public ComponentSetup, public virtual IPromptManagerUI {
public:
    MessageBoxUI* box = nullptr;
    MessageBoxYesNoUI* yesNo = nullptr;
    MessageBoxUI* GetMessageBoxUI() const override { return box; }
    MessageBoxYesNoUI* GetMessageBoxYesNoUI() const override { return yesNo; }
    std::map<std::string, IPromptUI*> prompts;
    IPromptUI* GetPrompt(const std::string& key) const override {
        auto it = prompts.find(key);
        return it == prompts.end() ? nullptr : it->second;
    }
    bool IsPromptVisible() const override { return false; }
    void HideAll() override {}
    IWarningPromptsUI* GetWarningPrompts() const override { return nullptr; }
};

}  // namespace core
