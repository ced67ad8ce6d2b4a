/*
 * Locates, reads and tests for files in the built-in data folder; Read and Exists both go through
 * Path, so they look in the same place.
 */
#include "backend/content/BuiltInData.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "host/log/DeveloperLog.h"

namespace backend {

std::string BuiltInData::Path(const std::string& fileName) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // Without an engine the relative default applies: "a.json" becomes content/data/a.json,
    // resolved against the working directory.
    std::filesystem::path streaming = e ? e->Paths().StreamingAssetsPath() : "content/streaming";
    // The data folder sits beside the streaming assets in content/.
    return (streaming.parent_path() / "data" / fileName).generic_string();
}

std::optional<std::string> BuiltInData::Read(const std::string& fileName) {
    std::optional<std::string> text = engine::File::ReadAllText(Path(fileName));
    if (!text) host::DeveloperLog::LogError("BuiltInData: could not read " + fileName);
    return text;
}

bool BuiltInData::Exists(const std::string& fileName) { return engine::File::Exists(Path(fileName)); }

}  // namespace backend
