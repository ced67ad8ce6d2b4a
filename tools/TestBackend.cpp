// libstdc++ 12's regex compiler trips a false "maybe uninitialized" under -O1 with sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "tools/TestBackend.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tools {

namespace {

// HTTP header names ignore case. The sizes are compared first because std::equal takes the length
// from `a` alone and would read past the end of a shorter `b`.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
    // cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of one hex digit in either case, or -1 for any other character, which UrlDecode uses
// to tell a real escape from a stray '%'.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes percent encoding in one pass: "a%20b" becomes "a b". An incomplete or non-hex escape such
// as "%4" or "%zz" is copied as it stands rather than rejected. '+' becomes a space only when the
// caller asks, as form encoding wants it.
std::string UrlDecode(const std::string& s, bool plusIsSpace) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            // Skips the two digits just used; the loop's own increment then steps over the '%'.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits query strings and form bodies, keeping order and duplicates. Empty items are skipped and
// a name without '=' gets an empty value: "a=1&&b" gives (a, 1) and (b, ""). Splitting comes
// before decoding, so an encoded "%26" or "%3D" stays part of its name or value.
std::vector<std::pair<std::string, std::string>> ParsePairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        if (!item.empty()) {
            size_t eq = item.find('=');
            if (eq == std::string::npos)
                out.emplace_back(UrlDecode(item, true), "");
            else
                out.emplace_back(UrlDecode(item.substr(0, eq), true), UrlDecode(item.substr(eq + 1), true));
        }
        // When the last item ended at text.size(), this puts `start` one past it and so ends the
        // loop.
        start = end + 1;
    }
    return out;
}

// A parameter of a header value such as `form-data; name="a"; filename="b"`.
std::string HeaderParameter(const std::string& value, const std::string& key) {
    // The search starts at the first ';', so the leading value ("form-data" in the example) is
    // never taken for a parameter.
    size_t pos = 0;
    while ((pos = value.find(';', pos)) != std::string::npos) {
        ++pos;
        while (pos < value.size() && value[pos] == ' ') ++pos;
        size_t eq = value.find('=', pos);
        if (eq == std::string::npos) return {};
        std::string name = value.substr(pos, eq - pos);
        size_t v = eq + 1;
        std::string result;
        if (v < value.size() && value[v] == '"') {
            size_t close = value.find('"', v + 1);
            if (close == std::string::npos) close = value.size();
            // The quotes are left out of the result; a value whose closing quote is absent runs to
            // the end of the text.
            result = value.substr(v + 1, close - v - 1);
        } else {
            size_t end = value.find(';', v);
            if (end == std::string::npos) end = value.size();
            result = value.substr(v, end - v);
        }
        if (EqualsIgnoreCase(name, key)) return result;
    }
    return {};
}

// Picks the type by the lower-cased extension, so "A.PNG" is image/png; an unknown or absent
// extension gives application/octet-stream.
std::string ContentTypeFor(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".json", "application/json"}, {".txt", "text/plain"},  {".png", "image/png"},
        {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"}, {".zip", "application/zip"},
        {".html", "text/html"},        {".mp4", "video/mp4"},
    };
    auto it = types.find(Lower(file.extension().string()));
    return it == types.end() ? "application/octet-stream" : it->second;
}

// The accepted connections of this process whose local end is `port` (and, when `remotePort` is
// not zero, whose peer uses that port). httplib gives handlers no socket, so a fault that must
// cut a connection finds it here. Linux only, which is all the tests run on.
template <class F>
void ForEachConnection(int port, int remotePort, F f) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    // The descriptors are gathered first and the directory closed before `f` runs, so the walk of
    // /proc/self/fd is over by the time sockets are acted on.
    std::vector<int> fds;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        fds.push_back(std::atoi(entry->d_name));
    }
    closedir(dir);
    for (int fd : fds) {
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLen = sizeof(local);
        socklen_t peerLen = sizeof(peer);
        // Most kinds of descriptor a process holds are not sockets; getsockname fails on those and
        // they are passed over.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        // Ports are stored in network byte order, so ntohs is needed before comparing with the
        // plain number.
        if (local.sin_family != AF_INET || ntohs(local.sin_port) != port) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;  // the listener
        if (remotePort != 0 && ntohs(peer.sin_port) != remotePort) continue;
        f(fd);
    }
}

// The listening socket of this process on `port`, or -1.
int ListenerOn(int port) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int found = -1;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const int fd = std::atoi(entry->d_name);
        sockaddr_in local{};
        socklen_t localLen = sizeof(local);
        int listening = 0;
        socklen_t flagLen = sizeof(listening);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        if (local.sin_family != AF_INET || ntohs(local.sin_port) != port) continue;
        // Accepted connections share the listener's local port; SO_ACCEPTCONN is set only on the
        // socket that listens, which tells them apart.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLen) != 0 || !listening) continue;
        found = fd;
        break;
    }
    closedir(dir);
    return found;
}

// Ends the traffic without closing the descriptor. The server still owns it and closes it itself;
// closing it here could let the number be reused by another socket before the server's own close.
// The zero linger time applies at that later close.
void CutConnection(int fd) {
    linger lg{1, 0};  // reset rather than a graceful close
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof(lg));
    shutdown(fd, SHUT_RDWR);
}

// Owns both OpenSSL objects and frees them when it goes out of scope, also when MakeCertificate
// gives up halfway. It must not be copied, since two copies would free the same pointers; it is
// passed by reference.
struct Certificate {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    std::string pem;
    ~Certificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// Adds one extension given in OpenSSL's text form. The certificate is named as both issuer and
// subject because it signs itself. The "hash" key identifier is computed from the public key, so
// the key must be set on the certificate before this is called.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so the extension made here is still ours to free, whether adding
    // it worked or not.
    X509_EXTENSION_free(ext);
    return ok;
}

// A fresh self-signed certificate for 127.0.0.1, valid for a day.
bool MakeCertificate(Certificate& out) {
    out.key = EVP_EC_gen("P-256");
    out.cert = X509_new();
    if (!out.key || !out.cert) return false;
    // X.509 versions count from zero, so 2 means version 3, the first that can carry extensions.
    X509_set_version(out.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(out.cert), static_cast<long>(std::time(nullptr)));
    // The validity starts an hour in the past, so a small difference between clocks does not make
    // the certificate "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(out.cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(out.cert), 24 * 3600);
    X509_set_pubkey(out.cert, out.key);
    X509_NAME* name = X509_get_subject_name(out.cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Test backend"), -1, -1, 0);
    // Issuer and subject are the same name, which is what makes the certificate self-signed and
    // lets a client trust it directly as its own authority.
    X509_set_issuer_name(out.cert, name);
    // Clients check the address they connect to against the subject alternative names, so both the
    // IP and "localhost" are listed there.
    if (!AddExtension(out.cert, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(out.cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !AddExtension(out.cert, NID_subject_key_identifier, "hash"))
        return false;
    // Signing comes last because the signature covers all the fields and extensions set above; a
    // change after it would make the signature invalid.
    if (X509_sign(out.cert, out.key, EVP_sha256()) == 0) return false;
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return false;
    PEM_write_bio_X509(bio, out.cert);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    // The memory belongs to the BIO, so the text is copied out before the BIO is freed.
    out.pem.assign(data, static_cast<size_t>(len));
    BIO_free(bio);
    return true;
}

// Decides whether a route or a fault applies to a request. A pattern that starts with '^' is a
// regular expression; any other is compared with the path as plain text. The query string takes no
// part, since requests are matched by their path alone.
struct Matcher {
    std::string method;
    std::string path;
    bool isRegex = false;
    std::regex regex;

    static Matcher Make(const std::string& method, const std::string& pattern) {
        Matcher m;
        m.method = method;
        m.path = pattern;
        if (!pattern.empty() && pattern[0] == '^') {
            m.isRegex = true;
            try {
                m.regex = std::regex(pattern);
            } catch (const std::regex_error& e) {
                engine::Debug::LogError("TestBackend: bad route pattern " + pattern + ": " + e.what());
                // An empty method is the mark of an unusable pattern: Matches tests for it first,
                // so a bad pattern is logged once here and never throws while requests are served.
                m.method.clear();  // matches nothing
            }
        }
        return m;
    }
    // Compares the text of the pattern, not what it matches: "/a" and "^/a" are two different
    // entries even though both match the path "/a".
    bool SameAs(const std::string& method, const std::string& pattern) const {
        return this->method == method && path == pattern;
    }
    // "*" stands for any method, and a GET entry also answers HEAD. Method names are otherwise
    // compared exactly, case included.
    bool Matches(const std::string& requestMethod, const std::string& requestPath) const {
        if (method.empty()) return false;
        bool methodOk =
            method == "*" || method == requestMethod || (requestMethod == "HEAD" && method == "GET");
        if (!methodOk) return false;
        // regex_match must cover the whole path, so "^/a" does not match "/a/b" and a closing '$'
        // is not needed.
        return isRegex ? std::regex_match(requestPath, regex) : requestPath == path;
    }
};

}  // namespace

// --- Fault ---

Fault Fault::Delay(double seconds) {
    // Each factory sets its own field and leaves the rest at their defaults. The fields are
    // independent, so a caller can combine faults by setting more of them on the result.
    Fault f;
    f.delaySeconds = seconds;
    return f;
}
Fault Fault::Hang() {
    Fault f;
    f.hang = true;
    return f;
}
Fault Fault::Drop() {
    Fault f;
    f.dropConnection = true;
    return f;
}
Fault Fault::TakeThenDrop() {
    Fault f;
    // Differs from Drop in when the cut comes: here the handler has already run, so its effects
    // stand though the client sees no answer. That is the case in which a client must retry
    // without being counted twice.
    f.dropAfterTaking = true;
    return f;
}

Fault Fault::Status(int status) {
    Fault f;
    f.status = status;
    return f;
}
Fault Fault::Malformed(std::string body) {
    Fault f;
    f.malformedBody = std::move(body);
    return f;
}
Fault Fault::Truncate(long long bytes) {
    Fault f;
    // A negative count means "off", so 0 is a real value here: the headers go out and no byte of
    // the body follows.
    f.truncateAfterBytes = bytes;
    return f;
}
Fault Fault::EchoHeaders(int status) {
    Fault f;
    f.echoHeaders = true;
    // With status 0 the echo is sent as a 500; see ApplyBodyFault.
    f.status = status;
    return f;
}
Fault Fault::Huge(long long bytes) {
    Fault f;
    f.hugeBodyBytes = bytes;
    return f;
}
Fault Fault::Trickle(double secondsPerByte) {
    Fault f;
    // The wait falls between bytes, not before the first: a body of 20 bytes at 0.1 seconds takes
    // 19 waits, about 1.9 seconds.
    f.trickleSeconds = secondsPerByte;
    return f;
}
Fault Fault::AllNull() {
    Fault f;
    f.allNullJson = true;
    return f;
}
// Must test each field that causes a fault. A new field left out here would make SetFault treat a
// fault using it alone as "none" and remove the entry instead of adding it. The byte counts are
// off when negative, the other numbers when zero.
bool Fault::IsNone() const {
    return delaySeconds <= 0 && !hang && !dropConnection && !dropAfterTaking && status == 0 &&
           malformedBody.empty() && truncateAfterBytes < 0 && !echoHeaders && hugeBodyBytes < 0 &&
           trickleSeconds <= 0 && !allNullJson;
}

TestBackendOptions TestBackendOptions::Https() {
    TestBackendOptions o;
    o.https = true;
    return o;
}

// --- RecordedRequest ---

bool RecordedRequest::HasHeader(const std::string& name) const {
    return HeaderCount(name) > 0;
}

// The first value sent under the name; an absent header and an empty one both give "", and
// HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
    for (auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, name)) return v;
    return {};
}

size_t RecordedRequest::HeaderCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(headers.begin(), headers.end(),
                                             [&](auto& h) { return EqualsIgnoreCase(h.first, name); }));
}

std::vector<std::pair<std::string, std::string>> RecordedRequest::FormFields() const {
    return ParsePairs(body);
}

// Cuts the raw body at its boundary lines. Anything but a multipart/form-data body with a boundary
// gives an empty list. A malformed body ends the walk, and the parts completed before that point
// are still returned.
std::vector<RecordedPart> RecordedRequest::MultipartParts() const {
    std::vector<RecordedPart> parts;
    std::string type = Header("Content-Type");
    if (Lower(type).rfind("multipart/form-data", 0) != 0) return parts;
    // The boundary is read from the original header value, not the lower-cased one, because
    // boundaries are case-sensitive.
    std::string boundary = HeaderParameter(type, "boundary");
    if (boundary.empty()) return parts;
    const std::string delimiter = "--" + boundary;
    size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        pos += delimiter.size();
        // At this point `pos` is just past a delimiter: "--" there marks the end of the body, a
        // line break the start of another part.
        if (body.compare(pos, 2, "--") == 0) break;  // closing delimiter
        if (body.compare(pos, 2, "\r\n") != 0) break;
        pos += 2;
        size_t headerEnd = body.find("\r\n\r\n", pos);
        if (headerEnd == std::string::npos) break;
        RecordedPart part;
        std::istringstream lines(body.substr(pos, headerEnd - pos));
        std::string line;
        while (std::getline(lines, line)) {
            // getline splits at '\n' only, so the '\r' of each line break is still there and is
            // removed before the value is used.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string key = line.substr(0, colon);
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(value.begin());
            part.headers.emplace_back(key, value);
            if (EqualsIgnoreCase(key, "Content-Disposition")) {
                part.name = HeaderParameter(value, "name");
                part.fileName = HeaderParameter(value, "filename");
            } else if (EqualsIgnoreCase(key, "Content-Type")) {
                part.contentType = value;
            }
        }
        // Skips the four bytes of the blank line that ends the part's headers.
        size_t contentStart = headerEnd + 4;
        // The line break before a delimiter belongs to the delimiter and not to the content.
        // Searching for both together keeps the content exact, including any line breaks of its
        // own at the end.
        size_t next = body.find("\r\n" + delimiter, contentStart);
        if (next == std::string::npos) break;
        part.content = body.substr(contentStart, next - contentStart);
        parts.push_back(std::move(part));
        // Steps over that line break so that `pos` is on the next delimiter, where the loop
        // expects it.
        pos = next + 2;
    }
    return parts;
}

// --- TestBackend ---

namespace {
// httplib parses a multipart body into its parts and drops the raw bytes, which the tests assert
// on; before the body is read, the content type is masked so that the body arrives whole.
constexpr const char* kHiddenMultipart = "x-recorded-";

// Runs before the library reads the body. "multipart/form-data; boundary=x" becomes
// "x-recorded-multipart/form-data; boundary=x", which the library does not parse, and Record takes
// the prefix off again so the tests see the header as it was sent. Unhandled lets the normal
// routing go on.
httplib::Server::HandlerResponse HideMultipart(const httplib::Request& req, httplib::Response&) {
    auto& headers = const_cast<httplib::Request&>(req).headers;  // the request itself is not const
    for (auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, "Content-Type") && Lower(v).rfind("multipart/", 0) == 0)
            v = kHiddenMultipart + v;
    return httplib::Server::HandlerResponse::Unhandled;
}
}  // namespace

// The state shared by the test's thread and the server's handler threads. Two locks split it:
// `mutex` for what is configured and recorded, `stopMutex` for the stop signal, so a request that
// sleeps or hangs does not block the test from reading requests or changing routes.
struct TestBackend::Impl {
    TestBackendOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Stays -1 when the server could not be set up; it keeps its value after Stop, which still
    // needs it to find the connections.
    int port = -1;
    std::string certificatePem;

    mutable std::mutex mutex;  // routes, faults, folders, requests
    mutable std::condition_variable requestArrived;
    struct RouteEntry {
        Matcher matcher;
        Handler handler;
    };
    struct FaultEntry {
        Matcher matcher;
        Fault fault;
    };
    struct Folder {
        std::string prefix;
        std::filesystem::path path;
    };
    std::vector<RouteEntry> routes;
    std::vector<FaultEntry> faults;
    std::vector<Folder> folders;
    std::vector<RecordedRequest> requests;

    mutable std::mutex stopMutex;
    mutable std::condition_variable stopSignal;
    std::atomic<bool> stopping{false};

    // Waits for the given time and returns true, or returns false as soon as the backend stops, at
    // once if it is already stopping. Waits that happen while a request is served must go through
    // here, or Stop would have to sit them out.
    bool Sleep(double seconds) const {
        std::unique_lock lock(stopMutex);
        return !stopSignal.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [&] { return stopping.load(); });
    }

    static RecordedRequest Record(const httplib::Request& req) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        // The query is kept as it was sent, still encoded; queryParams holds the decoded pairs.
        size_t q = req.target.find('?');
        if (q != std::string::npos) r.query = req.target.substr(q + 1);
        for (auto& [k, v] : ParsePairs(r.query)) r.queryParams.emplace(k, v);
        for (auto& [k, v] : req.headers) {
            // httplib adds the socket's ends as pseudo headers; they were never sent.
            if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") continue;
            if (EqualsIgnoreCase(k, "Content-Type") && v.rfind(kHiddenMultipart, 0) == 0)
                r.headers.emplace_back(k, v.substr(std::strlen(kHiddenMultipart)));
            else
                r.headers.emplace_back(k, v);
        }
        r.body = req.body;
        r.remotePort = req.remote_port;
        return r;
    }

    // Answers from the served folders and returns false when none has the file, leaving `out` as
    // it was so that the caller can answer 404.
    bool ServeFile(const RecordedRequest& request, TestResponse& out) {
        std::vector<Folder> snapshot;
        {
            std::lock_guard lock(mutex);
            // The list is copied so that files are read from disk without holding the lock that
            // other requests need.
            snapshot = folders;
        }
        // The longest prefix wins; of folders under one prefix, the first served that has the file.
        std::stable_sort(snapshot.begin(), snapshot.end(),
                  [](const Folder& a, const Folder& b) { return a.prefix.size() > b.prefix.size(); });
        for (auto& folder : snapshot) {
            // The slash is part of the comparison, so the prefix "/content" does not claim
            // "/contents/a". An empty prefix gives "/" and takes part for each path.
            const std::string head = folder.prefix + "/";
            if (request.path.rfind(head, 0) != 0) continue;
            std::filesystem::path relative(request.path.substr(head.size()));
            bool escapes = false;
            for (auto& segment : relative)
                if (segment == "..") escapes = true;
            if (escapes || relative.empty()) continue;
            std::filesystem::path file = folder.path / relative;
            std::error_code ec;
            // A file absent here is looked for in the next folder. This is what lets a scenario
            // folder hold only the files it changes.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            std::ifstream in(file, std::ios::binary);
            if (!in) continue;
            std::ostringstream data;
            data << in.rdbuf();
            out.status = 200;
            out.body = data.str();
            out.contentType = ContentTypeFor(file);
            return true;
        }
        return false;
    }

    // The faults that change the answer's status or body.
    void ApplyBodyFault(const Fault& fault, const RecordedRequest& request, TestResponse& answer) const {
        // The faults are applied in a fixed order and later ones work on the result of earlier
        // ones: a huge body replaces a malformed one, and a trickle slows whatever body is left. A
        // body put in place of a stream must clear `stream`, because Handle sends the stream first
        // when there is one.
        if (fault.status != 0) answer.status = fault.status;
        if (!fault.malformedBody.empty()) {
            answer.stream = nullptr;
            answer.body = fault.malformedBody;
        }
        if (fault.allNullJson) {
            // Parsing without exceptions gives a discarded value for bad JSON, which is neither
            // object nor array and so ends as a plain null. Only the top level is emptied:
            // {"a":{"b":1},"c":2} becomes {"a":null,"c":null}. The ordered type keeps the members
            // in their first order.
            auto json = nlohmann::ordered_json::parse(answer.body, nullptr, false);
            if (json.is_object())
                for (auto& item : json.items()) item.value() = nullptr;
            else if (json.is_array())
                for (auto& item : json) item = nullptr;
            else
                json = nullptr;
            answer.stream = nullptr;
            answer.body = json.dump();
        }
        if (fault.echoHeaders) {
            if (fault.status == 0) answer.status = 500;
            std::string body = "Request headers:\n";
            for (auto& [name, value] : request.headers) body += name + ": " + value + "\n";
            answer.stream = nullptr;
            answer.contentType = "text/plain";
            answer.body = body;
        }
        if (fault.hugeBodyBytes >= 0) {
            const auto total = static_cast<size_t>(fault.hugeBodyBytes);
            // No length is declared, so the body goes out in chunks and the client cannot refuse
            // it by its Content-Length.
            answer.streamLength = -1;
            answer.stream = [total](size_t offset, const TestResponse::Writer& write) {
                if (offset >= total) return TestResponse::StreamStep::Done;
                static const std::string block(64 * 1024, 'x');
                // Blocks of 64 KiB with a shorter last one: 100000 bytes go out as 65536 and then
                // 34464. The body is made block by block, so its size costs no memory here.
                size_t n = std::min(block.size(), total - offset);
                return write(block.data(), n) ? TestResponse::StreamStep::Continue : TestResponse::StreamStep::Cut;
            };
        }
        if (fault.trickleSeconds > 0) {
            // A streamed body has no text to slow down, so 1024 filler bytes stand in for it. The
            // shared pointer keeps the body alive for the stream, which runs after this method has
            // returned.
            auto body = std::make_shared<std::string>(answer.stream ? std::string(1024, 'x') : answer.body);
            // An empty body would end at once and show no slowness, so it gets one byte.
            if (body->empty()) *body = " ";
            const double interval = fault.trickleSeconds;
            answer.streamLength = static_cast<long long>(body->size());
            answer.stream = [this, body, interval](size_t offset, const TestResponse::Writer& write) {
                if (offset >= body->size()) return TestResponse::StreamStep::Done;
                // The first byte goes out without a wait. A stop during a wait cuts the answer, so
                // a long trickle does not hold up Stop.
                if (offset > 0 && !Sleep(interval)) return TestResponse::StreamStep::Cut;
                return write(body->data() + offset, 1) ? TestResponse::StreamStep::Continue
                                                       : TestResponse::StreamStep::Cut;
            };
        }
    }

    // The path of every request: record it, choose its fault and route, apply the faults that come
    // before an answer, build the answer, change it by the body faults, then send it. It runs on
    // several server threads at once.
    void Handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest request = Record(req);
        std::optional<Fault> fault;
        Handler handler;
        {
            std::lock_guard lock(mutex);
            // Recorded before any fault or handler acts, so dropped and hanging requests are
            // counted too, and a handler that reads the requests finds its own among them.
            requests.push_back(request);
            // Both lists are searched from the back, so the latest matching entry wins and a test
            // can override an earlier, broader one by adding its own.
            for (auto it = faults.rbegin(); it != faults.rend(); ++it)
                if (it->matcher.Matches(request.method, request.path)) {
                    // A copy, so the changes made to it below do not reach the stored fault.
                    fault = it->fault;
                    // A positive `times` is used up by one for each request it hits, and the entry
                    // goes at zero; 0 from the start means no limit. A reverse iterator points one
                    // element past its own base, hence next(it).base(). The erase makes the
                    // iterators unusable, so the break must follow.
                    if (it->fault.times > 0 && --it->fault.times == 0) faults.erase(std::next(it).base());
                    break;
                }
            for (auto it = routes.rbegin(); it != routes.rend(); ++it)
                if (it->matcher.Matches(request.method, request.path)) {
                    // The handler is copied and called after the lock is released. It may
                    // therefore take its time, or call back into the backend, without blocking on
                    // this mutex.
                    handler = it->handler;
                    break;
                }
        }
        requestArrived.notify_all();

        // A delay cut short by Stop turns into a dropped connection, so no handler runs while the
        // backend is closing.
        if (fault && fault->delaySeconds > 0 && !Sleep(fault->delaySeconds)) fault->dropConnection = true;
        if (fault && fault->hang) {
            std::unique_lock lock(stopMutex);
            stopSignal.wait(lock, [&] { return stopping.load(); });
            fault->dropConnection = true;
        }
        if (fault && fault->dropConnection) {
            // This cut comes before the handler, so nothing was taken. The peer's port picks out
            // this one connection among those on the server's port; the status set next only
            // completes the library's exchange on a dead socket.
            ForEachConnection(port, req.remote_port, CutConnection);
            res.status = 500;
            return;
        }

        TestResponse answer;
        if (handler) {
            try {
                handler(request, answer);
            } catch (const std::exception& e) {
                // Starts from a fresh answer, so nothing the handler filled in before it threw is
                // sent.
                answer = TestResponse{};
                answer.status = 500;
                answer.contentType = "text/plain";
                answer.body = std::string("handler failed: ") + e.what();
            }
        } else if (!ServeFile(request, answer)) {
            answer.status = 404;
            answer.contentType = "text/plain";
            answer.body = "Not Found";
        }
        // Body faults also apply to the 404 and to a failed handler's answer, since they only need
        // an answer to change.
        if (fault) ApplyBodyFault(*fault, request, answer);
        if (fault && fault->dropAfterTaking) {
            // The handler has run by now, so whatever it took stays taken; only the answer is
            // lost.
            ForEachConnection(port, req.remote_port, CutConnection);
            res.status = 500;
            return;
        }

        res.status = answer.status;
        for (auto& [k, v] : answer.headers) res.set_header(k, v);
        if (answer.stream) {
            auto stream = answer.stream;
            if (answer.streamLength >= 0) {
                const auto total = static_cast<size_t>(answer.streamLength);
                // The library calls this again and again with the offset reached so far until
                // `total` bytes are written. Returning false ends the connection.
                res.set_content_provider(total, answer.contentType,
                                         [stream, total](size_t offset, size_t, httplib::DataSink& sink) {
                                             // Counts the bytes of this call only; `offset`
                                             // already holds those of earlier calls. With a total
                                             // of 10, a stream that writes 4 bytes and says Done
                                             // gives 4 >= 10, which is false, and the connection
                                             // closes short.
                                             size_t written = 0;
                                             TestResponse::Writer write = [&](const char* data,
                                                                              size_t length) {
                                                 written += length;
                                                 return sink.write(data, length);
                                             };
                                             auto step = stream(offset, write);
                                             if (step == TestResponse::StreamStep::Cut) return false;
                                             // A body that claims to be done short of its declared length
                                             // ends short.
                                             if (step == TestResponse::StreamStep::Done)
                                                 return offset + written >= total;
                                             return true;
                                         });
            } else {
                res.set_chunked_content_provider(answer.contentType,
                                                 [stream](size_t offset, httplib::DataSink& sink) {
                                                     auto step = stream(offset, sink.write);
                                                     // done() writes the closing chunk. After a Cut it is
                                                     // left out, so the client can tell a broken transfer
                                                     // from a complete one.
                                                     if (step == TestResponse::StreamStep::Done) sink.done();
                                                     return step != TestResponse::StreamStep::Cut;
                                                 });
            }
        } else if (fault && fault->truncateAfterBytes >= 0 &&
                   static_cast<size_t>(fault->truncateAfterBytes) < answer.body.size()) {
            auto body = std::make_shared<std::string>(std::move(answer.body));
            const auto cut = static_cast<size_t>(fault->truncateAfterBytes);
            // The full length is declared but only `cut` bytes are sent: a body of 100 cut at 10
            // promises 100, writes 10, and the next call, at offset 10, returns false and closes
            // the connection. A cut at or beyond the body's size is sent whole by the branch
            // below.
            res.set_content_provider(body->size(), answer.contentType,
                                     [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= cut) return false;
                                         return sink.write(body->data() + offset, cut - offset);
                                     });
        } else {
            res.set_content(answer.body, answer.contentType);
        }
    }
};

// A setup step that fails logs an error and leaves no server behind; nothing is thrown, so a
// caller learns of it through IsRunning.
TestBackend::TestBackend(TestBackendOptions options) : _impl(std::make_unique<Impl>()) {
    // A peer that goes away mid-answer must fail a write, not kill the test process.
    static std::once_flag ignorePipe;
    std::call_once(ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });

    _impl->options = options;
    if (options.https) {
        Certificate cert;
        if (!MakeCertificate(cert)) {
            engine::Debug::LogError("TestBackend: could not make the self-signed certificate.");
            return;
        }
        // The PEM text is kept because `cert` is freed at the end of this block, while tests ask
        // for it later to trust this server.
        _impl->certificatePem = cert.pem;
        _impl->server = std::make_unique<httplib::SSLServer>(cert.cert, cert.key);
    } else {
        _impl->server = std::make_unique<httplib::Server>();
    }
    auto& server = *_impl->server;
    if (!server.is_valid()) {
        engine::Debug::LogError("TestBackend: the server could not be set up.");
        _impl->server.reset();
        return;
    }
    server.set_keep_alive_max_count(static_cast<size_t>(std::max(1, options.keepAliveMaxCount)));
    server.set_keep_alive_timeout(5);
    // Each kept-alive connection holds a server thread until it closes; a content download opens
    // one per bundle file at once, and with the library's few threads the files behind them would
    // wait for connections that sit idle.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // Headers and body leave in separate writes; without this, Nagle's algorithm holds the body
    // for the client's delayed acknowledgement (some 40 ms per exchange on loopback).
    server.set_tcp_nodelay(true);
    // The plain pointer is valid for as long as handlers run, because the destructor calls Stop,
    // which ends the server before the Impl is destroyed.
    auto handle = [impl = _impl.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Handle(req, res);
    };
    server.set_pre_routing_handler(HideMultipart);
    // The library's routing is bypassed: every path goes to one handler, and Matcher chooses.
    // Routes can thus be added while the server runs. HEAD requests arrive through the Get
    // registration.
    server.Get(".*", handle);
    server.Post(".*", handle);
    server.Put(".*", handle);
    server.Patch(".*", handle);
    server.Delete(".*", handle);
    server.Options(".*", handle);

    // Port 0 semantics: the system picks a free port, so several backends can run side by side.
    // The address is loopback only.
    _impl->port = server.bind_to_any_port("127.0.0.1");
    if (_impl->port <= 0) {
        engine::Debug::LogError("TestBackend: no free loopback port.");
        _impl->server.reset();
        return;
    }
    // httplib queues only 5 connections that wait for its accept loop. A content download opens
    // one connection per file at once; on a busy machine the loop falls behind, the kernel drops
    // the connection attempts past the queue, and each client tries again only a second later.
    const int listener = ListenerOn(_impl->port);
    // Calling listen again on a socket that already listens only changes the length of its queue.
    if (listener < 0 || ::listen(listener, SOMAXCONN) != 0)
        engine::Debug::LogWarning("TestBackend: the queue of waiting connections could not be widened; "
                                  "bursts of new connections may wait a second.");
    _impl->thread = std::thread([impl = _impl.get()] { impl->server->listen_after_bind(); });
    // `stop` is only heard once the accept loop runs; wait for it so that stopping cannot be lost.
    for (int i = 0; i < 5000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestBackend::~TestBackend() {
    Stop();
}

// Safe to call twice, as the destructor does after an explicit Stop: the server is gone the second
// time. Not for use inside a handler, because the join waits for the server to finish, and the
// server waits for its handlers.
void TestBackend::Stop() {
    if (!_impl->server) return;
    {
        std::lock_guard lock(_impl->stopMutex);
        // Set under the lock, so a waiter cannot test the flag, find it false, and then miss the
        // notification sent before it falls asleep.
        _impl->stopping = true;
    }
    // Wakes sleeping and hanging requests before the join below, which would otherwise wait for
    // them.
    _impl->stopSignal.notify_all();
    _impl->server->stop();
    // Kept-alive connections would hold the server's threads until their idle time-out.
    ForEachConnection(_impl->port, 0, [](int fd) { shutdown(fd, SHUT_RDWR); });
    if (_impl->thread.joinable()) _impl->thread.join();
    // Destroyed only after the thread that runs its accept loop has ended.
    _impl->server.reset();
}

bool TestBackend::IsRunning() const {
    // False also when the constructor failed, since no server is left then.
    return _impl->server && !_impl->stopping;
}
bool TestBackend::IsHttps() const {
    return _impl->options.https;
}
int TestBackend::Port() const {
    return _impl->port;
}

std::string TestBackend::BaseUrl() const {
    return std::string(_impl->options.https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(_impl->port);
}

std::string TestBackend::Url(const std::string& path) const {
    return BaseUrl() + path;
}
std::string TestBackend::CertificatePem() const {
    return _impl->certificatePem;
}

void TestBackend::ServeFolder(const std::string& urlPrefix, const std::string& folderPath) {
    // Brings the prefix to one form, with a leading slash and none at the end: "content/" becomes
    // "/content", and "/" becomes "", which covers all paths.
    std::string prefix = urlPrefix;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty() && prefix.front() != '/') prefix.insert(prefix.begin(), '/');
    std::lock_guard lock(_impl->mutex);
    _impl->folders.push_back({prefix, std::filesystem::path(folderPath)});
}

void TestBackend::Route(const std::string& method, const std::string& pathPattern, Handler handler,
                        Fault fault) {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->routes.push_back({Matcher::Make(method, pathPattern), std::move(handler)});
    }
    // Called after the lock is released, because SetFault takes the same mutex. Without a fault
    // given, one set earlier for this pattern stays in force.
    if (!fault.IsNone()) SetFault(method, pathPattern, std::move(fault));
}

void TestBackend::Respond(const std::string& method, const std::string& pathPattern, TestResponse response,
                          Fault fault) {
    // The answer is stored in the handler and copied for each request, so faults change the copy
    // and the next request gets the original again.
    Route(
        method, pathPattern, [response](const RecordedRequest&, TestResponse& out) { out = response; },
        std::move(fault));
}

void TestBackend::Json(const std::string& method, const std::string& pathPattern, int status,
                       std::string bodyText, Fault fault) {
    TestResponse response;
    response.status = status;
    response.body = std::move(bodyText);
    Respond(method, pathPattern, std::move(response), std::move(fault));
}

void TestBackend::SetFault(const std::string& method, const std::string& pathPattern, Fault fault) {
    std::lock_guard lock(_impl->mutex);
    // One fault per method and pattern: the old one is replaced, and the new one goes to the end,
    // where it wins over other patterns that match. Passing a fault that IsNone only removes.
    std::erase_if(_impl->faults, [&](auto& f) { return f.matcher.SameAs(method, pathPattern); });
    if (fault.IsNone()) return;
    _impl->faults.push_back({Matcher::Make(method, pathPattern), std::move(fault)});
}

void TestBackend::ClearFaults() {
    std::lock_guard lock(_impl->mutex);
    _impl->faults.clear();
}

void TestBackend::ClearRoutes() {
    std::lock_guard lock(_impl->mutex);
    // Served folders are kept, so paths that had a route may now be answered from a folder.
    _impl->routes.clear();
}

std::vector<RecordedRequest> TestBackend::Requests() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->requests;
}

std::vector<RecordedRequest> TestBackend::Requests(const std::string& method, const std::string& path) const {
    std::lock_guard lock(_impl->mutex);
    std::vector<RecordedRequest> out;
    // The path is compared exactly and without its query; unlike in routing, neither patterns nor
    // "*" are understood here, and HEAD is not counted as GET.
    for (auto& r : _impl->requests)
        if (r.method == method && r.path == path) out.push_back(r);
    return out;
}

size_t TestBackend::RequestCount() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->requests.size();
}

void TestBackend::Clear() {
    std::lock_guard lock(_impl->mutex);
    // Forgets the recorded requests only; routes, faults and folders stay. Counts for
    // WaitForRequests start from zero again.
    _impl->requests.clear();
}

// Counts all requests recorded since the last Clear, so it returns true at once when enough have
// already come. A request counts when it arrives; its answer may still be on the way.
bool TestBackend::WaitForRequests(size_t count, double timeoutSeconds) const {
    std::unique_lock lock(_impl->mutex);
    return _impl->requestArrived.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                          [&] { return _impl->requests.size() >= count; });
}

bool TestBackend::Sleep(double seconds) const {
    return _impl->Sleep(seconds);
}
bool TestBackend::IsStopping() const {
    return _impl->stopping;
}

}  // namespace tools
