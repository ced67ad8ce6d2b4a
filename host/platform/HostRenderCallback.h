#pragma once
#include <string>

#include "host/platform/AndroidJavaObject.h"

namespace host {

// This machine's stand-in for the Android host's callback object: its message-receiving method
// hands every message to the engine's host channel, where the receiver of the C entry points and
// the host simulator get it.
class HostRenderCallback : public AndroidJavaObject {
public:
    static constexpr const char* ClassName = "com.application.zarvo.RenderCallback";
    // The static accessor of the callback object.
    static constexpr const char* InstanceMethod = "getInstance";
    // Takes the JSON text of one host message.
    static constexpr const char* MessageMethod = "onGameLayerMessage";

    bool Call(const std::string& method, const std::string& argument) override;
};

}  // namespace host
