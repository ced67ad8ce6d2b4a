#pragma once
// Reading and writing records as JSON text without the JSON library: the options and the
// declarations of engine::json::Read and Write. Their definitions are in engine/json/JsonRecord.h
// (heavy); each record type read or written through this header is compiled once, by one .cpp
// file that includes JsonRecord.h and names the type with ENGINE_JSON_READ or ENGINE_JSON_WRITE.
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

struct ReadError {
    std::string path;    // JSON path of the bad value; empty for the whole text
    std::string reason;  // what was wrong
    // The system's error text for it: "Error parsing object: " + path.
    std::string Message() const { return "Error parsing object: " + path; }
};

struct ReadOptions {
    bool logErrors = true;
    // When set, every error is appended here too (callers that report the error text).
    std::vector<ReadError>* errors = nullptr;
};

struct WriteOptions {
    bool indented = false;   // two-space indentation, else compact
    bool writeNulls = true;  // record members that are none: null, else left out
};

// Reads JSON text into out (a record, or any supported member type). False when the text does not
// parse (out untouched) or any value failed to convert (logged with its JSON path; the members
// read before and after it are kept).
template <class T>
bool Read(std::string_view text, T& out, const ReadOptions& options = {});

// The JSON text of value.
template <class T>
std::string Write(const T& value, const WriteOptions& options = {});

}  // namespace engine::json

// Compile Read or Write of T in this file (after engine/json/JsonRecord.h), for the files that
// use them through this header. At namespace scope, T named in full.
#define ENGINE_JSON_READ(T) \
    template bool engine::json::Read<T>(std::string_view, T&, const engine::json::ReadOptions&)
#define ENGINE_JSON_WRITE(T) \
    template std::string engine::json::Write<T>(const T&, const engine::json::WriteOptions&)
