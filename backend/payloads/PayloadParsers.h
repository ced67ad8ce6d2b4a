#pragma once
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

namespace backend {

enum class PayloadParseResult {
    Rejected,  // the text is not such a record (logged as every read is)
    Parsed,    // read, valid, and its written form reads back to the same form
    Unstable,  // read, but writing and reading again changed it: a fault of the record's mapping
};

struct PayloadParseOptions {
    bool logErrors = true;
    // Also run the record's own getters on what was read (dates, short descriptions, experience
    // graduation, geometry, avatar matching), to check they cope with any content.
    bool exercise = false;
};

// One wire record's parser, by the record's name ("PayloadUserGameData"; lists that answers carry
// bare, such as "PayloadUser[]", have their own entries).
struct PayloadParser {
    std::string_view name;
    PayloadParseResult (*parse)(std::string_view text, const PayloadParseOptions& options);
    // The same from a JSON value parsed already (for callers that offer one value to every
    // record, as the fuzzer does).
    PayloadParseResult (*parseJson)(const nlohmann::ordered_json& json, const PayloadParseOptions& options);
};

// Every record of the backend's wire formats, each with its parser.
std::span<const PayloadParser> PayloadParsers();
// The entry of that name, or null.
const PayloadParser* FindPayloadParser(std::string_view name);

}  // namespace backend
