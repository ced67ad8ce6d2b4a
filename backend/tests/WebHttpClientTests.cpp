/*
 * Checks the HTTP client transport against a loopback backend: which outcome each fault ends in,
 * how a failed connection is probed, what a dispose silences and which bytes and headers go out.
 * Handlers are attached before Send, and the engine is stepped until an outcome or a log line
 * shows that the work is done. Some of that work ends after the outcome, such as the probes and a
 * disposed transfer, so those tests wait a second time before they count.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/WebTestSupport.h"
#include "backend/web/WebServiceHttpClientDelete.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "backend/web/WebServiceHttpClientPatchRawData.h"
#include "backend/web/WebServiceHttpClientPost.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "backend/web/WebServiceHttpClientPutFormData.h"
#include "backend/web/WebServiceHttpClientPutRawData.h"

namespace backend::test {
namespace {

using tools::Fault;
using Params = Request<>::ParametersBase;

// Tells when a send is over: the transport releases its outcome callbacks then.
class EndWatchGet : public WebServiceHttpClientGet {
public:
    // The one sign that a disposed send has ended, as it raises no further outcome to wait for.
    int ended = 0;

protected:
    // The base call must stay, since it does the actual release; the count only records that it
    // was reached.
    void ReleaseOutcomeCallbacks() override {
        ++ended;
        WebServiceHttpClientGet::ReleaseOutcomeCallbacks();
    }
};

class WebHttpClientTest : public WebTest {};

TEST_F(WebHttpClientTest, EachCauseEndsInItsOneOutcome) {
    struct Case {
        const char* name;
        Fault fault;
        float timeout;
        std::string outcome;
        // The status by name, not by number. It is empty when no whole answer arrived, so the
        // short body gives "" here although its status was 200, where the engine transport gives
        // "200".
        std::string code;
    };
    const std::string body = R"({"error":"missing","detail":"long enough to be cut"})";
    std::vector<Case> cases = {
        {"2xx", Fault{}, 40, "success", "OK"},
        {"status", Fault::Status(404), 40, "error", "NotFound"},
        {"time-out", Fault::Hang(), 0.3f, "timeout", ""},
        {"reset", Fault::Drop(), 40, "error", ""},
        {"short body", Fault::Truncate(5), 40, "error", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Json("GET", "/x", 200, body, c.fault);
        auto ws = std::make_shared<WebServiceHttpClientGet>();
        ws->SetUrl(backend.Url("/x"));
        ws->SetTimeoutDuration(c.timeout);
        Outcomes o;
        o.Watch(*ws);
        ws->Send();
        ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
        // Compares the full list without another step, so the dispose has to follow its outcome
        // within the same step.
        EXPECT_EQ(o.seen, (std::vector<std::string>{c.outcome, "dispose"}));
        EXPECT_EQ(o.code, c.code);
        // Of the rows above only the 404 enters: the reset and the short body are errors too, but
        // have no code and no whole body to compare.
        if (c.outcome == "error" && !c.code.empty()) {
            // An error answer's text is its body, readable inside the callback.
            EXPECT_EQ(o.error, body);
            EXPECT_EQ(o.text, body);
        }
    }
}

TEST_F(WebHttpClientTest, ConnectFailureProbesFirstThenRaisesOnErrorAndProbesNeverProbe) {
    std::string deadUrl;
    {
        // Destroyed at the end of the block, which leaves an address where nothing listens.
        tools::TestBackend dead;
        deadUrl = dead.Url("/x");
    }
    // The public-address probe fails as well; the base-URL probe reaches the backend.
    BackendServices::SetConnectionProbeUrl(deadUrl);
    // Gives the two probes different ends: this address answers, while the other is the dead one,
    // so both result lines can be checked in one run.
    zarvo.SetEndpointBaseUrl(backend.Url("/base"));
    backend.Json("GET", "/base", 200, "{}");

    auto ws = std::make_shared<WebServiceHttpClientGet>(Params::Default());
    ws->SetUrl(deadUrl);
    Outcomes o;
    o.Watch(*ws);
    size_t probeLinesAtError = 0;
    // The prefix covers the lines of both probes, so two lines at this moment mean that both were
    // announced before OnError was raised.
    ws->OnError += [&](IWebService*) { probeLinesAtError = Lines("DebugCheckConnection").size(); };
    ws->Send();
    ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
    EXPECT_EQ(o.Final(), std::vector<std::string>{"error"});
    EXPECT_EQ(probeLinesAtError, 2u);

    // The error does not wait for the probes' results, so the test waits for both: one failure at
    // the dead address and one success at the base URL.
    ASSERT_TRUE(StepUntil([&] {
        return !Lines("DebugCheckConnectionGoogle Error - connecting to " + deadUrl).empty() &&
               !Lines("DebugCheckConnectionBaseUrl Success - connecting to ").empty();
    }));
    // Exactly one announcement of each kind. The failing probe meets the same connect failure as
    // the request, and if it started probes of its own, these counts would grow.
    EXPECT_EQ(Lines("DebugCheckConnectionGoogle for Web Service Error: Type: ConnectFailed").size(), 1u);
    EXPECT_EQ(Lines("DebugCheckConnectionBaseUrl for Web Service Error: Type: ConnectFailed").size(), 1u);
    auto got = backend.Requests();
    // The request and the failing probe both went to the dead address, so the base-URL probe is
    // the only request seen here.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/base");
    EXPECT_EQ(got[0].Header("client-version"), "1.2.3");
    // The failing request and the failing probe each log their error once.
    EXPECT_EQ(Lines("Web Service Error Type: ConnectFailed", 'E').size(), 2u);
}

TEST_F(WebHttpClientTest, DisposeSilencesTheSendAndACancelIsNeverATimeout) {
    backend.Json("GET", "/slow", 200, "{}", Fault::Hang());
    auto ws = std::make_shared<EndWatchGet>();
    ws->SetUrl(backend.Url("/slow"));
    Outcomes o;
    o.Watch(*ws);
    ws->Send();
    // The request must have arrived first; otherwise the dispose would stop a send that had not
    // begun.
    ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 1; }));
    // Far past the time-out on every clock the engine keeps: still a dispose, not a time-out.
    e.StepSeconds(100);
    ws->RequestDispose();
    // No step lies between the call and this check, so RequestDispose raises OnDispose before it
    // returns.
    EXPECT_EQ(o.seen, std::vector<std::string>{"dispose"});
    // The stopped transfer ends some time later. Waiting for that end lets the next check prove
    // that it adds neither an error nor a time-out.
    ASSERT_TRUE(StepUntil([&] { return ws->ended > 0; }));
    EXPECT_EQ(o.seen, std::vector<std::string>{"dispose"});
    ws->RequestDispose();  // each call raises OnDispose
    EXPECT_EQ(o.seen, (std::vector<std::string>{"dispose", "dispose"}));
}

TEST_F(WebHttpClientTest, EachVerbSendsItsBodyAndOnlyRecordedHeaders) {
    backend.Json("*", "/v", 200, "{}");
    struct Case {
        const char* method;
        std::function<std::shared_ptr<WebServiceHttpClient>()> make;
        std::string body;
        std::string contentType;  // empty: none sent
        bool clientVersion;
    };
    // Takes the concrete type, because RawDataSet belongs to the raw-data verbs, and hands the
    // same pointer back for the table's common base type.
    auto raw = [](auto ws, const std::string& data) {
        ws->RawDataSet(std::vector<uint8_t>(data.begin(), data.end()));
        return ws;
    };
    std::vector<Case> cases = {
        {"GET", [] { return std::make_shared<WebServiceHttpClientGet>(Params::Default()); }, "", "", true},
        {"DELETE", [] { return std::make_shared<WebServiceHttpClientDelete>(Params::Default()); }, "", "",
         true},
        {"POST",
         [] {
             auto ws = std::make_shared<WebServiceHttpClientPost>(Params::Default());
             ws->FormFieldAdd("name", "a b");
             // A bare ampersand would start a new field, so it must be sent as %26: "1&2" becomes
             // 1%262.
             ws->FormFieldAdd("code", "1&2");
             return ws;
         },
         "name=a+b&code=1%262", "application/x-www-form-urlencoded", true},
        // The login's verb: no parameter record, so no client version.
        {"POST", [&] { return raw(std::make_shared<WebServiceHttpClientPostRawData>(), R"({"p":1})"); },
         R"({"p":1})", "application/json", false},
        {"PUT",
         [&] { return raw(std::make_shared<WebServiceHttpClientPutRawData>(Params::Default()), "png"); },
         "png", "application/json", true},
        {"PATCH",
         [&] { return raw(std::make_shared<WebServiceHttpClientPatchRawData>(Params::Default()), "{}"); },
         "{}", "application/json", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.body);
        // Clears the recorded requests but not the route, so the count of one below belongs to
        // this case.
        backend.Clear();
        auto ws = c.make();
        ws->SetUrl(backend.Url("/v"));
        ws->AddRequestHeader("Authorization", "Bearer secret-token");
        // The form verb sets its own type. Adding it here would hide a service that had stopped
        // doing so, so that row is left out.
        if (!c.contentType.empty() && c.contentType != "application/x-www-form-urlencoded")
            ws->AddContentHeader("Content-Type", c.contentType);
        ws->AddContentHeader("Content-Language", "en");  // body headers: dropped without a body
        Outcomes o;
        o.Watch(*ws);
        ws->Send();
        ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
        EXPECT_EQ(o.Final(), std::vector<std::string>{"success"});
        auto got = backend.Requests();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, c.method);
        EXPECT_EQ(got[0].body, c.body);
        // An exact match, so "application/json" must arrive without a charset or other addition.
        EXPECT_EQ(got[0].Header("Content-Type"), c.contentType);
        // Sent exactly when there is a body, unlike the engine transport, which keeps such headers
        // back even with one.
        EXPECT_EQ(got[0].HasHeader("Content-Language"), !c.body.empty());
        EXPECT_EQ(got[0].Header("Authorization"), "Bearer secret-token");
        EXPECT_EQ(got[0].HasHeader("client-version"), c.clientVersion);
        if (c.clientVersion) {
            EXPECT_EQ(got[0].Header("client-version"), "1.2.3");
        }
    }
    // Searched after the loop, when the logs hold the lines of all the verbs.
    EXPECT_FALSE(AnyLineContains("secret-token"));
}

TEST_F(WebHttpClientTest, MultipartPutSendsTextFieldsThenFilesWithTheirNames) {
    backend.Json("PUT", "/stickers", 200, "{}");
    auto ws = std::make_shared<WebServiceHttpClientPutFormData>(Params::Default());
    ws->SetUrl(backend.Url("/stickers"));
    // Added before the text field on purpose: the checks below expect "title" first, so the order
    // comes from the kind of part and not from the order of the calls.
    ws->FormFileAdd("file", {'P', 'K', 0x03, 0x04}, "stickers.zip");
    ws->FormFieldAdd("title", "Süß");
    ws->FormFieldAdd("title", "twice");  // refused: a name goes in once
    Outcomes o;
    o.Watch(*ws);
    ws->Send();
    ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
    auto parts = backend.Requests().at(0).MultipartParts();
    // The refused second "title" must neither make a third part nor replace the first value, which
    // is compared below.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "title");
    EXPECT_EQ(parts[0].content, "Süß");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].fileName, "stickers.zip");
    EXPECT_EQ(parts[1].content, std::string("PK\x03\x04", 4));
    // The refusal is reported as one error in the engine's log and is not fatal: the request still
    // went out and succeeded.
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
}

}  // namespace
}  // namespace backend::test
