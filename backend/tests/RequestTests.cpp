/*
 * Runs requests over both transports against a test backend and checks what the caller hears, in
 * which order, and what reaches the developer log. TestRequest builds a transport, binds it to
 * itself and sends; Record turns the request's events into a list of words for the tests to
 * compare. Answers take real time while the engine moves by frames, so the tests step frames until
 * the awaited event appears, and some step further to catch events that must not come. The last
 * two tests do without the fixture: one ends the engine under running requests, the other checks
 * each environment's log switches and URLs.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/WebTestSupport.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceEngineRequestGet.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "backend/web/ZarvoAPIProduction.h"
#include "backend/web/ZarvoAPIStaging.h"

namespace backend::test {
namespace {

using tools::Fault;
using Params = Request<>::ParametersBase;

// An endpoint: GET of base URL + path over the transport T, with its parameter record where the
// transport takes one.
template <class T, class Payload = TestPayload>
class TestRequest : public Request<Payload> {
public:
    std::string path = "/x";
    float timeout = 0;  // 0: the transport's own
    bool carriesCredentials = false;
    std::string token;  // sent as the bearer token when set

    // Each call builds a new transport and reads the base URL again, so a repeated send carries
    // nothing over from the one before.
    void Send() override {
        std::shared_ptr<T> ws;
        // Decided at compile time, which lets one template serve a transport that takes a
        // parameter record and one that does not.
        if constexpr (std::is_constructible_v<T, std::shared_ptr<Params>>)
            ws = std::make_shared<T>(Params::Default());
        else
            ws = std::make_shared<T>();
        ws->SetUrl(Params::Default()->baseUrl() + path);
        if (timeout > 0) ws->SetTimeoutDuration(timeout);
        ws->SetCarriesCredentials(carriesCredentials);
        if (!token.empty()) ws->AddRequestHeader("Authorization", "Bearer " + token);
        // Bound before sending, so the request is already listening when the transport reports its
        // first event. The address, time-out and headers are set earlier for the same reason: they
        // must be in place when Send starts.
        this->BindWebService(ws);
        ws->Send();
    }
};

// The caller's view of a request, in order.
template <class R>
std::vector<std::string>& Record(R& request, std::vector<std::string>& events) {
    // The handlers hold the list by reference, so it must live as long as the request can still
    // raise events. The generic parameter fits whatever payload type the request has.
    request.onSuccess += [&events](auto) { events.push_back("success"); };
    request.onError += [&events](IWebService*) { events.push_back("error"); };
    request.onDrop += [&events](IWebService*) { events.push_back("drop"); };
    request.onTimeout += [&events](IWebService*) { events.push_back("timeout"); };
    request.onCancelled += [&events](IWebService*) { events.push_back("cancelled"); };
    request.onDispose += [&events]() { events.push_back("dispose"); };
    return events;
}

class RequestTest : public WebTest {
protected:
    // A dispose silences the running send: the caller hears onDispose once, and nothing after.
    template <class T>
    void ExpectDisposeSilences() {
        // The wait below looks for a count of exactly 1, and this helper runs twice against the
        // same backend, so the count has to start from zero.
        backend.Clear();
        auto request = std::make_shared<TestRequest<T>>();
        request->path = "/hang";
        std::vector<std::string> events;
        Record(*request, events);
        request->Send();
        // Disposing only after the backend has seen the request makes sure that a send is really
        // under way.
        ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 1; }));
        request->Dispose();
        // The caller lets go too: the running send keeps only what it needs, and then frees it.
        std::weak_ptr<TestRequest<T>> weak = request;
        request.reset();
        EXPECT_TRUE(StepUntil([&] { return weak.expired(); }));
        e.StepSeconds(70);  // past either transport's time-out
        EXPECT_EQ(events, std::vector<std::string>{"dispose"});
    }
};

TEST_F(RequestTest, ATimeOutIsSentFourTimesWithThreeRetriesAndDisposesBeforeEach) {
    backend.Json("GET", "/x", 200, "{}", Fault::Hang());
    auto request = std::make_shared<TestRequest<WebServiceEngineRequestGet>>();
    request->timeout = 1;  // game seconds
    std::vector<std::string> events;
    Record(*request, events);
    // Log lines go into the same list as the request's events, so the order between the two can be
    // checked. A retry line ends in its count, and the text after the last blank gives "1", "2" or
    // "3".
    host::DeveloperLog::OnWarning() += [&](const std::string& v, engine::SceneObject*) {
        if (v.rfind("Request Retry - URL: ", 0) == 0) events.push_back(v.substr(v.rfind(' ') + 1));
        if (v.rfind("Request Timeout -  URL: ", 0) == 0) events.push_back("logged");
    };
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return !events.empty() && events.back() == "timeout"; }));
    // Each of the four sends logs its time-out and is then disposed. The first three are followed
    // by a retry; after the fourth the caller hears onTimeout, once and last.
    EXPECT_EQ(events, (std::vector<std::string>{"logged", "dispose", "1", "logged", "dispose", "2", "logged",
                                                "dispose", "3", "logged", "dispose", "timeout"}));
    EXPECT_EQ(request->retryCount, 3);
    EXPECT_TRUE(backend.WaitForRequests(4, 10));
    EXPECT_EQ(backend.RequestCount(), 4u);
    EXPECT_EQ(Lines("Request Retry - URL: " + backend.Url("/x") + " - retryCount: 3").size(), 1u);
}

TEST_F(RequestTest, AnErrorIsNotRetriedAndDisposesAfterTheCallback) {
    backend.Json("GET", "/x", 500, R"({"error":"boom"})");
    auto request = std::make_shared<TestRequest<WebServiceHttpClientGet>>();
    std::vector<std::string> events;
    std::string error, code;
    // Error and code are read inside the handler because the request is disposed right after it.
    request->onError += [&](IWebService* w) {
        error = w->Error();
        code = w->ResponseCode();
    };
    Record(*request, events);
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return !events.empty() && events.back() == "dispose"; }));
    // Extra frames give a retry or a second event the chance to appear before the list is
    // compared.
    e.Step(5);
    EXPECT_EQ(events, (std::vector<std::string>{"error", "dispose"}));
    EXPECT_EQ(error, R"({"error":"boom"})");
    EXPECT_EQ(code, "InternalServerError");
    EXPECT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(Lines("Request Error - URL: " + backend.Url("/x") + " \n Error: ", 'E').size(), 1u);
}

TEST_F(RequestTest, DisposeSilencesTheRunningSendOnEitherTransport) {
    backend.Json("GET", "/hang", 200, "{}", Fault::Hang());
    {
        // Names the transport in a failure message, since both blocks fail on the same lines of
        // the helper. The braces end the trace before the next one starts.
        SCOPED_TRACE("HTTP client");
        ExpectDisposeSilences<WebServiceHttpClientGet>();
    }
    {
        SCOPED_TRACE("engine");
        ExpectDisposeSilences<WebServiceEngineRequestGet>();
    }
}

TEST_F(RequestTest, TypedAnswersBecomeRecordsOrErrors) {
    struct Case {
        std::string body;
        std::vector<std::string> events;
    };
    std::vector<Case> cases = {
        {"{}", {"success"}},                    // defaults kept
        {R"({"Count":7,"x":1})", {"success"}},  // case-different and unknown keys
        {"not json", {"error", "dispose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        backend.Json("GET", "/x", 200, c.body);
        auto request = std::make_shared<TestRequest<WebServiceHttpClientGet>>();
        std::vector<std::string> events;
        std::shared_ptr<TestPayload> payload;
        request->onSuccess += [&](std::shared_ptr<TestPayload> p) { payload = p; };
        Record(*request, events);
        request->Send();
        // Waits for as many events as the row expects, then runs three more frames, so that an
        // event too many also fails the comparison.
        ASSERT_TRUE(StepUntil([&] { return events.size() >= c.events.size(); }));
        e.Step(3);
        EXPECT_EQ(events, c.events);
        if (c.events[0] == "success") {
            ASSERT_TRUE(payload);
            EXPECT_EQ(payload->count, c.body == "{}" ? 0 : 7);
        }
    }
    EXPECT_EQ(Lines("Request Success -  URL: ").size(), 3u);  // the unparsable answer too, before its error
}

TEST_F(RequestTest, EachSendReadsTheBaseUrlAnewAndNeverLogsCredentials) {
    tools::TestBackend other;
    for (auto* b : {&backend, &other}) b->Json("GET", "/login", 200, R"({"token":"secret-token"})");
    for (auto* b : {&backend, &other}) {
        // The base URL changes between the two rounds while the path stays the same. One request
        // on each backend proves that the address was not kept from the first round.
        platform->baseUrl = b->BaseUrl();
        auto request = std::make_shared<TestRequest<WebServiceHttpClientGet>>();
        request->path = "/login";
        // Marks the exchange as one whose content must stay out of the log; here the answer itself
        // holds the token.
        request->carriesCredentials = true;
        bool done = false;
        request->onSuccess += [&](std::shared_ptr<TestPayload>) { done = true; };
        request->Send();
        ASSERT_TRUE(StepUntil([&] { return done; }));
        ASSERT_EQ(b->RequestCount(), 1u);
        EXPECT_EQ(b->Requests()[0].Header("client-version"), "1.2.3");
    }
    EXPECT_FALSE(AnyLineContains("secret-token"));
}

TEST_F(RequestTest, AnErrorPageThatEchoesTheBearerTokenNeverPutsItInTheLog) {
    const std::string token = "tok-6f1d9c2e-distinctive";
    // All three switches are turned on, so that the token's absence from the log cannot come from
    // logging being off.
    host::DeveloperLog::SetFlagEnableDevLogs(true);
    host::DeveloperLog::SetFlagEnableDevWarnings(true);
    host::DeveloperLog::SetFlagEnableDevErrors(true);
    // The backend answers 401 with the request's own headers in the page, which brings the token
    // back inside an error text that gets logged.
    backend.Json("GET", "/echo", 200, "{}", Fault::EchoHeaders(401));
    auto run = [&](auto request) {
        request->path = "/echo";
        request->token = token;
        bool ended = false;
        request->onError += [&](IWebService*) { ended = true; };
        request->Send();
        ASSERT_TRUE(StepUntil([&] { return ended; }));
    };
    {
        SCOPED_TRACE("HTTP client");
        run(std::make_shared<TestRequest<WebServiceHttpClientGet>>());
    }
    {
        SCOPED_TRACE("engine");
        run(std::make_shared<TestRequest<WebServiceEngineRequestGet>>());
    }
    ASSERT_EQ(backend.Requests("GET", "/echo").size(), 2u);
    EXPECT_FALSE(AnyLineContains(token));
    // Looks for the start of the token as well, which would catch a value that was only cut short.
    EXPECT_FALSE(AnyLineContains("Bearer tok-"));
    // The echo itself is still there to read, with the values hidden.
    EXPECT_TRUE(AnyLineContains("Authorization: [hidden]"));
}

TEST_F(RequestTest, AHugeAnswerIsRefusedAndLogsOnlyItsFirstKilobyte) {
    host::DeveloperLog::SetFlagEnableDevErrors(true);
    // 17 MiB is 17825792 bytes, just over the limit of 16777216, so the answer ends as an error in
    // spite of its status 200. The second page is well under the limit: it is read whole, and only
    // its log line is cut.
    backend.Json("GET", "/huge", 200, "{}", Fault::Huge(17 * 1024 * 1024));
    backend.Json("GET", "/page", 500, std::string(5000, 'p'));
    for (const char* path : {"/huge", "/page"}) {
        SCOPED_TRACE(path);
        auto request = std::make_shared<TestRequest<WebServiceHttpClientGet>>();
        request->path = path;
        bool ended = false;
        request->onError += [&](IWebService*) { ended = true; };
        request->Send();
        ASSERT_TRUE(StepUntil([&] { return ended; }));
    }
    EXPECT_TRUE(AnyLineContains("larger than the limit of 16777216 bytes"));
    EXPECT_TRUE(AnyLineContains(std::string(1024, 'p') + "... (5000 bytes in all)"));
    // One letter more than the 1024 allowed, so a cut that comes even one character late is
    // noticed.
    EXPECT_FALSE(AnyLineContains(std::string(1025, 'p')));
}

// Quitting while a request hangs: the engine's shutdown ends it, and the request and its
// transport are freed (nothing holds them in a cycle).
TEST(RequestTeardown, EngineShutdownFreesARequestThatIsStillRunning) {
    tools::TestBackend backend;
    backend.Json("GET", "/hang", 200, "{}", Fault::Hang());
    std::weak_ptr<Request<>> httpClient, engineRequest;
    std::weak_ptr<IWebService> transport;
    {
        // The engine lives only in this block, while the backend outside it keeps the requests
        // hanging until after shutdown. The local pointers a and b are released before the engine
        // is, so from then on only the running sends can keep the requests alive.
        engine::Engine e(engine::test::QuietOptions());
        auto a = std::make_shared<TestRequest<WebServiceHttpClientGet>>();
        auto b = std::make_shared<TestRequest<WebServiceEngineRequestGet>>();
        // The path holds the whole address here, which relies on the default base URL being empty.
        a->path = backend.Url("/hang");
        b->path = backend.Url("/hang");
        a->Send();
        b->Send();
        httpClient = a;
        engineRequest = b;
        transport = a->GetWebService();
        // The engine transport sends from a routine: frames must run.
        for (int i = 0; i < 5000 && backend.RequestCount() < 2; ++i) {
            e.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(backend.RequestCount(), 2u);
    }
    EXPECT_TRUE(httpClient.expired());
    EXPECT_TRUE(engineRequest.expired());
    EXPECT_TRUE(transport.expired());
}

TEST(ZarvoAPI, EachEnvironmentSetsTheDeveloperLogSwitchesAndKeepsItsUrls) {
    engine::Engine e(engine::test::QuietOptions());
    using Env = core::AppConstants::ZarvoAPIEnviroment;
    using host::DeveloperLog;
    struct Case {
        Env environment;
        bool logs, warnings, errors;
    };
    // Every row starts with logs on and the other two switches off. Development and staging must
    // therefore switch warnings and errors on, and production must switch logs off.
    for (const Case& c : {Case{Env::Develop, true, true, true}, Case{Env::Staging, true, true, true},
                          Case{Env::Production, false, false, false}}) {
        DeveloperLog::SetFlagEnableDevLogs(true);  // development and staging leave this one as it was
        DeveloperLog::SetFlagEnableDevWarnings(false);
        DeveloperLog::SetFlagEnableDevErrors(false);
        std::unique_ptr<ZarvoAPI> api = ZarvoAPI::Create(c.environment);
        EXPECT_EQ(DeveloperLog::FlagEnableDevLogs(), c.logs);
        EXPECT_EQ(DeveloperLog::FlagEnableDevWarnings(), c.warnings);
        EXPECT_EQ(DeveloperLog::FlagEnableDevErrors(), c.errors);
        api->SetEndpointBaseUrl("http://127.0.0.1:1");
        EXPECT_EQ(api->GetEndpointBaseUrl(), "http://127.0.0.1:1");
        EXPECT_EQ(api->GetAssetBaseUrl(), "");  // nothing reaches outside unless configured
    }
    // The setting belongs to the staging type, not to one object: an instance made afterwards sees
    // it, and production keeps its empty asset URL.
    ZarvoAPIStaging::SetAssetBaseUrlSetting("http://127.0.0.1:2/content");
    EXPECT_EQ(ZarvoAPIStaging().GetAssetBaseUrl(), "http://127.0.0.1:2/content");
    EXPECT_EQ(ZarvoAPIProduction().GetAssetBaseUrl(), "");
}

}  // namespace
}  // namespace backend::test
