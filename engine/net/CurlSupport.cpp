/*
 * Prepares libcurl transfers and turns their results into the engine's own types. EnsureCurlGlobal
 * does the process-wide set-up, the Apply functions set options on an easy handle before it runs,
 * and AppendHeader builds the outgoing header list. On the way back, HeaderBlock::Feed takes the
 * header lines one at a time, IsFinal tells whether a finished block belongs to the answer itself,
 * and ClassifyCurlError reduces curl's result code to an HttpFailure.
 */
#include "engine/net/CurlSupport.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::net::detail {

namespace {
std::string Env(const char* name) {
    // getenv gives null for an unset variable, which std::string must not be built from; callers
    // see unset and empty as the same.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    size_t start = 0;
    while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
    return s.substr(start);
}
}  // namespace

void EnsureCurlGlobal() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void ApplyCommonOptions(CURL* easy, const char* protocols, const std::string& caBundle) {
    // Keeps curl from using signals for its time-outs, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Small requests go out at once rather than wait for the peer's acknowledgement.
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    // Redirect targets are held to http and https whatever `protocols` allows for the first URL.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes curl check that the certificate was issued for the host being contacted.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    // The first non-empty source wins: the caller's bundle, then SSL_CERT_FILE, then
    // CURL_CA_BUNDLE.
    std::string caFile = caBundle;
    if (caFile.empty()) caFile = Env("SSL_CERT_FILE");
    if (caFile.empty()) caFile = Env("CURL_CA_BUNDLE");
    if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());  // curl copies strings
    // A bundle named by the caller also switches off SSL_CERT_DIR, so the environment's directory
    // is not added to it.
    std::string caDir = caBundle.empty() ? Env("SSL_CERT_DIR") : std::string();
    if (!caDir.empty()) curl_easy_setopt(easy, CURLOPT_CAPATH, caDir.c_str());

    // curl takes the proxy from http_proxy / https_proxy / all_proxy itself; the exemptions of
    // no_proxy are kept and loopback is added, since a proxy can never reach this device's own
    // loopback.
    std::string noProxy = Env("no_proxy");
    if (noProxy.empty()) noProxy = Env("NO_PROXY");
    if (noProxy != "*") {
        if (!noProxy.empty()) noProxy += ",";
        noProxy += "localhost,127.0.0.1,::1";
        curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    }
}

void ApplyConnectionReuse(CURL* easy, const std::string& method) {
    // The comparison is case-sensitive, so "get" would count as a changing method and open a fresh
    // connection.
    if (method != "GET" && method != "HEAD") curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
}

HttpFailure ClassifyCurlError(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpFailure::None;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::ConnectFailed;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return HttpFailure::TlsFailed;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WEIRD_SERVER_REPLY:
            return HttpFailure::TransferFailed;
        // Codes not listed, such as a malformed URL or too many redirects, end up here.
        default:
            return HttpFailure::Other;
    }
}

bool AppendHeader(curl_slist*& list, const std::string& name, const std::string& value) {
    auto bad = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    // A line break would let the text start a header line of its own, and a colon in the name
    // would move the point where name and value are split.
    if (name.empty() || bad(name) || bad(value) || name.find(':') != std::string::npos) {
        Debug::LogError("Refused an invalid HTTP header: " + (bad(name) ? std::string("(name)") : name));
        return false;
    }
    // "Name;" is curl's way to send a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    // On failure curl_slist_append returns null and leaves the old list intact, so the head is
    // replaced only by a non-null result.
    if (curl_slist* next = curl_slist_append(list, line.c_str())) list = next;
    return true;
}

bool HeaderBlock::Feed(const char* data, size_t length) {
    std::string line(data, length);
    // A status line opens a new block and wipes the previous one. For "HTTP/1.1 404 Not Found" the
    // first space is at 8, so the version is "HTTP/1.1", the number is read from 9, and the reason
    // follows the space at 12.
    if (line.rfind("HTTP/", 0) == 0) {
        *this = HeaderBlock{};
        size_t sp = line.find(' ');
        version = line.substr(0, sp);
        if (sp != std::string::npos) {
            status = std::atoi(line.c_str() + sp + 1);
            size_t sp2 = line.find(' ', sp + 1);
            if (sp2 != std::string::npos) reason = Trim(line.substr(sp2 + 1));
        }
        return false;
    }
    std::string trimmed = Trim(line);
    // The blank line that ends a header block is empty once its line break is trimmed.
    if (trimmed.empty()) {
        complete = true;
        return true;
    }
    // Only the first colon splits the line, so a value such as a URL keeps its own colons; a line
    // without a colon is skipped.
    size_t colon = trimmed.find(':');
    if (colon != std::string::npos)
        headers.emplace_back(trimmed.substr(0, colon), Trim(trimmed.substr(colon + 1)));
    return false;
}

bool HeaderBlock::IsFinal() const {
    // Statuses below 200 are interim answers, with another block still to come.
    if (!complete || status < 200) return false;
    bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    // A redirect without a Location header cannot be followed, so it counts as the final answer.
    return !(redirect && HasHeader(headers, "Location"));
}

}  // namespace engine::net::detail
