#pragma once
#include "host/messages/PayloadMessage.h"

namespace host {

// Common base of the loading-screen records: it only fixes the type number 14.
struct PayloadLoadingGame : PayloadMessage {
    int swiftMessageType() const override { return NativeConstants::SwiftMessage::LoadingGame; }
};

}  // namespace host
