/*
 * Raises the data-change events and moves whole text files to and from the streaming-assets
 * folder. The JSON templates go through these untyped functions, which log a failed read or write
 * and also return it.
 */
#include "core/DataManager.h"

#include "engine/core/Engine.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "host/log/DeveloperLog.h"

namespace core {

void DataManager::UpdateUserData() {
    if (OnUpdateUserData) OnUpdateUserData(*this);
}

void DataManager::UpdateAudioData() {
    if (OnUpdateAudioData) OnUpdateAudioData(*this);
}

// Needs a current engine, which both callers check first. The name is appended after a slash as
// given.
std::string DataManager::GetPath(const std::string& fileName) {
    return engine::Engine::Current().Paths().StreamingAssetsPath() + "/" + fileName;
}

std::optional<std::string> DataManager::ReadDataFile(const std::string& fileName) const {
    // Without an engine no path can be built, so this gives none and, unlike a failed read, logs
    // nothing.
    if (!engine::Engine::CurrentOrNull()) return std::nullopt;
    std::optional<std::string> text = engine::File::ReadAllText(GetPath(fileName));
    if (!text) host::DeveloperLog::LogError("DataManager: could not read " + fileName);
    return text;
}

bool DataManager::WriteDataFile(const std::string& fileName, const std::string& text) const {
    if (!engine::Engine::CurrentOrNull()) return false;
    bool ok = engine::File::WriteAllText(GetPath(fileName), text);
    if (!ok) host::DeveloperLog::LogError("DataManager: could not write " + fileName);
    return ok;
}

}  // namespace core
