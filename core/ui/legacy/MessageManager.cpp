/*
 * Shows one message at a time. A show call fills a box at once when nothing is active or it is
 * forced; otherwise the message is queued, unless its fixed type is already on screen. Hiding,
 * whether by button, by call or by timer, ends in ShowNextMessage, which shows the oldest queued
 * item or returns to idle. activeMessage marks the manager as busy, with NONE meaning idle, and
 * _lastFilled tells the timer which box to hide.
 */
#include "core/ui/legacy/MessageManager.h"

#include "core/ui/legacy/ILegacyMessageBoxes.h"
#include "core/ui/legacy/PromptManagerMessageBoxes.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "host/localization/ScriptLocalization.h"

namespace core {

void MessageManager::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(
        TemplateName, [](engine::SceneObject& root) { root.AddComponent<MessageManager>(); });
}

// _autoHideCR is left out because the handle names a routine started by the source, which the copy
// must not stop.
MessageManager::MessageManager(const MessageManager& other)
    : Singleton<MessageManager>(other),
      Messages(other.Messages),
      activeMessage(other.activeMessage),
      _lastFilled(other._lastFilled) {}

// Looked up on each call, so boxes handed over or withdrawn later count from the next show or
// hide.
ILegacyMessageBoxes& MessageManager::Boxes() {
    if (ILegacyMessageBoxes* boxes = ILegacyMessageBoxes::Current()) return *boxes;
    return engine::Engine::Current().GetRegistry().Get<PromptManagerMessageBoxes>();
}

std::string MessageManager::GetMessageFromType(MessageTypes message, const std::string& customText) {
    using L = host::ScriptLocalization;
    switch (message) {
        case MessageTypes::CUSTOM_TEXT:
            return customText;
        case MessageTypes::CORE_CONNECTION_FAIL_RESTART_GAME:
            return L::CORE_CONNECTION_FAIL_RESTART_GAME();
        case MessageTypes::CORE_CONNECTION_FAIL_RESTART_APP:
            return L::CORE_CONNECTION_FAIL_RESTART_APP();
        case MessageTypes::CORE_SEND_DB_FAIL:
            return L::CORE_SEND_DB_FAIL();
        case MessageTypes::CORE_ERROR_OOPS:
            return L::CORE_ERROR_OOPS();
        case MessageTypes::CORE_GO:
            return L::CORE_GO();
        case MessageTypes::CORE_UNCOLLECTED_ITEM:
            return L::CORE_UNCOLLECTED_ITEM();
        case MessageTypes::CORE_REFRESHING:
            return L::CORE_REFRESHING();
        case MessageTypes::CORE_LOCATION_SERVICES_DEVICE:
            return L::CORE_LOCATION_SERVICES_DEVICE();
        case MessageTypes::MAPSVIEW_UNSUPPORTEDAPPVERSION:
            return L::MAPSVIEW_UNSUPPORTEDAPPVERSION();
        case MessageTypes::PLUMORA_REWARDS_FIRST_BIRD_COLLECTED:
            return L::PLUMORA_REWARDS_FIRST_BIRD_COLLECTED();
        case MessageTypes::NONE:
            break;
    }
    return {};
}

void MessageManager::Show(const std::string& customText, bool showPanel, float fadeTime, bool forceShow,
                          bool autoHide, float showTime, int textSize) {
    // A custom text is queued even when the same text is on screen; the duplicate check covers
    // fixed types alone.
    if (activeMessage != MessageTypes::NONE && !forceShow) {
        Messages.emplace_back(customText, MessageTypes::CUSTOM_TEXT, fadeTime, showPanel, autoHide, showTime,
                              textSize);
        return;
    }
    ShowMessage(customText, MessageTypes::CUSTOM_TEXT, fadeTime, showPanel, autoHide, showTime, textSize);
}

void MessageManager::Show(MessageTypes message, bool showPanel, float fadeTime, bool forceShow, bool autoHide,
                          float showTime, int textSize) {
    // Only the type on screen is compared, not the queue: with CORE_GO active, two calls for
    // CORE_REFRESHING queue two items.
    if (activeMessage == MessageTypes::NONE || forceShow) {
        ShowMessage("", message, fadeTime, showPanel, autoHide, showTime, textSize);
    } else if (message != activeMessage) {
        Messages.emplace_back("", message, fadeTime, showPanel, autoHide, showTime, textSize);
    }
}

void MessageManager::ShowWithButtons(const std::string& customText, const std::string& buttonTextLeft,
                                     const std::string& buttonTextRight, Callback callbackButtonLeft,
                                     Callback callbackButtonRight, bool showPanel, float fadeTime,
                                     bool forceShow, bool autoHide, float showTime, int textSize) {
    if (activeMessage != MessageTypes::NONE && !forceShow) {
        // The longer constructor sets WithButtons, which later leads the item back to the
        // two-button box with its callbacks.
        Messages.emplace_back(customText, MessageTypes::CUSTOM_TEXT, fadeTime, showPanel, autoHide, showTime,
                              textSize, buttonTextLeft, buttonTextRight, std::move(callbackButtonLeft),
                              std::move(callbackButtonRight));
        return;
    }
    ShowMessageWithButtons(customText, buttonTextLeft, buttonTextRight, std::move(callbackButtonLeft),
                           std::move(callbackButtonRight), showPanel, autoHide, showTime, textSize);
}

void MessageManager::ShowMessage(const std::string& customText, MessageTypes message, float /*fadeTime*/,
                                 bool showPanel, bool autoHide, float duration, int textSize) {
    activeMessage = message;
    // A forced show may replace a message whose timer is still running; left alone, that timer
    // would hide the new message too early.
    StopAutoHide();
    _lastFilled = Box::OneButton;
    Boxes().ShowMessageBox(GetMessageFromType(message, customText), static_cast<float>(textSize) * 2,
                           showPanel);
    if (autoHide) StartAutoHide(duration);
}

void MessageManager::ShowMessageWithButtons(const std::string& customText, const std::string& buttonTextLeft,
                                            const std::string& buttonTextRight, Callback callbackButtonLeft,
                                            Callback callbackButtonRight, bool showPanel, bool autoHide,
                                            float showTime, int textSize) {
    activeMessage = MessageTypes::CUSTOM_TEXT;
    StopAutoHide();
    // The button handlers hold a Ref rather than `this`, since a callback may destroy the manager
    // before the hide that follows it.
    engine::Ref<MessageManager> self(this);
    Callback onYes = [self, callbackButtonLeft] {
        // Runs while this message still counts as active, so an unforced custom text shown from
        // inside the callback is queued and gets its turn through the hide below.
        if (callbackButtonLeft) callbackButtonLeft();
        if (MessageManager* manager = self.Get()) manager->HideActiveMessage();
    };
    Callback onNo = [self, callbackButtonRight] {
        if (callbackButtonRight) callbackButtonRight();
        if (MessageManager* manager = self.Get()) manager->HideActiveMessage();
    };
    _lastFilled = Box::TwoButton;
    Boxes().ShowMessageBoxYesNo(customText, static_cast<float>(textSize) * 2, showPanel, buttonTextLeft,
                                buttonTextRight, std::move(onYes), std::move(onNo));
    if (autoHide) StartAutoHide(showTime);
}

void MessageManager::HideActiveMessage() {
    ILegacyMessageBoxes& boxes = Boxes();
    // Both boxes are hidden before the next message is shown; hiding afterwards would take that
    // message down again.
    boxes.HideMessageBoxYesNo();
    boxes.HideMessageBox();
    ShowNextMessage();
}

// The timer's counterpart of HideActiveMessage. _lastFilled has to be read before ShowNextMessage,
// which sets it for the next message or back to None.
void MessageManager::AutoHideActiveMessage() {
    if (_lastFilled == Box::TwoButton) Boxes().HideMessageBoxYesNo();
    if (_lastFilled == Box::OneButton) Boxes().HideMessageBox();
    ShowNextMessage();
}

void MessageManager::ShowNextMessage() {
    // A hide while idle ends here and touches neither the queue nor the timer.
    if (activeMessage == MessageTypes::NONE) return;
    // The message that leaves the screen takes its automatic hide with it.
    StopAutoHide();
    if (Messages.empty()) {
        activeMessage = MessageTypes::NONE;
        _lastFilled = Box::None;
        return;
    }
    // Taken out of the queue before it is shown, so the references passed on point into this local
    // item and stay valid whatever happens to the queue meanwhile.
    MessageItem item = std::move(Messages.front());
    Messages.pop_front();
    if (item.WithButtons)
        ShowMessageWithButtons(item.CustomText, item.ButtonTextLeft, item.ButtonTextRight,
                               std::move(item.CallbackButtonLeft), std::move(item.CallbackButtonRight),
                               item.ShowPanel, item.AutoHide, item.Duration, item.TextSize);
    else
        ShowMessage(item.CustomText, item.Message, item.FadeTime, item.ShowPanel, item.AutoHide,
                    item.Duration, item.TextSize);
}

void MessageManager::WhenCreated() {
    Singleton::WhenCreated();
    // Only the object the singleton names as its instance registers, so a second manager leaves
    // the existing registration alone.
    if (Instance() == this) backend::ILegacyMessages::SetCurrent(this);
}

void MessageManager::WhenDestroyed() {
    // The check keeps a manager that is not the registered one from withdrawing the one that is.
    if (backend::ILegacyMessages::Current() == this) backend::ILegacyMessages::SetCurrent(nullptr);
    Singleton::WhenDestroyed();
}

void MessageManager::ShowMessage(int type, bool showPanel, float fadeTime, bool forceShow, bool autoHide,
                                 float showTime, int textSize) {
    // A number without an enumerator, such as 50, shows an empty text and still counts as the
    // active message until it is hidden.
    Show(static_cast<MessageTypes>(type), showPanel, fadeTime, forceShow, autoHide, showTime, textSize);
}

void MessageManager::HideMessage(int type) { HideMessage(static_cast<MessageTypes>(type)); }

void MessageManager::ShowCustomText(const std::string& customText, bool showPanel, float fadeTime, bool forceShow,
                                    bool autoHide, float showTime, int textSize) {
    Show(customText, showPanel, fadeTime, forceShow, autoHide, showTime, textSize);
}

void MessageManager::HideMessage(MessageTypes message) {
    // Queued messages of the same type stay in the queue and are still shown in their turn.
    if (message == activeMessage) HideActiveMessage();
}

void MessageManager::ClearAllMessages(bool hideActiveMessage) {
    // Emptied first, so the hide finds no successor and leaves the manager idle. Without the flag,
    // the message on screen stays until something hides it.
    Messages.clear();
    if (hideActiveMessage) HideActiveMessage();
}

// The member remembers a single routine, so both callers run StopAutoHide before they start
// another.
void MessageManager::StartAutoHide(float duration) {
    _autoHideCR = StartRoutine(AutoHide(duration));
}

void MessageManager::StopAutoHide() {
    if (!_autoHideCR) return;
    // The member is emptied before the routine is stopped, so it never names a routine that has
    // already been ended here.
    engine::RoutineHandle running = _autoHideCR;
    _autoHideCR = {};
    StopRoutine(running);
}

engine::Routine MessageManager::AutoHide(float duration) {
    co_await engine::WaitForSeconds{duration};
    // Cleared before the hide because ShowNextMessage calls StopAutoHide, which would otherwise
    // stop the very routine that is running it.
    _autoHideCR = {};
    AutoHideActiveMessage();
}

}  // namespace core
