// libFuzzer target: every input goes to every wire record's parser. A crash, a sanitizer report
// or a record whose written form does not read back the same ends the run.
//
// The sources end in .cc so that the backend library's *.cpp glob never picks them up; this
// target is built with clang on its own (see CMakeLists.txt and run.sh).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "backend/payloads/PayloadParsers.h"
#include "backend/payloads/PayloadRead.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::CurrentLogger().SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input must free what it allocates, or libFuzzer runs a full leak scan after it: the
    // log's recent lines go on every path.
    struct ClearLog {
        ~ClearLog() { engine::CurrentLogger().ClearRecent(); }
    } clearLog;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Parsed once, as every record's own parse would (nesting bound included), then offered to
    // every record.
    std::optional<engine::json::Json> json = backend::ParsePayloadJson(text);
    if (!json) return 0;
    backend::PayloadParseOptions options;
    options.logErrors = true;  // the error path formats JSON paths of arbitrary keys
    options.exercise = true;
    for (const backend::PayloadParser& parser : backend::PayloadParsers()) {
        if (parser.parseJson(*json, options) == backend::PayloadParseResult::Unstable) {
            std::fprintf(stderr, "%.*s: the written record does not read back the same\n",
                         static_cast<int>(parser.name.size()), parser.name.data());
            std::abort();
        }
    }
    return 0;
}
