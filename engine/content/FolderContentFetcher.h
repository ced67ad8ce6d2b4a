#pragma once
#include <filesystem>

#include "engine/content/IContentFetcher.h"

namespace engine::content {

// A content host that is a local folder. Files are read on the engine's worker threads.
class FolderContentFetcher : public IContentFetcher {
public:
    explicit FolderContentFetcher(std::filesystem::path root);

    void Fetch(const std::string& path, Progress progress, Done done) override;
    std::optional<std::vector<std::string>> ListFiles(const std::string& folder) override;
    std::string Describe() const override;

    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace engine::content
