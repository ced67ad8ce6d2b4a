/*
 * Takes URL and path strings apart without touching the disk. UrlFileExtension builds on UrlPath,
 * while RejectReason judges a relative path: a UrlPath result such as "/a/b" counts as absolute
 * until its leading slash is removed.
 */
#include "backend/web/CachePaths.h"

namespace backend {

std::string CachePaths::UrlPath(std::string_view url) {
    size_t start = 0;
    size_t scheme = url.find("://");
    size_t query = url.find_first_of("?#");
    if (scheme != std::string_view::npos && (query == std::string_view::npos || scheme < query)) {
        size_t slash = url.find('/', scheme + 3);
        if (slash == std::string_view::npos || (query != std::string_view::npos && slash > query)) return {};
        start = slash;
    }
    size_t end = url.find_first_of("?#", start);
    return std::string(
        url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string CachePaths::UrlFileExtension(std::string_view url) {
    std::string path = UrlPath(url);
    size_t slash = path.rfind('/');
    // Only the last segment counts: "/v1.2/file" has no extension, and "/a/b.tar.gz" gives ".gz".
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = last.rfind('.');
    return dot == std::string::npos ? std::string() : last.substr(dot);
}

// An empty result means the path is accepted.
std::string CachePaths::RejectReason(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.find('\0') != std::string_view::npos) return "the path holds a NUL";
    if (path.find('\\') != std::string_view::npos) return "the path holds a backslash";
    if (path.front() == '/') return "the path is absolute";
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return "the path names a drive";
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Catches "a//b" and also a trailing slash: "a/" leaves an empty last segment.
        if (segment.empty()) return "the path has an empty segment";
        if (segment == "." || segment == "..")
            return "the path has a \"" + std::string(segment) + "\" segment";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

}  // namespace backend
