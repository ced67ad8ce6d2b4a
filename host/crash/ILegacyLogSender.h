#pragma once

namespace host {

struct PayloadMessageBugfender;

// The legacy host bridge (a target above this one) as the iOS log connector reaches it: it sends
// one remote log line as the legacy host message type 11. The bridge registers itself here while
// it exists.
class ILegacyLogSender {
public:
    virtual ~ILegacyLogSender() = default;
    virtual void SendLogLine(const PayloadMessageBugfender& line) = 0;

    // The registered sender of the current engine; null when none is registered or its
    // component has been destroyed.
    static ILegacyLogSender* Current();
    // Registers `sender` (an engine object, held weakly); null clears.
    static void SetCurrent(ILegacyLogSender* sender);
};

}  // namespace host
