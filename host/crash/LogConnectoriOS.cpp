/*
 * Packs each log line into a payload for the legacy bridge; the three levels differ only in the
 * type text.
 */
#include "host/crash/LogConnectoriOS.h"

#include "host/crash/ILegacyLogSender.h"
#include "host/messages/PayloadMessageBugfender.h"

namespace host {

void LogConnectoriOS::Send(const char* type, const std::string& tag, const std::string& text) {
    // Looked up for each line and not kept, because the bridge can be registered or destroyed
    // between two lines.
    ILegacyLogSender* bridge = ILegacyLogSender::Current();
    if (!bridge) return;
    PayloadMessageBugfender line;
    line.type = type;
    line.tag = tag;
    line.message = text;
    bridge->SendLogLine(line);
}

void LogConnectoriOS::LogDebug(const std::string& tag, const std::string& text) {
    Send("print", tag, text);
}

void LogConnectoriOS::LogWarning(const std::string& tag, const std::string& text) {
    Send("warning", tag, text);
}

void LogConnectoriOS::LogError(const std::string& tag, const std::string& text) {
    Send("error", tag, text);
}

}  // namespace host
