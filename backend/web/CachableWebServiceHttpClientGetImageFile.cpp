/*
 * Names an image entry from the URL, skipping the cachable base's SetUrl, which would build an
 * ordinary entry.
 */
#include "backend/web/CachableWebServiceHttpClientGetImageFile.h"

namespace backend {

void CachableWebServiceHttpClientGetImageFile::SetUrl(const std::string& url) {
    WebServiceHttpClientGet::SetUrl(url);
    std::string hashText = GetHashCallback ? GetHashCallback() : url;
    _entry = ResponseCache::ImageEntry(url, hashText);
}

}  // namespace backend
