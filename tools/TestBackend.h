#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tools {

// One part of a multipart/form-data body, in the order it was sent.
struct RecordedPart {
    std::string name;
    std::string fileName;     // empty for a plain field
    std::string contentType;  // empty when the part carried none
    std::vector<std::pair<std::string, std::string>> headers;
    std::string content;
};

// A request as the backend received it.
struct RecordedRequest {
    std::string method;
    std::string path;                                // decoded path, without the query
    std::string query;                               // the raw query text after '?', empty when none
    std::map<std::string, std::string> queryParams;  // decoded; the first of repeated names wins
    std::vector<std::pair<std::string, std::string>> headers;  // as received, in order
    std::string body;
    // The client's end of the connection; requests on one kept-alive connection share it.
    int remotePort = 0;

    bool HasHeader(const std::string& name) const;
    // The value of the first header of that name (case-insensitive), empty when absent.
    std::string Header(const std::string& name) const;
    size_t HeaderCount(const std::string& name) const;
    // The decoded fields of an application/x-www-form-urlencoded body, in order.
    std::vector<std::pair<std::string, std::string>> FormFields() const;
    // The parts of a multipart/form-data body in order; empty for any other body.
    std::vector<RecordedPart> MultipartParts() const;
};

// The answer a route gives.
struct TestResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // A body written piece by piece (large or slow downloads), used instead of `body` when set.
    // Called repeatedly with the bytes sent so far and a writer; returns Continue for another
    // call, Done when the body is complete, or Cut to close the connection there (the body then
    // ends short). With `streamLength` >= 0 the answer declares that length (and is complete once
    // that many bytes were written), otherwise it is sent chunked.
    enum class StreamStep { Continue, Done, Cut };
    using Writer = std::function<bool(const char* data, size_t length)>;
    std::function<StreamStep(size_t offset, const Writer& write)> stream;
    long long streamLength = -1;
};

// Misbehaviour injected for the requests that match a route.
struct Fault {
    double delaySeconds = 0;      // answer only after this long (cut short when the backend stops)
    bool hang = false;            // never answer until the backend stops
    bool dropConnection = false;  // close the connection without any answer
    // Serve the request (the route's handler runs, so the backend has taken it), then close the
    // connection without sending the answer: the answer is lost on the way.
    bool dropAfterTaking = false;
    int status = 0;               // non-zero: answer with this status instead
    std::string malformedBody;    // non-empty: answer with this body instead
    // >= 0: declare the full length but send only this many body bytes, then close.
    long long truncateAfterBytes = -1;
    // Answer with the given status (500 when `status` is 0) and a body that lists the request's
    // headers as "Name: value" lines, as a careless error page does.
    bool echoHeaders = false;
    // >= 0: answer with a body of this many bytes, sent chunked (no declared length).
    long long hugeBodyBytes = -1;
    // > 0: send the headers (declaring the full length) and then one body byte every this many
    // seconds: a transfer that stalls after its headers.
    double trickleSeconds = 0;
    // Answer with the route's JSON where every member of the top-level object (or every item of
    // the top-level array) is null.
    bool allNullJson = false;
    // > 0: the fault meets only this many more matching requests and is then lifted (a backend
    // that fails and then recovers); 0: every request, until it is cleared.
    int times = 0;

    // One-fault shorthands (designated initialisers of this struct trip g++ 12's
    // missing-initializer warning).
    static Fault Delay(double seconds);
    static Fault Hang();
    static Fault Drop();
    static Fault TakeThenDrop();
    static Fault Status(int status);
    static Fault Malformed(std::string body);
    static Fault Truncate(long long bytes);
    static Fault EchoHeaders(int status = 500);
    static Fault Huge(long long bytes);
    static Fault Trickle(double secondsPerByte);
    static Fault AllNull();
    bool IsNone() const;
};

struct TestBackendOptions {
    // Serve HTTPS with a self-signed certificate generated at start (for 127.0.0.1).
    bool https = false;
    // Requests served on one kept-alive connection before the server closes it.
    int keepAliveMaxCount = 100000;

    static TestBackendOptions Https();
};

// A loopback HTTP server for tests: the content host (static folders) and the backend (routes
// with canned answers or handlers). It listens on 127.0.0.1 only, on a free port chosen at
// start, records every request it receives, and injects faults per route. Starts in the
// constructor, stops in the destructor.
//
// Paths: a route's path is matched exactly, unless it begins with '^', in which case it is a
// regular expression that must match the whole path. Method "*" matches any method. The route
// or fault registered last wins. Routes are tried before folders.
class TestBackend {
public:
    using Handler = std::function<void(const RecordedRequest&, TestResponse&)>;

    explicit TestBackend(TestBackendOptions options = {});
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    bool IsRunning() const;
    bool IsHttps() const;
    int Port() const;
    // "http://127.0.0.1:PORT" (or https), without a trailing '/'.
    std::string BaseUrl() const;
    // BaseUrl() + path.
    std::string Url(const std::string& path) const;
    // The PEM text of the generated certificate (HTTPS only), for clients that trust it.
    std::string CertificatePem() const;

    // Serves the files of `folderPath` under `urlPrefix` ("/content" serves
    // folderPath/a/b.json at "/content/a/b.json") with their Content-Length. Folders served under
    // one prefix are searched in the order they were added.
    void ServeFolder(const std::string& urlPrefix, const std::string& folderPath);

    void Route(const std::string& method, const std::string& pathPattern, Handler handler, Fault fault = {});
    void Respond(const std::string& method, const std::string& pathPattern, TestResponse response,
                 Fault fault = {});
    void Json(const std::string& method, const std::string& pathPattern, int status, std::string bodyText,
              Fault fault = {});
    // Faults also apply to folder files; a default Fault{} clears the match.
    void SetFault(const std::string& method, const std::string& pathPattern, Fault fault);
    void ClearFaults();
    void ClearRoutes();

    // Every request received so far, in order of arrival (recorded before any fault applies).
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(const std::string& method, const std::string& path) const;
    size_t RequestCount() const;
    void Clear();
    // Waits until at least `count` requests have arrived; false when `timeoutSeconds` passed first.
    bool WaitForRequests(size_t count, double timeoutSeconds) const;

    // For handlers and streams: sleeps up to `seconds`; false when the backend is stopping.
    bool Sleep(double seconds) const;
    bool IsStopping() const;

    // Stops serving; requests that hang are released. Called by the destructor.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tools
