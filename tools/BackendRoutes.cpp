#include "tools/BackendRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "tools/CollectibleMediaRoutes.h"

namespace tools {

std::string DefaultBackendDataFolder() {
#ifdef GAMELAYER_TOOLS_DATA_DIR
    return GAMELAYER_TOOLS_DATA_DIR;
#else
    return "tools/backend-data";
#endif
}

static std::filesystem::path ScenariosFolder() {
    return std::filesystem::path(DefaultBackendDataFolder()).parent_path() / "backend-scenarios";
}

std::string BackendScenarioFolder(const std::string& name) {
    return (ScenariosFolder() / name).string();
}

std::vector<std::string> AnswerFolders(const std::string& dataFolder) {
    std::vector<std::string> folders{dataFolder};
    // Only a scenario falls back: any other folder answers alone, its missing files included.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(dataFolder, ec);
    if (!folder.has_filename()) folder = folder.parent_path();  // a trailing separator
    const std::filesystem::path parent = folder.parent_path();
    if (!ec && std::filesystem::equivalent(parent, ScenariosFolder(), ec)) folders.push_back(DefaultBackendDataFolder());
    return folders;
}

namespace {

constexpr const char* kJson = "application/json";

// How a route builds its answer.
enum class Answer {
    File,       // the fixture file
    EchoBody,   // the request body when it is a JSON object, else the fixture file
    EchoAvatar,  // the multipart field "avatar" when it is a JSON object, else the fixture file
    Translations,  // the fixture file, each table completed from the app's own built-in table
    ChapterTransaction  // for a chapter game, computed from the player's state; else the fixture file
};

struct RouteEntry {
    const char* method;
    const char* path;
    const char* file;
    const char* contentType = kJson;
    int idSegment = -1;  // the path segment (0-based, after the leading '/') that picks a variant
    Answer answer = Answer::File;
    bool byBodyGameId = false;  // the body's "game_id" picks a variant
};

// Every endpoint of the client. Ids are [^/]+ so any game, collectible or board matches.
const std::vector<RouteEntry>& RouteTable() {
    static const std::vector<RouteEntry> table = {
        // App data and account.
        {"GET", "^/client-versions/[^/]+/[^/]+", "app-data.json", kJson, 1},
        {"POST", "/login", "login.json"},
        {"GET", "/users/user-info", "user-info.json"},
        {"GET", "/users", "users.json"},
        {"POST", "/users/coupon-redemption", "coupon-redemption.json"},
        {"PATCH", "/coin-count", "empty.json"},
        {"DELETE", "/flush", "empty.json"},
        {"GET", "/translations", "translations.json", kJson, -1, Answer::Translations},
        // Avatar.
        {"GET", "/users/avatar", "avatar.json"},
        {"PUT", "/users/avatar", "avatar.json", kJson, -1, Answer::EchoAvatar},
        {"PUT", "/users/avatar-options", "avatar.json", kJson, -1, Answer::EchoBody},
        {"PUT", "/users/avatar-images", "avatar.json"},
        {"DELETE", "/users/avatar/delete", "avatar-reset.json"},
        {"GET", "/users/avatar-data", "avatar-data.json"},
        {"PUT", "/avatars/parts", "avatar-parts.json"},
        {"POST", "/avatar-stickers/options", "sticker-packs.json", kJson, -1, Answer::EchoBody},
        {"POST", "^/avatar-stickers/files/[^/]+", "sticker-zip.json", kJson, 2},
        // Games.
        {"GET", "^/games/[^/]+/player-state", "player-state.json", kJson, 1},
        {"PATCH", "^/games/[^/]+/decorations", "decorations.json", kJson, 1},
        {"PATCH", "^/games/[^/]+/level", "experience.json", kJson, 1},
        {"GET", "^/games/[^/]+/impulse-purchase", "impulse-purchases.json", kJson, 1},
        {"POST", "^/games/[^/]+/impulse-purchase", "impulse-offer.json", kJson, 1},
        {"POST", "^/games/[^/]+/impulse-purchase-spendables", "impulse-price.json", kJson, 1},
        {"GET", "^/games/[^/]+/reset-virtual-goods", "empty.json"},
        {"POST", "/user-accomplishments", "empty.json"},
        {"GET", "^/marketplace/[^/]+", "marketplace.json", kJson, 1},
        {"GET", "^/challenges/[^/]+", "challenge.json", kJson, 1},
        {"GET", "^/(public-)?leaderboards/[^/]+", "leaderboard.json", kJson, 1},
        {"GET", "^/(public-)?leaderboards/[^/]+/[^/]+", "leaderboard-board.json", kJson, 1},
        // Transactions.
        {"POST", "/collectible-transactions", "collectible-transaction.json", kJson, -1, Answer::ChapterTransaction, true},
        {"POST", "/spendable-transactions", "spendable-transaction.json", kJson, -1, Answer::File, true},
        {"POST", "^/games/[^/]+/threshold-level-updates", "threshold-level-update.json", kJson, 1},
        {"POST", "/batch-transactions", "batch-transactions.json", kJson, -1, Answer::EchoBody},
        // Crash reports: any 2xx takes the report; its body is ignored.
        {"POST", "/crash/submit", "empty.json"},
    };
    return table;
}

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream stream(path);
    std::string segment;
    while (std::getline(stream, segment, '/'))
        if (!segment.empty()) out.push_back(segment);
    return out;
}

// Ids name files, so only plain id characters pick a variant.
bool IsPlainId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

bool IsJsonObject(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    return !j.is_discarded() && j.is_object();
}

std::optional<std::string> Echoed(const RouteEntry& entry, const RecordedRequest& request) {
    if (entry.answer == Answer::EchoBody && IsJsonObject(request.body)) return request.body;
    if (entry.answer == Answer::EchoAvatar)
        for (const auto& part : request.MultipartParts())
            if (part.name == "avatar" && IsJsonObject(part.content)) return part.content;
    return std::nullopt;
}

// A real backend holds every text the app shows; the standing answer holds a few of its own, so
// each of its language tables gets the keys it lacks from the source tree's
// content/localization/<language>.json (the standing answer's own texts win).
std::string WithBuiltInTexts(std::string body) {
    auto answer = nlohmann::ordered_json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.contains("translations") || !answer["translations"].is_object())
        return body;
    std::filesystem::path builtIn =
        std::filesystem::path(DefaultBackendDataFolder()).parent_path().parent_path() / "content" / "localization";
    for (auto& [language, table] : answer["translations"].items()) {
        if (!IsPlainId(language) || !table.is_object()) continue;
        std::optional<std::string> text = ReadBytes(builtIn / (language + ".json"));
        if (!text) continue;
        auto own = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (own.is_discarded() || !own.contains("key_to_string") || !own["key_to_string"].is_object()) continue;
        auto& strings = table["key_to_string"];
        if (!strings.is_object()) strings = nlohmann::ordered_json::object();
        for (auto& [key, value] : own["key_to_string"].items())
            if (!strings.contains(key)) strings[key] = value;
    }
    return answer.dump(2);
}

// The first folder's copy of the file, read as JSON; none when no folder holds it or it does not read.
std::optional<nlohmann::ordered_json> ReadJson(const std::vector<std::filesystem::path>& folders,
                                               const std::string& file) {
    for (const auto& folder : folders)
        if (std::optional<std::string> text = ReadBytes(folder / file)) {
            auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
            if (json.is_discarded()) return std::nullopt;
            return json;
        }
    return std::nullopt;
}

// A count as the backend keeps it, a 32-bit number: a sum or product that leaves the range stops
// at its end instead of overflowing, and so does a hostile value.
int Saturated(long double value) {
    if (value != value) return 0;  // NaN
    return static_cast<int>(std::clamp<long double>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

// A count's whole value, wide enough for the sums and products of two counts; accomplishment
// counts travel as number texts. 0 for anything else.
long double CountOf(const nlohmann::ordered_json& value) {
    if (value.is_number_unsigned()) return static_cast<long double>(value.get<uint64_t>());
    if (value.is_number_integer()) return static_cast<long double>(value.get<int64_t>());
    if (value.is_number()) return std::trunc(static_cast<long double>(value.get<double>()));
    if (value.is_string()) {
        try {
            return std::trunc(std::stold(value.get<std::string>()));
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

// The chapter game's answer to a collectible transaction, as its backend computes it: the player's
// balance less what was spent plus the rewards of each chapter won, and the chapter's experience
// after the play's gain (kills times each monster's award), not yet graduated. None when the body's
// game is no chapter game of the app data, so the fixture file answers.
std::optional<std::string> ChapterTransactionAnswer(const std::vector<std::filesystem::path>& folders,
                                                    const RecordedRequest& request) {
    using Json = nlohmann::ordered_json;
    Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("game_id") || !body["game_id"].is_string())
        return std::nullopt;
    const std::string gameId = body["game_id"].get<std::string>();
    if (!IsPlainId(gameId)) return std::nullopt;
    std::optional<Json> appData = ReadJson(folders, "app-data.json");
    if (!appData || !appData->contains("client_games") || !(*appData)["client_games"].is_array()) return std::nullopt;
    const Json* game = nullptr;
    for (const Json& entry : (*appData)["client_games"])
        if (entry.contains("game") && entry["game"].is_object() && entry["game"].value("id", "") == gameId)
            game = &entry["game"];
    if (!game || !game->contains("chapter_levels") || !(*game)["chapter_levels"].is_array() ||
        (*game)["chapter_levels"].empty())
        return std::nullopt;
    std::optional<Json> state = ReadJson(folders, "player-state-" + gameId + ".json");
    if (!state) state = ReadJson(folders, "player-state.json");
    if (!state || !state->is_object()) return std::nullopt;
    Json answer = ReadJson(folders, "collectible-transaction.json").value_or(Json::object());
    if (!answer.is_object()) answer = Json::object();

    auto objectOr = [](const Json& json, const char* key) {
        return json.contains(key) && json[key].is_object() ? json[key] : Json::object();
    };
    const Json received = objectOr(body, "collectibles_received");
    const Json spent = objectOr(body, "spendables_spent");
    Json balance = objectOr(*state, "spendables");
    for (const auto& [id, count] : spent.items())
        balance[id] = std::max(0, Saturated(CountOf(balance.value(id, Json(0))) - CountOf(count)));
    Json rewards = Json::object();
    for (const auto& [chapterId, count] : received.items()) {
        if (CountOf(count) <= 0) continue;  // a lost chapter earns nothing
        for (const Json& chapter : (*game).value("collectibles", Json::array())) {
            if (!chapter.is_object() || chapter.value("id", "") != chapterId) continue;
            const Json granted = chapter.contains("rewards") ? objectOr(chapter["rewards"], "spendables") : Json::object();
            for (const auto& [id, amount] : granted.items()) {
                rewards[id] = Saturated(CountOf(rewards.value(id, Json(0))) + CountOf(amount));
                balance[id] = Saturated(CountOf(balance.value(id, Json(0))) + CountOf(amount));
            }
        }
    }

    int gained = 0;
    const Json accomplishments = objectOr(body, "accomplishments");
    for (const auto& [monsterId, contexts] : accomplishments.items()) {
        if (!contexts.is_object() || !contexts.contains("killed")) continue;
        for (const Json& monster : (*game).value("monsters", Json::array()))
            if (monster.is_object() && monster.value("id", "") == monsterId)
                gained = Saturated(gained + CountOf(contexts["killed"]) *
                                                CountOf(monster.value("experience_awarded", Json(0))));
    }
    Json experience = objectOr(*state, "experience");
    Json chapters = objectOr(experience, "chapters");
    if (!received.empty()) {
        const std::string chapterId = received.begin().key();
        Json record = objectOr(chapters, chapterId.c_str());
        if (record.empty()) {
            // A chapter never played starts at its first level.
            const Json& levels = (*game)["chapter_levels"];
            const int size = levels.size() > 1 ? Saturated(CountOf(levels[1].value("experience_required", Json(0))) -
                                                           CountOf(levels[0].value("experience_required", Json(0))))
                                               : 0;
            record = {{"level", 0}, {"relative_current_xp", 0}, {"relative_next_level_xp", size},
                      {"new_relative_next_level_xp", size}, {"chapters", Json::object()}};
        }
        record["relative_current_xp"] = Saturated(CountOf(record.value("relative_current_xp", Json(0))) + gained);
        record["gained"] = gained;
        chapters[chapterId] = record;
    }
    experience["relative_current_xp"] = Saturated(CountOf(experience.value("relative_current_xp", Json(0))) + gained);
    experience["gained"] = gained;
    experience["chapters"] = chapters;

    answer["game_id"] = gameId;
    answer["collectibles_received"] = received;
    answer["spendables_spent"] = spent;
    answer["spendables_received"] = rewards;
    answer["spendables"] = balance;
    answer["decorations"] = Json::array();
    answer["experience"] = experience;
    answer["coins"] = state->value("coins", 0);
    return answer.dump(2);
}

// The variant for the path's id, else the route's file, from the first folder that holds one.
std::optional<std::string> ReadAnswer(const std::vector<std::filesystem::path>& folders, const RouteEntry& entry,
                                      const RecordedRequest& request) {
    const std::filesystem::path file = entry.file;
    std::optional<std::string> variant;
    if (entry.idSegment >= 0) {
        auto segments = Segments(request.path);
        size_t index = static_cast<size_t>(entry.idSegment);
        if (index < segments.size() && IsPlainId(segments[index]))
            variant = file.stem().string() + "-" + segments[index] + file.extension().string();
    }
    if (entry.byBodyGameId) {
        auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_discarded() && body.is_object() && body.contains("game_id") && body["game_id"].is_string()) {
            const std::string gameId = body["game_id"].get<std::string>();
            if (IsPlainId(gameId)) variant = file.stem().string() + "-" + gameId + file.extension().string();
        }
    }
    for (const auto& folder : folders) {
        std::optional<std::string> body;
        if (variant) body = ReadBytes(folder / *variant);
        if (!body) body = ReadBytes(folder / file);
        if (body) return body;
    }
    return std::nullopt;
}

// The route's answer to the request.
void MakeAnswer(const std::vector<std::filesystem::path>& folders, const RouteEntry& entry, const std::string& baseUrl,
                const RecordedRequest& request, TestResponse& response) {
    response.contentType = entry.contentType;
    if (auto echoed = Echoed(entry, request)) {
        response.body = *echoed;
        return;
    }
    if (entry.answer == Answer::ChapterTransaction)
        if (std::optional<std::string> computed = ChapterTransactionAnswer(folders, request)) {
            response.body = *computed;
            return;
        }
    std::optional<std::string> body = ReadAnswer(folders, entry, request);
    if (!body) {
        engine::Debug::LogError("Backend answer file missing: " + (folders.front() / entry.file).string());
        response.status = 500;
        response.contentType = kJson;
        response.body = R"({"error":"answer file missing"})";
        return;
    }
    response.body = entry.answer == Answer::Translations ? WithBuiltInTexts(std::move(*body))
                                                         : WithBaseUrl(std::move(*body), baseUrl);
}

TestBackend::Handler Serve(std::vector<std::filesystem::path> folders, RouteEntry entry, std::string baseUrl,
                           std::shared_ptr<TransactionLedger> ledger) {
    return [folders = std::move(folders), entry, baseUrl = std::move(baseUrl), ledger = std::move(ledger)](
               const RecordedRequest& request, TestResponse& response) {
        ledger->Answer(request, response,
                       [&](TestResponse& answer) { MakeAnswer(folders, entry, baseUrl, request, answer); });
    };
}

}  // namespace

size_t TransactionLedger::Taken(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _taken.find(path);
    return it == _taken.end() ? 0 : it->second;
}

size_t TransactionLedger::Repeats(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _repeats.find(path);
    return it == _repeats.end() ? 0 : it->second;
}

void TransactionLedger::Answer(const RecordedRequest& request, TestResponse& response,
                               const std::function<void(TestResponse&)>& make) {
    const std::string key = request.Header("Idempotency-Key");
    // Held while the answer is made, so a repeat that arrives meanwhile waits for the first.
    std::lock_guard<std::mutex> lock(_mutex);
    if (!key.empty()) {
        auto kept = _answers.find(key);
        if (kept != _answers.end()) {
            response = kept->second;
            ++_repeats[request.path];
            return;
        }
    }
    make(response);
    ++_taken[request.path];
    if (!key.empty()) _answers.emplace(key, response);
}

std::string WithBaseUrl(std::string text, const std::string& baseUrl) {
    static constexpr std::string_view kMarker = "{base}";
    for (size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, at + baseUrl.size()))
        text.replace(at, kMarker.size(), baseUrl);
    return text;
}

std::shared_ptr<TransactionLedger> AddBackendRoutes(TestBackend& backend, const std::string& dataFolder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dataFolder, ec))
        engine::Debug::LogError("Backend answer folder missing: " + dataFolder);
    std::vector<std::filesystem::path> folders;
    for (const std::string& folder : AnswerFolders(dataFolder)) folders.emplace_back(folder);
    auto ledger = std::make_shared<TransactionLedger>();
    for (const RouteEntry& entry : RouteTable())
        backend.Route(entry.method, entry.path, Serve(folders, entry, backend.BaseUrl(), ledger));
    AddCollectibleMediaRoutes(backend, dataFolder);
    // The files a game requires come whole from one folder: the first that has any.
    std::filesystem::path files = folders.back() / "files";
    for (const auto& folder : folders)
        if (std::filesystem::is_directory(folder / "files", ec)) {
            files = folder / "files";
            break;
        }
    backend.ServeFolder("/files", files.string());
    return ledger;
}

}  // namespace tools
