#pragma once
// The JSON halves of DataManager; heavy (nlohmann/json), so only for .cpp files.
#include "core/DataManager.h"
#include "engine/json/JsonRecord.h"
#include "host/log/DeveloperLog.h"

namespace core {

template <class T>
std::optional<T> DataManager::LoadJson(const std::string& fileName) {
    std::optional<std::string> text = ReadDataFile(fileName);
    if (!text) return std::nullopt;
    T value{};
    if (!engine::json::Read(*text, value)) {
        host::DeveloperLog::LogError("DataManager: could not read " + fileName + " as JSON");
        return std::nullopt;
    }
    return value;
}

template <class T>
bool DataManager::SaveJson(const T& data, const std::string& fileName) {
    return WriteDataFile(fileName, engine::json::Write(data));
}

}  // namespace core
