/*
 * Percent-encodes text byte by byte for URLs, form bodies and file URIs. EscapeDataString and
 * FormUrlEncode share Escape and differ in how a space is written; FileUri has its own loop
 * because it keeps the slashes between path segments.
 */
#include "engine/net/UrlEncoding.h"

#include <filesystem>

namespace engine::net {

namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void Escape(std::string& out, std::string_view text, bool spaceAsPlus) {
    static const char* hex = "0123456789ABCDEF";
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15: 0xE9 splits into 14
        // and 9 and becomes "%E9".
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}
}  // namespace

std::string EscapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Escape(out, text, false);
    return out;
}

std::string FormUrlEncode(const HttpHeaders& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        // The first pair writes at least its '=', so even after an empty first field the second
        // pair gets its '&'.
        if (!out.empty()) out += '&';
        Escape(out, name, true);
        out += '=';
        Escape(out, value, true);
    }
    return out;
}

std::string FileUri(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    // If the absolute path cannot be determined, the path is encoded as it was given.
    std::string absolute = (ec ? path : full).generic_string();
    std::string out = "file://";
    static const char* hex = "0123456789ABCDEF";
    for (char ch : absolute) {
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c) || c == '/') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine::net
