#include "tools/ContentHost.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "tools/BackendRoutes.h"

namespace tools {

std::string DefaultContentDataFolder() {
    // Beside the backend answers, whose folder the build names.
    return (std::filesystem::path(DefaultBackendDataFolder()).parent_path() / "content-data").string();
}

std::string ServeGameContent(TestBackend& backend, const std::string& dataFolder) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(dataFolder) / "catalog.json", ec))
        engine::Debug::LogError("Content host folder has no catalog: " + dataFolder);
    backend.ServeFolder("/content", dataFolder);
    return backend.Url("/content");
}

}  // namespace tools
