#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

// One crash report as the client stores and sends it (a JSON object with these keys).
struct CrashReportData {
    std::string uuid;              // "uuid": names the stored file
    int64_t timestamp = 0;         // "timestamp": whole seconds since 1970-01-01 UTC
    std::string classifier;        // "classifier": the kind of error
    std::string message;           // "message"
    std::string stackTrace;        // "stackTrace"
    std::map<std::string, std::string> attributes;  // "attributes": text to text
    std::vector<std::string> attachmentPaths;        // "attachments": file paths

    std::string ToJson() const;
    // None for text that is not a report object or whose uuid is not a GUID.
    static std::optional<CrashReportData> FromJson(const std::string& text);
};

}  // namespace host
