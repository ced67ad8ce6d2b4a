#pragma once
#include <string>
#include <utility>

#include "core/ui/legacy/MessageTypes.h"
#include "engine/core/Delegate.h"

namespace core {

// One message waiting in the legacy message manager's queue.
struct MessageItem {
    using Callback = engine::Delegate<void()>;

    std::string CustomText;
    MessageTypes Message = MessageTypes::NONE;
    bool ShowPanel = true;
    float FadeTime = 0;  // kept for the callers; the display does not depend on it
    bool AutoHide = false;
    float Duration = 0;
    int TextSize = 0;
    std::string ButtonTextLeft;
    std::string ButtonTextRight;
    Callback CallbackButtonLeft;
    Callback CallbackButtonRight;
    // Made by the two-button constructor: shown in the two-button box even with empty captions.
    bool WithButtons = false;

    MessageItem(std::string customText, MessageTypes message, float fadeTime, bool showPanel, bool autoHide,
                float duration, int textSize)
        : CustomText(std::move(customText)),
          Message(message),
          ShowPanel(showPanel),
          FadeTime(fadeTime),
          AutoHide(autoHide),
          Duration(duration),
          TextSize(textSize) {}

    MessageItem(std::string customText, MessageTypes message, float fadeTime, bool showPanel, bool autoHide,
                float duration, int textSize, std::string buttonTextLeft, std::string buttonTextRight,
                Callback callbackButtonLeft, Callback callbackButtonRight)
        : MessageItem(std::move(customText), message, fadeTime, showPanel, autoHide, duration, textSize) {
        ButtonTextLeft = std::move(buttonTextLeft);
        ButtonTextRight = std::move(buttonTextRight);
        CallbackButtonLeft = std::move(callbackButtonLeft);
        CallbackButtonRight = std::move(callbackButtonRight);
        WithButtons = true;
    }
};

}  // namespace core
