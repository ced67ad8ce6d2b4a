#pragma once
#include <string>
#include <typeinfo>

#include "core/IComponentSetup.h"
#include "core/ui/prompts/IPromptUI.h"

namespace core {

class MessageBoxUI;
class MessageBoxYesNoUI;
class IWarningPromptsUI;

// The app-wide owner of the full-screen prompts (each registered under its key, see
// AppConstants::Prompts), of the shared one- and two-button message boxes and of the rotating
// warning prompts. Reached through the app controller's `GetUIPromptManager`.
class IPromptManagerUI : public virtual IComponentSetup {
public:
    IPromptManagerUI() = default;
    IPromptManagerUI(const IPromptManagerUI&) = default;
    IPromptManagerUI& operator=(const IPromptManagerUI&) = delete;

    // The shared boxes; null before set-up and after clean-up.
    virtual MessageBoxUI* GetMessageBoxUI() const = 0;
    virtual MessageBoxYesNoUI* GetMessageBoxYesNoUI() const = 0;
    // The prompt registered under `key` as a `T`: null when none is, and null with an error
    // logged when the prompt there is not a `T`.
    template <class T>
    T* GetPrompt(const std::string& key) const;
    // The prompt registered under `key`, or null.
    virtual IPromptUI* GetPrompt(const std::string& key) const = 0;
    // A registered prompt reports itself visible.
    virtual bool IsPromptVisible() const = 0;
    // The immediate `Hide` of every registered prompt; running cycles stay open.
    virtual void HideAll() = 0;
    virtual IWarningPromptsUI* GetWarningPrompts() const = 0;

protected:
    static void LogWrongPromptType(const std::string& key, const std::type_info& asked);
};

template <class T>
T* IPromptManagerUI::GetPrompt(const std::string& key) const {
    IPromptUI* prompt = GetPrompt(key);
    if (!prompt) return nullptr;
    T* typed = dynamic_cast<T*>(prompt);
    if (!typed) LogWrongPromptType(key, typeid(T));
    return typed;
}

}  // namespace core
