/*
 * Sends requests through the engine-request transport to a loopback backend with chosen faults,
 * and checks which outcome the caller sees and what reached the server. A test sets up a route,
 * attaches its handlers before Send, then steps the engine until an outcome is recorded. Outcomes
 * copies code and text inside the callbacks, because this transport releases its request with the
 * dispose that follows. Later checks compare those copies with the requests the backend recorded.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/WebTestSupport.h"
#include "backend/web/WebServiceEngineRequestDelete.h"
#include "backend/web/WebServiceEngineRequestGet.h"
#include "backend/web/WebServiceEngineRequestPost.h"
#include "backend/web/WebServiceEngineRequestPutFormData.h"
#include "backend/web/WebServiceEngineRequestPutRawData.h"

namespace backend::test {
namespace {

using tools::Fault;

class WebEngineRequestTest : public WebTest {};

TEST_F(WebEngineRequestTest, EachCauseEndsInItsOneOutcome) {
    struct Case {
        const char* name;
        Fault fault;
        float timeout;  // game seconds
        std::string outcome;
        // "0" stands where no status arrived. The short body keeps "200", since the status came
        // before the body broke off, so the code alone does not tell success from failure.
        std::string code;
    };
    const std::string body = R"({"error":"missing","detail":"long enough to be cut"})";
    std::vector<Case> cases = {
        {"2xx", Fault{}, 60, "success", "200"},
        {"status", Fault::Status(404), 60, "error", "404"},
        // Game time runs ahead of the hung answer until the time-out passes.
        {"time-out", Fault::Hang(), 2, "timeout", "0"},
        // No time-out: the routine waits however long the answer takes.
        {"no time-out", Fault::Delay(0.3), 0, "success", "200"},
        {"reset", Fault::Drop(), 60, "error", "0"},
        {"short body", Fault::Truncate(5), 60, "error", "200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each turn sets the same route again with its own fault, so the latest setting has to win
        // over the earlier one.
        backend.Json("GET", "/x", 200, body, c.fault);
        auto ws = std::make_shared<WebServiceEngineRequestGet>();
        ws->SetUrl(backend.Url("/x"));
        ws->SetTimeoutDuration(c.timeout);
        Outcomes o;
        o.Watch(*ws);
        std::vector<float> progress;
        // Reports are kept in order, because the check below is on the last one.
        ws->OnProgress += [&](IWebServiceProgress* p) { progress.push_back(p->GetProgress()); };
        ws->Send();
        ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
        // The wait ends at the outcome, and no step runs before this check. The dispose must
        // therefore come in the same step as the outcome, once and after it.
        EXPECT_EQ(o.seen, (std::vector<std::string>{c.outcome, "dispose"}));
        EXPECT_EQ(o.code, c.code);
        ASSERT_FALSE(progress.empty());
        // A failure ends at 0 even if part of the body had arrived, as in the short-body case;
        // only a success ends at 1.
        EXPECT_EQ(progress.back(), c.outcome == "success" ? 1.0f : 0.0f);
        // Released with the dispose: nothing is readable afterwards.
        EXPECT_EQ(ws->ResponseCode(), "");
        // The address outlives the release, so a disposed service can still be told apart by its
        // URL.
        EXPECT_EQ(ws->DisposedUrl(), backend.Url("/x"));
    }
}

TEST_F(WebEngineRequestTest, ConnectFailureProbesThenRaisesOnError) {
    std::string deadUrl;
    {
        // The server lives only inside this block. Once it is gone nothing listens at its address,
        // so the request fails while connecting and not with an answer.
        tools::TestBackend dead;
        deadUrl = dead.Url("/x");
    }
    BackendServices::SetConnectionProbeUrl(backend.Url("/probe"));
    backend.Json("GET", "/probe", 200, "{}");
    auto ws = std::make_shared<WebServiceEngineRequestGet>();
    ws->SetUrl(deadUrl);
    Outcomes o;
    o.Watch(*ws);
    size_t probeLinesAtError = 0;
    // Takes the count inside the callback: both lines must already be in the log when OnError
    // runs, not merely by the end of the test.
    ws->OnError += [&](IWebService*) { probeLinesAtError = Lines("DebugCheckConnection").size(); };
    ws->Send();
    ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
    EXPECT_EQ(o.Final(), std::vector<std::string>{"error"});
    EXPECT_EQ(probeLinesAtError, 2u);
    // The probe finishes on its own time after the error, so its arrival needs a second wait. The
    // failed request never reached this backend, which leaves the probe as the one request.
    ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 1; }));
    EXPECT_EQ(backend.Requests()[0].path, "/probe");
}

TEST_F(WebEngineRequestTest, DisposeStopsTheTransferWithoutAnyOutcome) {
    backend.Json("GET", "/slow", 200, "{}", Fault::Hang());
    auto ws = std::make_shared<WebServiceEngineRequestGet>();
    ws->SetUrl(backend.Url("/slow"));
    ws->SetTimeoutDuration(1);
    Outcomes o;
    o.Watch(*ws);
    ws->Send();
    // Waits until the backend has the request, so that the dispose hits a transfer under way and
    // not one still to be sent.
    ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 1; }));
    ws->RequestDispose();
    e.StepSeconds(3);  // past the time-out: the stopped routine raises nothing
    EXPECT_EQ(o.seen, std::vector<std::string>{"dispose"});
}

TEST_F(WebEngineRequestTest, EachVerbSendsItsBodyWithoutContentHeaders) {
    backend.Json("*", "/v", 200, R"({"ok":1})");
    // The body "multipart" is a marker, not the expected text: for that row the test looks at the
    // parts, as the raw body also holds a boundary.
    struct Case {
        const char* method;
        std::function<std::shared_ptr<WebServiceEngineRequest>()> make;
        std::string body;
        std::string contentType;
        std::string responseText;  // the verb's download
    };
    // The backend gives all four the same answer, yet DELETE expects an empty text, since that
    // verb keeps no download.
    std::vector<Case> cases = {
        {"DELETE", [] { return std::make_shared<WebServiceEngineRequestDelete>(); }, "", "", ""},
        {"PUT",
         [] {
             auto ws = std::make_shared<WebServiceEngineRequestPutRawData>();
             ws->RawDataSet({'{', '}'});
             ws->RawDataContentTypeSet("application/json");
             return ws;
         },
         "{}", "application/json", R"({"ok":1})"},
        {"POST",
         [] {
             auto ws = std::make_shared<WebServiceEngineRequestPost>();
             // Form encoding turns the space into a plus, so "1 2" is sent as a=1+2.
             ws->FormFieldAdd("a", "1 2");
             return ws;
         },
         "a=1+2", "application/x-www-form-urlencoded", R"({"ok":1})"},
        {"PUT",
         [] {
             auto ws = std::make_shared<WebServiceEngineRequestPutFormData>();
             ws->Form.AddBinaryData("file", {'z'}, "a.zip");
             return ws;
         },
         "multipart", "multipart/form-data", R"({"ok":1})"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.body);
        // Drops the requests recorded so far, so that index 0 below is this case's own. The route
        // set before the loop stays in force.
        backend.Clear();
        auto ws = c.make();
        ws->SetUrl(backend.Url("/v"));
        ws->AddRequestHeader("Authorization", "Bearer secret-token");
        ws->AddContentHeader("Content-Language", "en");  // kept, never sent
        Outcomes o;
        o.Watch(*ws);
        ws->Send();
        ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
        EXPECT_EQ(o.Final(), std::vector<std::string>{"success"});
        EXPECT_EQ(o.text, c.responseText);
        auto got = backend.Requests().at(0);
        EXPECT_EQ(got.method, c.method);
        // Compares only the start of the header, because a multipart type is followed by its
        // boundary.
        EXPECT_EQ(got.Header("Content-Type").rfind(c.contentType, 0), 0u);
        if (c.body == "multipart") {
            ASSERT_EQ(got.MultipartParts().size(), 1u);
            EXPECT_EQ(got.MultipartParts()[0].fileName, "a.zip");
        } else {
            EXPECT_EQ(got.body, c.body);
        }
        EXPECT_FALSE(got.HasHeader("Content-Language"));
        EXPECT_FALSE(got.HasHeader("client-version"));
        EXPECT_FALSE(got.HasHeader("Expect"));
        EXPECT_EQ(got.Header("Authorization"), "Bearer secret-token");
    }
    // The token reached the backend in each case above, so this shows that sending it leaves no
    // trace in the developer log or the engine's recent log.
    EXPECT_FALSE(AnyLineContains("secret-token"));
}

}  // namespace
}  // namespace backend::test
