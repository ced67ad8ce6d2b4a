/*
 * Drives the HTTP client against a test backend and checks what goes over the wire, what comes
 * back and what lands on disk. A fixture case registers routes, some with faults, sends through
 * the client and steps the engine until the returned task completes, then compares the response
 * with what the backend recorded. Backend, engine and client are shared by the requests of one
 * case, so recorded requests add up until they are cleared. Buffered sends come first, then
 * streamed downloads, then lifetime; the shutdown case stands outside the fixture because it has
 * to destroy its own engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "engine/net/tests/NetTestSupport.h"
#include "engine/services/DataPaths.h"
#include "tools/TestBackend.h"

namespace engine::net {
namespace {

using test::Bytes;
using test::StepUntil;
using tools::Fault;
using tools::TestBackend;
using tools::TestResponse;

// Every case runs twice: with the main thread asleep between frames (the transfer thread drives
// the transfers) and with it waiting for work (it drives them itself while it waits).
class HttpClientTest : public ::testing::TestWithParam<test::Between> {
protected:
    // The backend outlives the engine, so the client's kept-alive connections close first.
    TestBackend backend;
    // Members are destroyed in reverse order: client, engine, backend. Keep this order when adding
    // a member that depends on one of them.
    Engine e{engine::test::QuietOptions()};
    HttpClient client;

    // Steps frames until the task completes, passing the time between them as the test parameter
    // says. Simply blocking on the task would not do, because its completion is delivered by a
    // frame on this same thread.
    HttpResponse Run(Task<HttpResponse> task) {
        EXPECT_TRUE(StepUntil(e, [&] { return task.IsCompleted(); }, GetParam()));
        return task.Result();
    }
    // Only builds the path and creates nothing, so a test can use `exists` on it to prove that a
    // download left no file behind.
    std::filesystem::path TempFile(const std::string& name) {
        return std::filesystem::path(e.Paths().TemporaryCachePath()) / name;
    }
};

// One route answers all the verbs, so the differences between cases come only from how each
// request was built.
TEST_P(HttpClientTest, EachVerbSendsItsBodyAndOnlyBodiesCarryContentHeaders) {
    backend.Json("*", "/v", 200, R"({"ok":1})");
    struct Case {
        HttpRequest request;
        std::string method;
        std::string body;
        std::string contentType;  // empty: none sent
    };
    // In the form case the space in "a b" becomes `+`, and the `&` in "1&2" becomes `%26` because
    // a bare one would start a new pair; hence `x=1%262`. The last case sends a raw body with no
    // type, to show that no default Content-Type is filled in.
    std::vector<Case> cases = {
        {HttpRequest::Get(backend.Url("/v")), "GET", "", ""},
        {HttpRequest::Delete(backend.Url("/v")), "DELETE", "", ""},
        {HttpRequest::PostForm(backend.Url("/v"), {{"name", "a b"}, {"x", "1&2"}}), "POST",
         "name=a+b&x=1%262", "application/x-www-form-urlencoded"},
        {HttpRequest::PostRaw(backend.Url("/v"), Bytes(R"({"p":1})")), "POST", R"({"p":1})",
         "application/json"},
        {HttpRequest::PutRaw(backend.Url("/v"), Bytes("png-bytes")), "PUT", "png-bytes", "image/png"},
        {HttpRequest::PatchRaw(backend.Url("/v"), Bytes("{}")), "PATCH", "{}", "application/json"},
        {HttpRequest::PostRaw(backend.Url("/v"), Bytes("raw")), "POST", "raw", ""},
    };
    for (auto& c : cases) {
        c.request.AddRequestHeader("Authorization", "Bearer secret-token");
        c.request.AddRequestHeader("client-version", "1.2.3");
        // Only raw bodies get their type from the test. The form case expects its type on the wire
        // without setting it here, so the client side has to supply it.
        if (!c.contentType.empty() && c.request.bodyKind == HttpBodyKind::Raw)
            c.request.AddContentHeader("Content-Type", c.contentType);
        c.request.AddContentHeader("Content-Language", "en");  // dropped by body-less verbs
    }

    for (auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.body);
        // Forgets the requests of the previous case, so that the count of one below belongs to
        // this case; the route stays registered.
        backend.Clear();
        HttpResponse r = Run(client.Send(c.request));
        EXPECT_EQ(r.failure, HttpFailure::None);
        EXPECT_TRUE(r.Succeeded());
        EXPECT_EQ(r.StatusName(), "OK");
        EXPECT_EQ(r.Text(), R"({"ok":1})");
        EXPECT_EQ(r.Header("content-type"), "application/json");

        auto got = backend.Requests();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, c.method);
        EXPECT_EQ(got[0].body, c.body);
        EXPECT_EQ(got[0].Header("Authorization"), "Bearer secret-token");
        EXPECT_EQ(got[0].Header("client-version"), "1.2.3");
        EXPECT_EQ(got[0].Header("Content-Type"), c.contentType);
        // Present exactly when there is a body: false for the GET and DELETE cases, true for the
        // five others.
        EXPECT_EQ(got[0].HasHeader("Content-Language"), c.request.HasBody());
        // An Expect header would make the exchange wait for the server's go-ahead before the body
        // is sent.
        EXPECT_FALSE(got[0].HasHeader("Expect"));
    }
    // The layer never logs a header value.
    for (auto& [type, message] : e.Log().Recent()) EXPECT_EQ(message.find("secret-token"), std::string::npos);
}

TEST_P(HttpClientTest, SequentialRequestsReuseOneKeptAliveConnection) {
    backend.Json("GET", "/ping", 200, "{}");
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Run(client.Send(HttpRequest::Get(backend.Url("/ping")))).Succeeded());
    HttpClient another;  // clients share the engine's connections
    ASSERT_TRUE(Run(another.Send(HttpRequest::Get(backend.Url("/ping")))).Succeeded());
    auto got = backend.Requests();
    ASSERT_EQ(got.size(), 6u);
    // A TCP connection keeps one source port for its lifetime, so six requests from the same port
    // came over one connection, including the one from the second client.
    for (auto& r : got) EXPECT_EQ(r.remotePort, got[0].remotePort);
}

TEST_P(HttpClientTest, ARequestThatChangesThingsIsNeverResentWhenItsReusedConnectionDies) {
    // The first GET leaves a kept-alive connection; the server takes each later request and then
    // closes it without an answer. Only requests that are safe to repeat may be sent again.
    backend.Json("GET", "/ping", 200, "{}");
    backend.Json("*", "/taken", 200, "{}", Fault::Drop());
    // `/taken` drops the connection each time, so every verb needs its own GET first to leave a
    // fresh kept-alive connection. Without that GET the request would open a new connection and
    // the case of a dying reused one would not be reached.
    for (const std::string method : {"POST", "PATCH", "PUT", "DELETE"}) {
        SCOPED_TRACE(method);
        ASSERT_TRUE(Run(client.Send(HttpRequest::Get(backend.Url("/ping")))).Succeeded());
        backend.Clear();
        HttpRequest request = method == "DELETE" ? HttpRequest::Delete(backend.Url("/taken"))
                              : method == "POST"  ? HttpRequest::PostRaw(backend.Url("/taken"), Bytes("{}"))
                              : method == "PUT"   ? HttpRequest::PutRaw(backend.Url("/taken"), Bytes("{}"))
                                                  : HttpRequest::PatchRaw(backend.Url("/taken"), Bytes("{}"));
        HttpResponse r = Run(client.Send(request));
        EXPECT_EQ(r.failure, HttpFailure::TransferFailed);
        // The backend records a request before dropping it, so a silent resend would show up here
        // as a count of two.
        EXPECT_EQ(backend.Requests(method, "/taken").size(), 1u);
    }
}

// Nothing is sent here; the URL is just a placeholder. Names are compared without regard to case,
// so "x-a" collides with "X-A": the call returns false, the value stays "1" and one error is
// logged. The same name in the content map is no duplicate and logs nothing.
TEST_P(HttpClientTest, DuplicateHeaderNameKeepsTheFirstAndLogs) {
    HttpRequest r = HttpRequest::Get("http://127.0.0.1:1/");
    EXPECT_TRUE(r.AddRequestHeader("X-A", "1"));
    EXPECT_FALSE(r.AddRequestHeader("x-a", "2"));
    EXPECT_TRUE(r.AddContentHeader("X-A", "3"));  // the content map is a separate one
    EXPECT_EQ(FindHeader(r.requestHeaders, "X-A"), "1");
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
}

TEST_P(HttpClientTest, MultipartPutSendsTextPartsThenFilePartsWithFileNames) {
    backend.Json("PUT", "/avatar-stickers", 200, "{}");
    // Holds a zero byte, 0xFF and a CR LF pair, so a body that is treated as a C string, as text
    // or as lines would come out changed.
    std::vector<uint8_t> zip = {'P', 'K', 0x03, 0x04, 0x00, 0xFF, '\r', '\n'};
    HttpRequest req =
        HttpRequest::PutMultipart(backend.Url("/avatar-stickers"), {{"title", "Süß"}, {"count", "2"}},
                                  {{"file", zip, "stickers.zip"}, {"thumb", Bytes("png"), "t.png"}});
    ASSERT_TRUE(Run(client.Send(req)).Succeeded());

    auto got = backend.Requests();
    ASSERT_EQ(got.size(), 1u);
    // `rfind` with position 0 is a prefix test; the boundary after it is left unchecked because
    // its value is up to the sender.
    EXPECT_EQ(got[0].Header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    auto parts = got[0].MultipartParts();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].name, "title");
    EXPECT_EQ(parts[0].content, "Süß");
    // Text parts state their charset, since "Süß" is not plain ASCII. File parts are sent with a
    // file name but no type, as checked for the zip below.
    EXPECT_EQ(parts[0].contentType, "text/plain; charset=utf-8");
    EXPECT_TRUE(parts[0].fileName.empty());
    EXPECT_EQ(parts[1].name, "count");
    EXPECT_EQ(parts[2].name, "file");
    EXPECT_EQ(parts[2].fileName, "stickers.zip");
    EXPECT_EQ(parts[2].content, std::string(zip.begin(), zip.end()));
    EXPECT_TRUE(parts[2].contentType.empty());
    EXPECT_EQ(parts[3].fileName, "t.png");
}

TEST_P(HttpClientTest, ErrorStatusIsAnAnswerWithItsBody) {
    backend.Json("GET", "/missing", 404, R"({"error":"no such user"})");
    backend.Json("GET", "/teapot", 418, "short and stout");
    HttpResponse r = Run(client.Send(HttpRequest::Get(backend.Url("/missing"))));
    // `failure` tells only whether the exchange itself worked. A 404 is a complete exchange, so it
    // stays None while `Succeeded` is false; callers need to look at both.
    EXPECT_EQ(r.failure, HttpFailure::None);
    EXPECT_TRUE(r.HasAnswer());
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.StatusName(), "NotFound");
    EXPECT_EQ(r.Text(), R"({"error":"no such user"})");
    // A status without a name in the client's table falls back to its digits.
    EXPECT_EQ(Run(client.Send(HttpRequest::Get(backend.Url("/teapot")))).StatusName(), "418");
}

TEST_P(HttpClientTest, FaultsMapToFailureKinds) {
    backend.Json("GET", "/drop", 200, "{}", Fault::Drop());
    backend.Json("GET", "/short", 200, "0123456789", Fault::Truncate(3));
    backend.Json("GET", "/malformed", 200, R"({"a":1})", Fault::Malformed("{\"a\":"));
    backend.Json("GET", "/status", 200, "{}", Fault::Status(503));
    backend.Json("GET", "/delay", 200, "{}", Fault::Delay(0.05));
    struct Case {
        std::string path;
        HttpFailure failure;
        int status;
    };
    // The status is kept from the moment the headers arrive: `/drop` ends before any answer and
    // reports 0, while `/short` breaks in the body and still reports 200. A malformed body and a
    // 503 are no failures at this level, because the client does not parse bodies or judge the
    // status.
    for (const Case& c : std::vector<Case>{{"/drop", HttpFailure::TransferFailed, 0},
                                           {"/short", HttpFailure::TransferFailed, 200},
                                           {"/malformed", HttpFailure::None, 200},
                                           {"/status", HttpFailure::None, 503},
                                           {"/delay", HttpFailure::None, 200}}) {
        SCOPED_TRACE(c.path);
        HttpResponse r = Run(client.Send(HttpRequest::Get(backend.Url(c.path))));
        EXPECT_EQ(r.failure, c.failure) << r.error;
        EXPECT_EQ(r.status, c.status);
        // The error text is filled exactly when there is a failure, so an answer such as the 503
        // has none.
        EXPECT_EQ(r.error.empty(), c.failure == HttpFailure::None);
        if (c.path == "/malformed") {
            EXPECT_EQ(r.Text(), "{\"a\":");
        }
    }
}

// The same hanging route is ended in three ways, by time-out, by token and by disposing the
// client, so only the cause can account for the different results.
TEST_P(HttpClientTest, TimeOutAndCancellationAreToldApartByCause) {
    backend.Json("GET", "/hang", 200, "{}", Fault::Hang());

    client.SetTimeout(0.2);
    HttpResponse timedOut = Run(client.Send(HttpRequest::Get(backend.Url("/hang"))));
    EXPECT_EQ(timedOut.failure, HttpFailure::TimedOut);
    EXPECT_NE(timedOut.error.find("Timeout of 0.2 seconds"), std::string::npos);

    // A long time-out and a cancellation long after the send began: still a cancellation.
    client.SetTimeout(100);
    CancellationSource cancel;
    backend.Clear();
    Task<HttpResponse> task = client.Send(HttpRequest::Get(backend.Url("/hang")), cancel.Token());
    // Makes sure the request has reached the server, so the cancellation hits a transfer in flight
    // and not one that is still queued.
    ASSERT_TRUE(backend.WaitForRequests(1, 10));
    e.Step(3);
    EXPECT_FALSE(task.IsCompleted());
    cancel.Cancel();
    // The task still has to be stepped after the cancel, because the cancelled outcome is
    // delivered through the frames as well.
    HttpResponse cancelled = Run(task);
    EXPECT_EQ(cancelled.failure, HttpFailure::Cancelled);
    EXPECT_EQ(cancelled.error, "A task was canceled.");

    // Disposing the client cancels what it started, and what it is asked to send afterwards.
    backend.Clear();
    Task<HttpResponse> running = client.Send(HttpRequest::Get(backend.Url("/hang")));
    ASSERT_TRUE(backend.WaitForRequests(1, 10));
    client.Dispose();
    EXPECT_EQ(Run(running).failure, HttpFailure::Cancelled);
    // Sending on a disposed client still hands back a task that completes, so callers handle this
    // case through the normal result.
    EXPECT_EQ(Run(client.Send(HttpRequest::Get(backend.Url("/hang")))).failure, HttpFailure::Cancelled);
}

TEST_P(HttpClientTest, ConnectFailureToAClosedLoopbackPort) {
    int port;
    {
        // Lets a backend pick a free port and then closes it at the end of the scope, which leaves
        // a port number that nothing is listening on.
        TestBackend closed;
        port = closed.Port();
    }
    HttpResponse r = Run(client.Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x")));
    EXPECT_EQ(r.failure, HttpFailure::ConnectFailed);
    EXPECT_FALSE(r.error.empty());
    // With no answer at all the status is 0 and its name is empty, not the text "0".
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.StatusName(), "");
}

TEST_P(HttpClientTest, TlsVerificationRejectsTheSelfSignedServerUnlessItIsTrusted) {
    TestBackend https(tools::TestBackendOptions::Https());
    https.Json("GET", "/secure", 200, R"({"tls":true})");

    HttpResponse rejected = Run(client.Send(HttpRequest::Get(https.Url("/secure"))));
    EXPECT_EQ(rejected.failure, HttpFailure::TlsFailed) << rejected.error;
    EXPECT_EQ(https.RequestCount(), 0u);  // nothing was sent over the unverified connection

    auto caFile = TempFile("backend-ca.pem");
    // The stream is a temporary, so it is flushed and closed at the end of this statement; the
    // certificate is complete on disk before the client reads it.
    std::ofstream(caFile) << https.CertificatePem();
    // The CA bundle is set on one client, so a second client is used here and `client` keeps its
    // default trust.
    HttpClient trusting;
    trusting.SetCaBundlePath(caFile.string());
    HttpResponse accepted = Run(trusting.Send(HttpRequest::Get(https.Url("/secure"))));
    EXPECT_TRUE(accepted.Succeeded()) << accepted.error;
    EXPECT_EQ(accepted.Text(), R"({"tls":true})");
}

TEST_P(HttpClientTest, CompletionRunsOnTheMainThreadThroughTheQueue) {
    backend.Json("GET", "/a", 200, "{}");
    auto mainThread = std::this_thread::get_id();
    // A default-constructed id belongs to no thread, so it serves as the "not run yet" mark that
    // the wait below looks for.
    std::thread::id completedOn;
    Task<HttpResponse> task = client.Send(HttpRequest::Get(backend.Url("/a")));
    task.ContinueWith([&](const Task<HttpResponse>&) { completedOn = std::this_thread::get_id(); });
    // Waits on the backend without stepping the engine, so no frame can deliver the result before
    // the check that the task is still open.
    ASSERT_TRUE(backend.WaitForRequests(1, 10));
    // However long the transfer thread takes, the task completes only while a frame runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(StepUntil(e, [&] { return completedOn != std::thread::id(); }, GetParam()));
    EXPECT_EQ(completedOn, mainThread);
}

// --- streamed downloads ---

TEST_P(HttpClientTest, DownloadStreamsToFileInChunksWithPercentProgress) {
    // Three whole chunks and a rest of 123 bytes, so the final report is the only one that may
    // fall off a chunk boundary.
    const std::string data = test::Pattern(3 * HttpClient::kDownloadChunkBytes + 123);
    backend.Respond("GET", "/files/intro.mp4", [&] {
        TestResponse r;
        r.contentType = "video/mp4";
        r.body = data;
        return r;
    }());
    std::vector<HttpProgress> reports;
    auto file = TempFile("dl/intro.mp4");
    HttpResponse r = Run(client.DownloadToFile(HttpRequest::Get(backend.Url("/files/intro.mp4")), file,
                                               [&](const HttpProgress& p) { reports.push_back(p); }));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    // The bytes went to the file, so the response does not hold them a second time.
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.contentLength, static_cast<long long>(data.size()));
    EXPECT_EQ(test::ReadFile(file), data);
    ASSERT_FALSE(reports.empty());
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].totalBytes, static_cast<long long>(data.size()));
        if (i > 0) {
            // Strictly greater means no repeated reports. With a chunk size C the longest series
            // is C, 2C, 3C, 3C + 123; a step may be skipped, since only multiples of C are
            // demanded before the last one.
            EXPECT_GT(reports[i].bytesReceived, reports[i - 1].bytesReceived);
        }
        if (i + 1 < reports.size()) {
            EXPECT_EQ(reports[i].bytesReceived % static_cast<long long>(HttpClient::kDownloadChunkBytes), 0);
        }
    }
    EXPECT_DOUBLE_EQ(reports.back().Percent(), 100.0);
}

TEST_P(HttpClientTest, DownloadWithoutLengthWritesTheFileWithoutProgress) {
    const std::string data = test::Pattern(200000);
    TestResponse chunked;
    chunked.contentType = "application/octet-stream";
    // Sends the 200000 bytes in four writes from offsets 0, 50000, 100000 and 150000; the last one
    // reaches the full size and returns Done. No `streamLength` is set, so the client learns no
    // total: the length reads -1 and, as no percentage can be worked out, no progress is reported.
    chunked.stream = [data](size_t offset, const TestResponse::Writer& write) {
        size_t n = std::min<size_t>(50000, data.size() - offset);
        write(data.data() + offset, n);
        return offset + n == data.size() ? TestResponse::StreamStep::Done
                                         : TestResponse::StreamStep::Continue;
    };
    backend.Respond("GET", "/chunked", chunked);
    int reports = 0;
    auto file = TempFile("chunked.bin");
    HttpResponse r = Run(client.DownloadToFile(HttpRequest::Get(backend.Url("/chunked")), file,
                                               [&](const HttpProgress&) { ++reports; }));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.contentLength, -1);
    EXPECT_EQ(test::ReadFile(file), data);
    EXPECT_EQ(reports, 0);
}

TEST_P(HttpClientTest, DownloadOfAnErrorAnswerWritesNothing) {
    backend.Json("GET", "/gone", 404, R"({"error":"gone"})");
    auto file = TempFile("gone.bin");
    HttpResponse r = Run(client.DownloadToFile(HttpRequest::Get(backend.Url("/gone")), file));
    EXPECT_EQ(r.status, 404);
    // An error answer is buffered as in a plain send, so its message stays readable and is not
    // saved as if it were the wanted file.
    EXPECT_EQ(r.Text(), R"({"error":"gone"})");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_P(HttpClientTest, DownloadCancelledMidwayRemovesThePartialFile) {
    const size_t total = 1000000;
    const std::string data = test::Pattern(total);
    TestResponse slow;
    // The length is declared so that progress is reported; the wait below depends on those
    // reports.
    slow.streamLength = static_cast<long long>(total);
    slow.stream = [&](size_t offset, const TestResponse::Writer& write) {
        if (offset >= 2 * HttpClient::kDownloadChunkBytes) {  // then stall until the test ends
            backend.Sleep(60);
            return TestResponse::StreamStep::Cut;
        }
        write(data.data() + offset, HttpClient::kDownloadChunkBytes);
        return TestResponse::StreamStep::Continue;
    };
    backend.Respond("GET", "/big.bin", slow);
    auto file = TempFile("big.bin");
    CancellationSource cancel;
    long long seen = 0;
    Task<HttpResponse> task = client.DownloadToFile(
        HttpRequest::Get(backend.Url("/big.bin")), file,
        [&](const HttpProgress& p) { seen = p.bytesReceived; }, cancel.Token());
    // The first report proves that the transfer is under way. The stall after two chunks then
    // keeps it from finishing before the cancel.
    ASSERT_TRUE(StepUntil(e, [&] { return seen > 0; }, GetParam()));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(task.IsCompleted());
    cancel.Cancel();
    HttpResponse r = Run(task);
    EXPECT_EQ(r.failure, HttpFailure::Cancelled);
    // The headers had arrived before the cancel, so the status remains 200; `failure` is what
    // marks the download as incomplete.
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_P(HttpClientTest, DownloadTimeOutCoversTheHeadersOnlyWhileSendCoversTheWholeExchange) {
    // Headers at once, then a body that takes several time-outs' worth to arrive.
    TestResponse slowBody;
    slowBody.streamLength = 3;
    slowBody.stream = [&](size_t, const TestResponse::Writer& write) {
        // Three bytes at half a second each take about 1.5 seconds, well past the 0.4 second
        // time-out, though the headers come at once. The download therefore succeeds, while the
        // plain send of the same route times out.
        backend.Sleep(0.5);
        write("x", 1);
        return TestResponse::StreamStep::Continue;
    };
    backend.Respond("GET", "/slow-body", slowBody);
    backend.Json("GET", "/slow-headers", 200, "{}", Fault::Delay(5));
    client.SetTimeout(0.4);

    HttpResponse download =
        Run(client.DownloadToFile(HttpRequest::Get(backend.Url("/slow-body")), TempFile("s.bin")));
    EXPECT_TRUE(download.Succeeded()) << download.error;
    EXPECT_EQ(test::ReadFile(TempFile("s.bin")), "xxx");

    EXPECT_EQ(Run(client.Send(HttpRequest::Get(backend.Url("/slow-body")))).failure, HttpFailure::TimedOut);
    EXPECT_EQ(
        Run(client.DownloadToFile(HttpRequest::Get(backend.Url("/slow-headers")), TempFile("h.bin"))).failure,
        HttpFailure::TimedOut);
    // The time-out struck before any headers, so no file may be left.
    EXPECT_FALSE(std::filesystem::exists(TempFile("h.bin")));
}

TEST_P(HttpClientTest, BufferedBodyPastItsLimitFailsAsATransferFailureWhileDownloadsStream) {
    TestResponse declared;  // declares its length up front
    // Five parts of 1000 bytes make up the declared 5000, against a limit of 1002.
    declared.streamLength = 5000;
    declared.stream = [](size_t offset, const TestResponse::Writer& write) {
        std::string part(std::min<size_t>(1000, 5000 - offset), 'd');
        write(part.data(), part.size());
        return TestResponse::StreamStep::Continue;
    };
    backend.Respond("GET", "/declared", declared);
    backend.Json("GET", "/chunked", 200, "{}", Fault::Huge(5000));
    // 1000 spaces and the two braces make exactly 1002 bytes, so this case shows that a body that
    // just reaches the limit is accepted.
    backend.Json("GET", "/small", 200, std::string(1000, ' ') + "{}");
    struct Case {
        std::string path;
        HttpFailure failure;
    };
    for (const Case& c : std::vector<Case>{{"/declared", HttpFailure::TransferFailed},
                                           {"/chunked", HttpFailure::TransferFailed},
                                           {"/small", HttpFailure::None}}) {
        SCOPED_TRACE(c.path);
        HttpRequest request = HttpRequest::Get(backend.Url(c.path));
        request.maxBodyBytes = 1002;
        HttpResponse r = Run(client.Send(request));
        EXPECT_EQ(r.failure, c.failure) << r.error;
        if (c.failure != HttpFailure::None) {
            EXPECT_NE(r.error.find("limit of 1002 bytes"), std::string::npos) << r.error;
            // The limit also bounds what is kept: the part already buffered when the transfer
            // fails may not exceed it.
            EXPECT_LE(r.body.size(), 1002u);
        }
    }
    // The limit guards memory, so it does not apply to a body that is streamed to disk: all 5000
    // bytes arrive in spite of the same 1002.
    HttpRequest download = HttpRequest::Get(backend.Url("/chunked"));
    download.maxBodyBytes = 1002;
    HttpResponse r = Run(client.DownloadToFile(download, TempFile("big.bin")));
    EXPECT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(test::ReadFile(TempFile("big.bin")).size(), 5000u);
    // Pins the default of 16 MiB, which is 16777216 bytes.
    EXPECT_EQ(HttpRequest().maxBodyBytes, 16LL * 1024 * 1024);
}

TEST_P(HttpClientTest, BodyThatStallsAfterItsHeadersTimesOut) {
    backend.Json("GET", "/trickle", 200, R"({"a":"0123456789"})", Fault::Trickle(30));
    client.SetTimeout(0);  // no whole-exchange time-out: only the stall limit can end it
    HttpRequest request = HttpRequest::Get(backend.Url("/trickle"));
    request.stallSeconds = 0.3;
    HttpResponse sent = Run(client.Send(request));
    EXPECT_EQ(sent.failure, HttpFailure::TimedOut);
    // Both kinds of time-out share one failure value; only the message tells a stall from an
    // exchange that took too long.
    EXPECT_NE(sent.error.find("stalled"), std::string::npos) << sent.error;

    // Reuses the request with its stall limit of 0.3 seconds. The limit covers the body of a
    // download too, which the ordinary time-out does not, and the partial file is removed.
    HttpResponse download = Run(client.DownloadToFile(request, TempFile("t.bin")));
    EXPECT_EQ(download.failure, HttpFailure::TimedOut);
    EXPECT_EQ(download.status, 200);
    EXPECT_FALSE(std::filesystem::exists(TempFile("t.bin")));
    EXPECT_EQ(HttpRequest().stallSeconds, 30);
}

TEST_P(HttpClientTest, RedirectLoopEndsAfterFiveRedirects) {
    backend.Route("GET", "/loop", [](const tools::RecordedRequest&, TestResponse& out) {
        out.status = 302;
        // A relative target that points back at itself, so each redirect leads to the next until
        // the client gives up.
        out.headers = {{"Location", "/loop"}};
    });
    HttpResponse r = Run(client.Send(HttpRequest::Get(backend.Url("/loop"))));
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(backend.Requests("GET", "/loop").size(), 6u);  // the first request and five redirects
}

// --- lifetime ---

TEST_P(HttpClientTest, DroppedRequestRunsToItsOutcomeButDeliversNothing) {
    const std::string data = test::Pattern(300000);
    backend.Respond("GET", "/asset.bin", [&] {
        TestResponse r;
        r.body = data;
        return r;
    }());
    auto file = TempFile("asset.bin");
    int reports = 0;
    {
        HttpClient shortLived;
        shortLived.DownloadToFile(HttpRequest::Get(backend.Url("/asset.bin")), file,
                                  [&](const HttpProgress&) { ++reports; });
    }  // neither the client nor the task is held
    // The task was dropped, so the file is the only sign of progress. While it does not exist,
    // `file_size` returns the largest value instead of throwing, which never equals the expected
    // size.
    ASSERT_TRUE(StepUntil(e, [&] {
        std::error_code ec;
        return std::filesystem::file_size(file, ec) == data.size();
    }, GetParam()));
    // Gives a report that was wrongly queued a few frames to arrive before the count is checked.
    e.Step(5);
    EXPECT_EQ(test::ReadFile(file), data);
    EXPECT_EQ(reports, 0);
}

TEST_P(HttpClientTest, SendsBeforeAndAfterPerFrameRequestsJoinTheSameEngine) {
    backend.Json("GET", "/a", 200, R"({"n":1})");
    // The client's first send covers the main thread's waits; the per-frame requests' poll then
    // takes them over, and the client still completes through its own thread.
    EXPECT_EQ(Run(client.Send(HttpRequest::Get(backend.Url("/a")))).Text(), R"({"n":1})");
    auto perFrame = WebRequest::Get(backend.Url("/a"));
    perFrame->SendWebRequest();
    Task<HttpResponse> task = client.Send(HttpRequest::Get(backend.Url("/a")));
    // Both requests are open at once, and the same frames have to bring both to an end.
    ASSERT_TRUE(StepUntil(e, [&] { return perFrame->IsDone() && task.IsCompleted(); }, GetParam()));
    EXPECT_FALSE(perFrame->IsNetworkError() || perFrame->IsHttpError());
    EXPECT_TRUE(task.Result().Succeeded()) << task.Result().error;
    EXPECT_EQ(Run(client.Send(HttpRequest::Get(backend.Url("/a")))).Text(), R"({"n":1})");
}

INSTANTIATE_TEST_SUITE_P(MainThread, HttpClientTest,
                         ::testing::Values(test::Between::Sleep, test::Between::WaitForWork),
                         [](const ::testing::TestParamInfo<test::Between>& info) {
                             // gtest appends this to each test name, so the two names must differ
                             // and may hold only letters, digits and underscores.
                             return info.param == test::Between::Sleep ? "Asleep" : "WaitingForWork";
                         });

TEST(HttpClientTeardown, EngineShutdownEndsOpenRequestsAsCancelled) {
    TestBackend backend;
    backend.Json("GET", "/hang", 200, "{}", Fault::Hang());
    // Declared outside the inner scope so that it outlives both client and engine and can still be
    // read afterwards.
    Task<HttpResponse> task;
    {
        Engine e(engine::test::QuietOptions());
        HttpClient client;
        task = client.Send(HttpRequest::Get(backend.Url("/hang")));
        ASSERT_TRUE(backend.WaitForRequests(1, 10));
    }
    // No frame is stepped in this test, so the task must have been completed by the teardown
    // itself; otherwise whoever holds it would wait for ever.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().failure, HttpFailure::Cancelled);
}

}  // namespace
}  // namespace engine::net
