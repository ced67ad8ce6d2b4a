#pragma once
#include <string>

namespace host {

// What a log line may say about a host command's argument it could not read: its kind and its
// length, never its text (the host may put anything in it, a token included).
inline std::string DescribeHostArgument(const std::string& argument) {
    if (argument.empty()) return "an empty argument";
    size_t start = argument.find_first_not_of(" \t\r\n");
    char first = start == std::string::npos ? ' ' : argument[start];
    const char* kind = first == '{' ? "a JSON object" : first == '[' ? "a JSON array" : "a text";
    return std::string(kind) + " of " + std::to_string(argument.size()) + " bytes";
}

}  // namespace host
