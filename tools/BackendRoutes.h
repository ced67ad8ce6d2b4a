#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/TestBackend.h"

namespace tools {

// The folder of the standing backend answers in the source tree (tools/backend-data).
std::string DefaultBackendDataFolder();

// The folder of a backend scenario (tools/backend-scenarios/<name>): a folder that holds only the
// answers it changes.
std::string BackendScenarioFolder(const std::string& name);

// The folders the answers of `dataFolder` are read from, in order: the folder itself, then, for a
// scenario folder, the standing answers for every file it does not hold.
std::vector<std::string> AnswerFolders(const std::string& dataFolder);

// What the backend took of the requests sent with an "Idempotency-Key" header, as a backend that
// takes each record once does: the first request of a key is taken and its answer kept; a repeat
// of the key is answered with that answer again and not taken. Requests without the header are
// all taken. Counted per path; safe to read while the backend serves.
class TransactionLedger {
public:
    // The requests of `path` the backend took.
    size_t Taken(const std::string& path) const;
    // The requests of `path` answered as repeats.
    size_t Repeats(const std::string& path) const;

    // For the routes: the kept answer of the key (counting a repeat), else none after `make` has
    // built the answer, which is then kept (and counted as taken).
    void Answer(const RecordedRequest& request, TestResponse& response,
                const std::function<void(TestResponse&)>& make);

private:
    mutable std::mutex _mutex;
    std::map<std::string, TestResponse> _answers;  // key -> the first answer
    std::map<std::string, size_t> _taken, _repeats;
};

// Registers an answer for every endpoint the backend client calls, so an app or a test can run
// against the loopback backend alone. Each route answers 200 with a file of `dataFolder`, read at
// request time (edits apply without a restart), the first of AnswerFolders(dataFolder) that has it:
//  - routes with an id in the path first try "<name>-<id>.json", so one game or board can have
//    its own answer, then fall back to "<name>.json";
//  - the avatar and sticker saves and the batch upload echo the record they were sent, as the
//    real backend answers with what it stored;
//  - "/files/..." serves dataFolder/files (the files a game requires).
//  - the marker "{base}" in a JSON answer is written as the backend's own base URL, so answers
//    can hold absolute addresses of the backend's files whatever port it listens on.
// A missing file answers 500 and logs an error naming it. Requests carrying an "Idempotency-Key"
// go through the returned ledger.
std::shared_ptr<TransactionLedger> AddBackendRoutes(TestBackend& backend, const std::string& dataFolder = DefaultBackendDataFolder());

// `text` with every "{base}" written as `baseUrl`.
std::string WithBaseUrl(std::string text, const std::string& baseUrl);

}  // namespace tools
