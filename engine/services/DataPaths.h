#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The application's folders, from roots given by the host (or a test). Paths are absolute, use
// '/' and have no trailing slash. The persistent-data and temporary-cache folders are created when
// asked for, so a cache cleared by deleting its folder comes back on the next use; the
// streaming-assets folder is read-only content and is never created.
class DataPaths {
public:
    DataPaths(std::filesystem::path persistent, std::filesystem::path streaming, std::filesystem::path temp);

    std::string PersistentDataPath() const;
    std::string StreamingAssetsPath() const;
    std::string TemporaryCachePath() const;

private:
    std::string _persistent;
    std::string _streaming;
    std::string _temp;
};

}  // namespace engine
