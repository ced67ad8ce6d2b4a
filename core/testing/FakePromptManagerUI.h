#pragma once
#include <string>

#include "core/ComponentSetup.h"
#include "core/ui/prompts/IPromptManagerUI.h"

namespace core {

// A prompt manager for tests that holds only the shared message boxes it is given: no prompts,
// none visible, no warning prompts.
class FakePromptManagerUI : public ComponentSetup, public virtual IPromptManagerUI {
public:
    MessageBoxUI* box = nullptr;
    MessageBoxYesNoUI* yesNo = nullptr;
    MessageBoxUI* GetMessageBoxUI() const override { return box; }
    MessageBoxYesNoUI* GetMessageBoxYesNoUI() const override { return yesNo; }
    IPromptUI* GetPrompt(const std::string&) const override { return nullptr; }
    bool IsPromptVisible() const override { return false; }
    void HideAll() override {}
    IWarningPromptsUI* GetWarningPrompts() const override { return nullptr; }
};

}  // namespace core
