#pragma once
#include <string>
#include <vector>

#include "host/platform/OutgoingHostMessage.h"
#include "host/platform/PlatformServiceEditor.h"

namespace host {

// The editor's platform service for tests, keeping every host message it is asked to send
// (compact JSON).
class RecordingPlatform : public PlatformServiceEditor {
public:
    std::vector<std::string> sent;

    void SendHostMessage(const OutgoingHostMessage& message) override {
        sent.push_back(message.write(false));
        PlatformServiceEditor::SendHostMessage(message);
    }
    // The messages whose text holds `part`.
    std::vector<std::string> Containing(const std::string& part) const {
        std::vector<std::string> out;
        for (const std::string& m : sent)
            if (m.find(part) != std::string::npos) out.push_back(m);
        return out;
    }
};

}  // namespace host
