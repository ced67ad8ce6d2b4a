#include "tools/CollectibleMediaRoutes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FileUtil.h"

namespace tools {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = engine::File::ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Answers with the collectible's own file when there is one, else with the shared one.
// The first of the answer folders that holds either wins.
void Answer(const std::vector<std::string>& folders, const std::optional<std::string>& own, const std::string& shared,
            const char* contentType, TestResponse& response) {
    std::optional<std::string> body;
    for (const std::filesystem::path folder : folders) {
        if (own) body = ReadFile(folder / *own);
        if (!body) body = ReadFile(folder / shared);
        if (body) break;
    }
    if (!body) {
        engine::Debug::LogError("Backend answer file missing: " +
                                (std::filesystem::path(folders.front()) / shared).string());
        response.status = 500;
        response.contentType = "application/json";
        response.body = R"({"error":"answer file missing"})";
        return;
    }
    response.contentType = contentType;
    response.body = std::move(*body);
}

// The path segment at `index` (0-based, after the leading '/'); empty when there is none.
std::string Segment(const std::string& path, size_t index) {
    size_t start = 1;
    for (size_t i = 0; i < index; ++i) {
        start = path.find('/', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    if (start > path.size()) return {};
    return path.substr(start, path.find('/', start) - start);
}

// Ids name files, so only plain id characters pick a collectible's own file.
bool IsPlainId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

}  // namespace

void AddCollectibleMediaRoutes(TestBackend& backend, const std::string& dataFolder) {
    const std::vector<std::string> folders = AnswerFolders(dataFolder);
    backend.Route("GET", "^/images/collectibles/[^/]+\\.png",
                  [folders](const RecordedRequest& request, TestResponse& response) {
                      std::string name = Segment(request.path, 2);  // "<id>.png"
                      std::string id = name.substr(0, name.size() - std::string(".png").size());
                      std::optional<std::string> own;
                      if (IsPlainId(id)) own = "collectible-" + id + ".png";
                      Answer(folders, own, "collectible.png", "image/png", response);
                  });
    // The clip is a few bytes only: nothing in the client plays it.
    backend.Route("GET", "^/game_assets/[^/]+/collectibles/[^/]+/videos/(intro|outro)\\.mp4",
                  [folders](const RecordedRequest& request, TestResponse& response) {
                      std::string id = Segment(request.path, 3);
                      std::string file = Segment(request.path, 5);  // "intro.mp4" or "outro.mp4"
                      std::optional<std::string> own;
                      if (IsPlainId(id)) own = "collectible-video-" + id + "-" + file;
                      Answer(folders, own, "collectible-video.mp4", "video/mp4", response);
                  });
}

}  // namespace tools
