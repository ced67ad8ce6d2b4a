/*
 * Drives WebRequest and its download handlers against a local TestBackend and, in one test,
 * against files on disk. A test scripts the backend's answers, sends requests and steps the engine
 * until they report done, since transfers move only while frames run. It then compares two sides:
 * what the request reports (flags, code, error text, progress, handler content) and what the
 * backend recorded (method, headers, body). The completed event is raised from a frame rather than
 * from the call that ends a request, so tests that count it step the engine further before
 * checking.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/DownloadHandlerChunkStream.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/UrlEncoding.h"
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

class WebRequestTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine shuts down first, while the backend it
    // may still be talking to is alive.
    TestBackend backend;
    Engine e{engine::test::QuietOptions()};

    // Steps frames until the request is done. A fatal assertion leaves only this helper, so after
    // a failure here the calling test still runs its own checks.
    void Finish(const std::shared_ptr<WebRequest>& r) {
        ASSERT_TRUE(StepUntil(e, [&] { return r->IsDone(); }));
    }
    // Only composes the path; neither the file nor a folder in between is created here.
    std::filesystem::path TempFile(const std::string& name) {
        return std::filesystem::path(e.Paths().TemporaryCachePath()) / name;
    }
};

TEST_F(WebRequestTest, VerbsSendTheirBodiesAndHeaders) {
    // The route takes any method and echoes it in the body, so one route serves the whole table
    // and the downloaded text shows which verb the backend saw.
    backend.Route("*", "/r", [](const tools::RecordedRequest& req, TestResponse& out) {
        out.body = R"({"method":")" + req.method + "\"}";
    });
    WebForm fields;
    fields.AddField("name", "a b");
    fields.AddField("n", "1");
    WebForm withFile;
    withFile.AddField("title", "t");
    withFile.AddBinaryData("file", Bytes("PK\x03\x04"), "s.zip", "application/zip");

    auto patch = WebRequest::Create(backend.Url("/r"), "PATCH");
    patch->SetUploadData(Bytes("{}"), "application/json");
    patch->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    auto putForm = WebRequest::Post(backend.Url("/r"), withFile);
    putForm->SetMethod("PUT");  // a form sent as a POST whose method is changed

    // contentType is matched as a prefix, because a multipart header goes on with a boundary.
    // keepsDownload is false for DELETE, which is expected to come without a download handler.
    struct Case {
        std::shared_ptr<WebRequest> request;
        std::string method;
        std::string body;
        std::string contentType;
        bool keepsDownload;
    };
    std::vector<Case> cases = {
        {WebRequest::Get(backend.Url("/r")), "GET", "", "", true},
        {WebRequest::Delete(backend.Url("/r")), "DELETE", "", "", false},
        {WebRequest::Post(backend.Url("/r"), fields), "POST", "name=a+b&n=1",
         "application/x-www-form-urlencoded", true},
        {WebRequest::Post(backend.Url("/r"), Bytes(R"({"a":1})"), "application/json"), "POST", R"({"a":1})",
         "application/json", true},
        {WebRequest::Put(backend.Url("/r"), Bytes("raw")), "PUT", "raw", "", true},
        {patch, "PATCH", "{}", "application/json", true},
        {putForm, "PUT", "", "multipart/form-data", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.body);
        // Forgets the previous case's request so that the count of one below belongs to this case.
        // The route was set once before the loop and has to survive this call.
        backend.Clear();
        c.request->SetRequestHeader("Authorization", "Bearer token-value");
        // Switched off so that the absence of an Expect header can be checked for the verbs with a
        // body too.
        c.request->SetUseHttpContinue(false);
        c.request->SendWebRequest();
        Finish(c.request);
        EXPECT_FALSE(c.request->IsNetworkError()) << c.request->Error();
        EXPECT_FALSE(c.request->IsHttpError());
        EXPECT_EQ(c.request->ResponseCode(), 200);
        EXPECT_EQ(c.request->Error(), "");
        EXPECT_FLOAT_EQ(c.request->Progress(), 1.0f);
        // Fatal, because the next block dereferences the handler when one is expected.
        ASSERT_EQ(c.request->GetDownloadHandler() != nullptr, c.keepsDownload);
        if (c.keepsDownload) {
            EXPECT_EQ(c.request->GetDownloadHandler()->Text(), R"({"method":")" + c.method + "\"}");
        }

        auto got = backend.Requests();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, c.method);
        EXPECT_EQ(got[0].Header("Authorization"), "Bearer token-value");
        EXPECT_FALSE(got[0].HasHeader("Expect"));
        EXPECT_EQ(got[0].Header("Content-Type").substr(0, c.contentType.size()), c.contentType);
        // With an empty contentType the prefix comparison above compares two empty strings and
        // passes for whatever was sent, so the header's absence needs its own check.
        if (c.contentType.empty()) {
            EXPECT_FALSE(got[0].HasHeader("Content-Type"));
        }
        // The boundary makes the raw multipart body unsuitable for a literal comparison, so the
        // parsed parts are checked; the empty body in that table row is not compared.
        if (c.contentType == "multipart/form-data") {
            auto parts = got[0].MultipartParts();
            ASSERT_EQ(parts.size(), 2u);
            EXPECT_EQ(parts[0].content, "t");
            EXPECT_EQ(parts[1].fileName, "s.zip");
            EXPECT_EQ(parts[1].contentType, "application/zip");
        } else {
            EXPECT_EQ(got[0].body, c.body);
        }
    }
}

TEST_F(WebRequestTest, HttpContinueSwitchDecidesTheExpectHeader) {
    backend.Json("POST", "/up", 200, "{}");
    for (bool use : {true, false}) {
        // Each setting gets a fresh request and an empty record, which keeps index 0 below
        // pointing at the request just sent.
        backend.Clear();
        auto r = WebRequest::Post(backend.Url("/up"), Bytes("body"), "text/plain");
        EXPECT_TRUE(r->UseHttpContinue());  // the engine's default
        r->SetUseHttpContinue(use);
        r->SendWebRequest();
        Finish(r);
        ASSERT_EQ(backend.RequestCount(), 1u);
        // For false the expected value is an empty string, which is what Header() has to give when
        // the header was not sent. The body must arrive whole either way.
        EXPECT_EQ(backend.Requests()[0].Header("Expect"), use ? "100-continue" : "");
        EXPECT_EQ(backend.Requests()[0].body, "body");
    }
}

TEST_F(WebRequestTest, FailuresSetTheErrorFlagsAndTexts) {
    int closedPort;
    {
        // Borrows a port from a backend that is destroyed at the end of this block, so the
        // connection attempt later finds no listener there.
        TestBackend closed;
        closedPort = closed.Port();
    }
    TestBackend https(tools::TestBackendOptions::Https());
    backend.Json("GET", "/missing", 404, R"({"error":"none"})");
    backend.Json("GET", "/hang", 200, "{}", Fault::Hang());
    backend.Json("GET", "/drop", 200, "{}", Fault::Drop());
    // In this table exactly one of the two error flags is set per row. A 404 is an HTTP error that
    // keeps its code and uses the status line as text; the network errors report code 0.
    struct Case {
        std::string url;
        int timeout;
        bool networkError;
        bool httpError;
        long code;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {backend.Url("/missing"), 0, false, true, 404, "HTTP/1.1 404 Not Found"},
             {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, true, false, 0,
              "Cannot connect to destination host"},
             {backend.Url("/hang"), 1, true, false, 0, "Request timeout"},
             {backend.Url("/drop"), 0, true, false, 0, "Received no data in response"},
             {https.Url("/x"), 0, true, false, 0, "Unable to complete SSL connection"},
         }) {
        SCOPED_TRACE(c.url);
        auto r = WebRequest::Get(c.url);
        // Only the hanging route gets a limit, 1, as it would otherwise give no answer to end on;
        // the other rows fail by themselves.
        r->SetTimeout(c.timeout);
        int completed = 0;
        // Subscribing after the send is in time, because the request cannot complete before a
        // frame runs.
        r->SendWebRequest()->completed += [&](WebRequestAsyncOperation& op) {
            ++completed;
            EXPECT_TRUE(op.IsDone());
        };
        Finish(r);
        // IsDone can turn true before the event is raised, so one more frame runs before the count
        // is compared. Exactly 1 also rules out a second call.
        e.Step();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(r->IsNetworkError(), c.networkError);
        EXPECT_EQ(r->IsHttpError(), c.httpError);
        EXPECT_EQ(r->ResponseCode(), c.code);
        EXPECT_EQ(r->Error(), c.error);
    }
}

TEST_F(WebRequestTest, ProgressAdvancesPerFrameAndAbortRemovesTheDownloadFile) {
    const size_t total = 400000;
    // The stream outlives this test's body (the fixture's backend stops after it), so it owns
    // what it reads.
    auto data = std::make_shared<std::string>(test::Pattern(total));
    TestResponse halfThenStall;
    halfThenStall.streamLength = static_cast<long long>(total);
    // The first call has offset 0 and writes 200000 bytes; the next has offset 200000, which is no
    // longer below total / 2, and stalls. Progress therefore rests at 200000 / 400000 = 0.5 for as
    // long as the test needs.
    halfThenStall.stream = [data, total, b = &backend](size_t offset, const TestResponse::Writer& write) {
        if (offset < total / 2) {
            write(data->data() + offset, total / 2 - offset);
            return TestResponse::StreamStep::Continue;
        }
        b->Sleep(60);  // stall until the backend stops
        return TestResponse::StreamStep::Cut;
    };
    backend.Respond("GET", "/big.bin", halfThenStall);

    auto file = TempFile("downloads/big.bin");
    auto r = WebRequest::Create(backend.Url("/big.bin"));
    r->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(file));
    int completed = 0;
    auto op = r->SendWebRequest();
    op->completed += [&](WebRequestAsyncOperation&) { ++completed; };
    // Sending alone transfers nothing; the first bytes are taken in by a later frame.
    EXPECT_FLOAT_EQ(r->Progress(), 0.0f);

    ASSERT_TRUE(StepUntil(e, [&] { return r->DownloadProgress() >= 0.5f; }));
    EXPECT_FLOAT_EQ(r->DownloadProgress(), 0.5f);
    // A GET has no upload to count, so the operation's overall progress is expected to equal the
    // download progress.
    EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
    EXPECT_FALSE(r->IsDone());
    EXPECT_TRUE(std::filesystem::exists(file));

    // Abort takes effect before it returns: the request is done, the error is set and the partial
    // file is gone without another frame. Only the event waits for the next step, and three
    // further steps must not raise it again.
    r->Abort();
    EXPECT_TRUE(r->IsDone());
    EXPECT_TRUE(r->IsNetworkError());
    EXPECT_EQ(r->Error(), "Request aborted");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(completed, 0);  // not from inside Abort
    e.Step();
    EXPECT_EQ(completed, 1);
    e.Step(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(WebRequestTest, TransferAdvancesOnlyWhenFramesRun) {
    // The route handler waits on this flag while the test thread steps the engine, hence the
    // atomic; shared ownership keeps it valid if the handler is still waiting when the test body
    // returns.
    auto answer = std::make_shared<std::atomic<bool>>(false);
    backend.Route("GET", "/a", [answer, b = &backend](const tools::RecordedRequest&, TestResponse& out) {
        // Sleep returning false ends the wait as well, so the handler does not depend on the flag
        // alone.
        while (!*answer && b->Sleep(0.005)) {
        }
        out.body = R"({"a":1})";
    });
    auto r = WebRequest::Get(backend.Url("/a"));
    r->SendWebRequest();
    // The backend counts a request before its handler has answered, which lets the test know that
    // the handler is being held before it releases it.
    ASSERT_TRUE(StepUntil(e, [&] { return backend.RequestCount() == 1; }));
    *answer = true;
    // However long the answer waits in the socket, it is read only by a frame's poll.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(r->IsDone());
    Finish(r);
    EXPECT_EQ(r->GetDownloadHandler()->Text(), R"({"a":1})");
}

TEST_F(WebRequestTest, ChunkStreamReusesThePreallocatedBuffer) {
    const std::string data = test::Pattern(50000);
    backend.Respond("GET", "/stream", [&] {
        TestResponse r;
        r.body = data;
        return r;
    }());
    // The vector's size sets the largest chunk: 50000 bytes through a buffer of 1000 need at least
    // 50 callbacks.
    auto handler = std::make_shared<DownloadHandlerChunkStream>(std::vector<uint8_t>(1000));
    // The address is taken before sending; any reallocation or replacement of the buffer would
    // show up as a different pointer in the callback.
    const uint8_t* buffer = handler->Buffer().data();
    std::string received;
    bool sameBuffer = true;
    int largest = 0;
    // Only the first length bytes belong to the current chunk; the rest of the buffer may hold
    // older data, so the append must not use the vector's size.
    handler->onReceiveChunk += [&](const std::vector<uint8_t>& bytes, int length) {
        sameBuffer = sameBuffer && bytes.data() == buffer;
        largest = std::max(largest, length);
        received.append(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(length));
    };
    auto r = WebRequest::Create(backend.Url("/stream"));
    r->SetDownloadHandler(handler);
    r->SendWebRequest();
    Finish(r);
    EXPECT_FALSE(r->IsNetworkError()) << r->Error();
    EXPECT_EQ(received, data);
    EXPECT_TRUE(sameBuffer);
    // Shows both that the buffer was filled completely at least once and that no chunk went beyond
    // it.
    EXPECT_EQ(largest, 1000);
    EXPECT_TRUE(handler->Text().empty());  // nothing is kept
}

TEST_F(WebRequestTest, FileUrlGetReadsTheLocalFile) {
    auto path = TempFile("local file.json");
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // a request reads it.
    std::ofstream(path) << R"({"local":true})";
    // The expected tail is 18 characters long, with the space encoded as %20. The part before it
    // depends on the machine's cache folder and is left out.
    EXPECT_EQ(FileUri(path).substr(FileUri(path).size() - 18), "/local%20file.json");
    auto ok = WebRequest::Get(FileUri(path));
    auto missing = WebRequest::Get(FileUri(TempFile("none.json")));
    auto put = WebRequest::Put(FileUri(path), Bytes("overwrite"));
    // The three are started together, so a missing file and a refused write must not disturb the
    // successful read.
    for (auto& r : {ok, missing, put}) r->SendWebRequest();
    Finish(ok);
    Finish(missing);
    Finish(put);
    EXPECT_FALSE(ok->IsNetworkError()) << ok->Error();
    // A file read has no HTTP status of its own; success is reported as 200, so callers can treat
    // both kinds of URL alike.
    EXPECT_EQ(ok->ResponseCode(), 200);
    EXPECT_EQ(ok->GetDownloadHandler()->Text(), R"({"local":true})");
    EXPECT_TRUE(missing->IsNetworkError());
    EXPECT_TRUE(put->IsNetworkError());
    EXPECT_EQ(test::ReadFile(path), R"({"local":true})");  // a file URL is never written
}

TEST_F(WebRequestTest, DroppedRequestStillCompletesAndDisposedOneRaisesNothing) {
    backend.Json("GET", "/a", 200, "{}");
    backend.Json("GET", "/hang", 200, "{}", Fault::Hang());
    int completed = 0;
    // No variable holds the request or its operation, so something in the engine must keep them
    // alive until completion. The callback adds 1 for a 200 and 100 for anything else, which makes
    // a wrong answer distinct from a missing or repeated call.
    WebRequest::Get(backend.Url("/a"))->SendWebRequest()->completed +=
        [&](WebRequestAsyncOperation& op) { completed += op.Request()->ResponseCode() == 200 ? 1 : 100; };
    ASSERT_TRUE(StepUntil(e, [&] { return completed > 0; }));
    EXPECT_EQ(completed, 1);

    auto r = WebRequest::Get(backend.Url("/hang"));
    r->SendWebRequest()->completed += [&](WebRequestAsyncOperation&) { ++completed; };
    // The count includes the earlier request for /a, so 2 means that the hanging one has reached
    // the backend and Dispose hits a running transfer.
    ASSERT_TRUE(StepUntil(e, [&] { return backend.RequestCount() == 2; }));
    // Unlike Abort, Dispose raises no event afterwards: the request is done and its handler
    // released, while the count stays at 1 from the first request.
    r->Dispose();
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->GetDownloadHandler(), nullptr);
    e.Step(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(WebRequestTest, ConfigurationIsFrozenOnceSent) {
    backend.Json("GET", "/a", 200, "{}");
    auto r = WebRequest::Get(backend.Url("/a"));
    auto op = r->SendWebRequest();
    // The two setters and the second send each log an error and change nothing, which makes the
    // three errors counted at the end. The second send hands back the running operation.
    r->SetUrl("http://127.0.0.1:1/elsewhere");
    r->SetRequestHeader("X-Late", "1");
    EXPECT_EQ(r->SendWebRequest(), op);
    Finish(r);
    EXPECT_EQ(r->Url(), backend.Url("/a"));
    EXPECT_FALSE(backend.Requests()[0].HasHeader("X-Late"));
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 3u);
}

TEST_F(WebRequestTest, BufferPastItsLimitFailsWhileAStalledBodyTimesOut) {
    backend.Json("GET", "/huge", 200, "{}", Fault::Huge(5000));
    backend.Json("GET", "/declared", 200, std::string(5000, ' '));
    backend.Json("GET", "/trickle", 200, R"({"a":"0123456789"})", Fault::Trickle(30));
    // Both routes go past the limit of 1000 bytes, one through a fault and one with an ordinary
    // body of 5000. Either way the request must fail with the limit in its text and keep no
    // partial data.
    for (const char* path : {"/huge", "/declared"}) {
        SCOPED_TRACE(path);
        auto request = WebRequest::Get(backend.Url(path));
        auto buffer = std::make_shared<DownloadHandlerBuffer>();
        buffer->SetMaxBytes(1000);
        request->SetDownloadHandler(buffer);
        request->SendWebRequest();
        Finish(request);
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_EQ(request->Failure(), HttpFailure::TransferFailed);
        EXPECT_NE(request->Error().find("limit of 1000 bytes"), std::string::npos) << request->Error();
        EXPECT_TRUE(buffer->Bytes().empty());
    }
    auto stalled = WebRequest::Get(backend.Url("/trickle"));
    EXPECT_EQ(stalled->StallTimeout(), 30);
    // Lowered from the default of 30 to keep the test short. A stall ends with the same text as
    // the overall timeout.
    stalled->SetStallTimeout(1);
    stalled->SendWebRequest();
    Finish(stalled);
    EXPECT_EQ(stalled->Failure(), HttpFailure::TimedOut);
    EXPECT_EQ(stalled->Error(), "Request timeout");
    // The default limit is 16 * 1024 * 1024 = 16777216 bytes.
    EXPECT_EQ(DownloadHandlerBuffer().MaxBytes(), 16LL * 1024 * 1024);
}

// Does without the fixture because the engine has to be destroyed in the middle of the test, while
// the backend and the request live on.
TEST(WebRequestTeardown, EngineShutdownWithRunningRequestsIsClean) {
    TestBackend backend;
    backend.Json("GET", "/hang", 200, "{}", Fault::Hang());
    std::shared_ptr<WebRequest> r;
    {
        Engine e(engine::test::QuietOptions());
        r = WebRequest::Get(backend.Url("/hang"));
        r->SendWebRequest();
        // Waits until the backend has the request, so the engine is torn down with a transfer
        // truly under way.
        ASSERT_TRUE(StepUntil(e, [&] { return backend.RequestCount() == 1; }));
    }
    EXPECT_FALSE(r->IsDone());  // ended unannounced; nothing runs after the engine
}

}  // namespace
}  // namespace engine::net
