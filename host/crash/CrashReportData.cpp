/*
 * Converts a crash report to JSON text and back. Writing puts out every field, while reading
 * insists only on a JSON object with a valid uuid, so a report with no timestamp or with an odd
 * attribute still loads.
 */
#include "host/crash/CrashReportData.h"

#include <nlohmann/json.hpp>

#include "engine/crypto/Guid.h"
#include "engine/json/Json.h"

namespace host {

std::string CrashReportData::ToJson() const {
    nlohmann::ordered_json j;
    j["uuid"] = uuid;
    j["timestamp"] = timestamp;
    j["classifier"] = classifier;
    j["message"] = message;
    j["stackTrace"] = stackTrace;
    // Created before the loop, so a report without attributes still writes an empty object instead
    // of leaving the key out.
    j["attributes"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attributes) j["attributes"][key] = value;
    j["attachments"] = attachmentPaths;
    return engine::json::Dump(j);
}

std::optional<CrashReportData> CrashReportData::FromJson(const std::string& text) {
    std::optional<nlohmann::ordered_json> j = engine::json::Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    CrashReportData data;
    data.uuid = engine::json::GetString(*j, "uuid");
    if (!engine::crypto::Guid::Parse(data.uuid)) return std::nullopt;
    // A missing, fractional or textual timestamp leaves the default 0, which the store sorts ahead
    // of any later time.
    if (auto it = j->find("timestamp"); it != j->end() && it->is_number_integer()) data.timestamp = it->get<int64_t>();
    data.classifier = engine::json::GetString(*j, "classifier");
    data.message = engine::json::GetString(*j, "message");
    data.stackTrace = engine::json::GetString(*j, "stackTrace");
    // A value that is not a string is skipped on its own; the other entries are kept.
    if (auto it = j->find("attributes"); it != j->end() && it->is_object())
        for (const auto& [key, value] : it->items())
            if (value.is_string()) data.attributes[key] = value.get<std::string>();
    if (auto it = j->find("attachments"); it != j->end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) data.attachmentPaths.push_back(path.get<std::string>());
    return data;
}

}  // namespace host
