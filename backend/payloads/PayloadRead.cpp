#include "backend/payloads/PayloadRead.h"

#include <exception>
#include <string>

namespace backend {

namespace {
struct TooDeep {};
}  // namespace

std::optional<engine::json::Json> ParsePayloadJson(std::string_view text,
                                                   const engine::json::ReadOptions& options) {
    using Json = engine::json::Json;
    // The callback's depth is the number of containers around the one starting; the parser
    // itself is iterative, so stopping it here bounds everything that recurses afterwards.
    auto bound = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    std::string reason;
    try {
        return Json::parse(text.data(), text.data() + text.size(), bound, true, true);
    } catch (const TooDeep&) {
        reason = "The reader's MaxDepth of " + std::to_string(kMaxJsonDepth) + " has been exceeded.";
    } catch (const std::exception& e) {
        reason = e.what();
    }
    engine::json::ReadContext ctx(options);
    ctx.Fail(nullptr, std::move(reason));
    return std::nullopt;
}

}  // namespace backend
