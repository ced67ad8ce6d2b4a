#pragma once
#include <string>
#include <string_view>

namespace backend {

// The URL and path rules of the caches on the device (the response cache and the downloaded
// texture queue share them). Cache paths keep '/' as the folder separator, so a folder tree can
// mirror a URL's path; what could leave the cache folder is refused.
struct CachePaths {
    // The path of a URL: from the first '/' after "scheme://authority" up to '?' or '#'. A text
    // without a scheme is taken as a path. "" when the URL has no path.
    static std::string UrlPath(std::string_view url);
    // The URL's file extension: its last path segment from the last '.' on ("" without one).
    static std::string UrlFileExtension(std::string_view url);

    // Why a relative cache path is refused, or "" when it is fine. Refused: an empty path, an
    // empty, "." or ".." segment, a backslash, a NUL, an absolute path or a drive form ("C:").
    static std::string RejectReason(std::string_view relativePath);
    static bool IsSafeRelativePath(std::string_view relativePath) {
        return RejectReason(relativePath).empty();
    }
};

}  // namespace backend
