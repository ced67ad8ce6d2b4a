#pragma once
#include <deque>
#include <string>

#include "backend/legacy/ILegacyMessages.h"
#include "core/Singleton.h"
#include "core/ui/legacy/MessageItem.h"
#include "core/ui/legacy/MessageTypes.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

namespace core {

class ILegacyMessageBoxes;

// Short messages of the older screens, shown one at a time in the app's shared message boxes
// (the prompt manager's, or those handed over through ILegacyMessageBoxes): a message of a fixed type, a
// custom text, or a custom text with two buttons. While one is on screen the others wait in order; a type
// already on screen is not queued again. A message may hide itself after some seconds of game time.
//
// The automatic hide belongs to the message on screen: it ends when that message is hidden or
// replaced, and it hides only the box the manager filled last, so a box another screen is using
// stays up.
class MessageManager : public Singleton<MessageManager>, public backend::ILegacyMessages {
public:
    using Callback = engine::Delegate<void()>;

    static constexpr const char* TemplateName = "MessageManager";
    // Registers the builder of the manager's object under `TemplateName` in the current engine.
    static void RegisterTemplate();

    MessageManager() = default;
    // The queue and the message on screen; a copy runs no automatic hide.
    MessageManager(const MessageManager& other);

    // `fadeTime` is accepted for the callers; the boxes fade as they do. The font size is
    // `textSize` x 2.
    void Show(const std::string& customText, bool showPanel, float fadeTime, bool forceShow, bool autoHide,
              float showTime, int textSize);
    void Show(MessageTypes message, bool showPanel, float fadeTime, bool forceShow, bool autoHide,
              float showTime, int textSize);
    // A custom text in the two-button box; either button calls its callback, then
    // `HideActiveMessage`.
    void ShowWithButtons(const std::string& customText, const std::string& buttonTextLeft,
                         const std::string& buttonTextRight, Callback callbackButtonLeft,
                         Callback callbackButtonRight, bool showPanel, float fadeTime, bool forceShow,
                         bool autoHide, float showTime, int textSize);

    // Hides both boxes at once, then shows the oldest queued message, if any.
    void HideActiveMessage();
    // `HideActiveMessage` when `message` is the type on screen.
    void HideMessage(MessageTypes message);
    // Drops every queued message; with the flag, hides the one on screen too.
    void ClearAllMessages(bool hideActiveMessage);

    // The type's localized term (the custom text for CUSTOM_TEXT; empty for NONE and unknown values).
    static std::string GetMessageFromType(MessageTypes message, const std::string& customText);

    MessageTypes ActiveMessage() const { return activeMessage; }

    // The legacy data manager's way in (type numbers as MessageTypes); the registered manager is
    // also the one it reaches.
    void ShowMessage(int type, bool showPanel, float fadeTime, bool forceShow, bool autoHide, float showTime,
                     int textSize) override;
    void HideMessage(int type) override;
    void ShowCustomText(const std::string& customText, bool showPanel, float fadeTime, bool forceShow,
                        bool autoHide, float showTime, int textSize) override;

    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    enum class Box { None, OneButton, TwoButton };

    void ShowMessage(const std::string& customText, MessageTypes message, float fadeTime, bool showPanel,
                     bool autoHide, float duration, int textSize);
    void ShowMessageWithButtons(const std::string& customText, const std::string& buttonTextLeft,
                                const std::string& buttonTextRight, Callback callbackButtonLeft,
                                Callback callbackButtonRight, bool showPanel, bool autoHide, float showTime,
                                int textSize);
    void ShowNextMessage();
    void AutoHideActiveMessage();
    void StartAutoHide(float duration);
    void StopAutoHide();
    engine::Routine AutoHide(float duration);
    // The boxes handed over, else the prompt manager's.
    static ILegacyMessageBoxes& Boxes();

    std::deque<MessageItem> Messages;
    MessageTypes activeMessage = MessageTypes::NONE;
    engine::RoutineHandle _autoHideCR;
    Box _lastFilled = Box::None;
};

}  // namespace core
