/*
 * Finds headers by scanning the list in order and comparing names without regard to case.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char may hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// An empty result may also mean a header with an empty value; HasHeader tells the two apart.
std::string FindHeader(const HttpHeaders& headers, const std::string& name) {
    for (auto& [k, v] : headers)
        if (SameName(k, name)) return v;
    return {};
}

bool HasHeader(const HttpHeaders& headers, const std::string& name) {
    return std::any_of(headers.begin(), headers.end(), [&](auto& h) { return SameName(h.first, name); });
}

}  // namespace engine::net
