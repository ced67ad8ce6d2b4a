/*
 * Normalises the three roots once, at construction, and then hands out copies; two of the getters
 * also make sure that their folder exists.
 */
#include "engine/services/DataPaths.h"

#include <filesystem>
#include <system_error>

#include "engine/services/FileUtil.h"

namespace engine {

namespace {

std::string Normalise(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(root, ec);
    // Without a current directory the path stays relative instead of throwing.
    if (ec) abs = root;
    // Works on the text alone, so links are not resolved: "/a/./b/../c/" becomes "/a/c/", then
    // loses its slash. "/" stays.
    std::string s = abs.lexically_normal().generic_string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

const std::string& Created(const std::string& path) {
    // The path is returned even if this fails.
    if (!File::DirectoryExists(path)) File::CreateDirectory(path);  // logs its own failure
    return path;
}

}  // namespace

DataPaths::DataPaths(std::filesystem::path persistent, std::filesystem::path streaming,
                     std::filesystem::path temp)
    : _persistent(Normalise(persistent)), _streaming(Normalise(streaming)), _temp(Normalise(temp)) {}

std::string DataPaths::PersistentDataPath() const {
    return Created(_persistent);
}
std::string DataPaths::StreamingAssetsPath() const {
    return _streaming;
}
std::string DataPaths::TemporaryCachePath() const {
    return Created(_temp);
}

}  // namespace engine
