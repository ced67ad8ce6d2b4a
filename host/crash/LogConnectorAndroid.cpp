/*
 * Forwards each log line to the native-log sink, turning the level into a one-letter method name.
 * Whether a sink took the line is ignored.
 */
#include "host/crash/LogConnectorAndroid.h"

#include "host/crash/NativeLog.h"

namespace host {

void LogConnectorAndroid::LogDebug(const std::string& tag, const std::string& text) {
    NativeLog::Write("d", tag, text);
}

void LogConnectorAndroid::LogWarning(const std::string& tag, const std::string& text) {
    NativeLog::Write("w", tag, text);
}

void LogConnectorAndroid::LogError(const std::string& tag, const std::string& text) {
    NativeLog::Write("e", tag, text);
}

}  // namespace host
