#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// Zip archives of a folder, written with Deflate. Entries carry bare names: a file of the folder
// is named by its path relative to the folder ("TrayIcon.png", "sub/a.png"), never with the
// folder's own name in front; an empty sub-folder becomes a "name/" entry. Entries follow the
// folder listing in ordinal path order. Failures are logged and give false / none.
//
// A zip path inside the folder itself is left out of the archive.
bool ZipFolder(const std::filesystem::path& folder, const std::filesystem::path& zipPath);
std::optional<std::vector<uint8_t>> ZipFolderToBytes(const std::filesystem::path& folder);

}  // namespace engine
