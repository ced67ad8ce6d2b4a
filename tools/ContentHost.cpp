/*
 * Publishes the games' content on the test backend under "/content", with a scenario's own files
 * layered over the standing ones.
 */
#include "tools/ContentHost.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "tools/BackendRoutes.h"

namespace tools {

std::string DefaultContentDataFolder() {
    // Beside the backend answers, whose folder the build names.
    return (std::filesystem::path(DefaultBackendDataFolder()).parent_path() / "content-data").string();
}

std::string ServeGameContent(TestBackend& backend, const std::string& dataFolder) {
    std::vector<std::string> folders{dataFolder};
    if (AnswerFolders(dataFolder).size() > 1)  // a scenario: its own content over the standing one
        folders = {(std::filesystem::path(dataFolder) / "content-data").string(), DefaultContentDataFolder()};
    std::error_code ec;
    // One catalog in either folder is enough. Without one the error is logged and the folders are
    // served all the same.
    if (std::none_of(folders.begin(), folders.end(), [&](const std::string& folder) {
            return std::filesystem::is_regular_file(std::filesystem::path(folder) / "catalog.json", ec);
        }))
        engine::Debug::LogError("Content host folder has no catalog: " + dataFolder);
    // The order of registration is the order of precedence: folders under one prefix are asked in
    // the order they were added, so the scenario's folder must come first.
    for (const std::string& folder : folders) backend.ServeFolder("/content", folder);
    return backend.Url("/content");
}

}  // namespace tools
