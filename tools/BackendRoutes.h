#pragma once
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
// A missing file answers 500 and logs an error naming it.
void AddBackendRoutes(TestBackend& backend, const std::string& dataFolder = DefaultBackendDataFolder());

// `text` with every "{base}" written as `baseUrl`.
std::string WithBaseUrl(std::string text, const std::string& baseUrl);

}  // namespace tools
