/*
 * Builds a developer scene whose buttons send HTTP requests by different routes and log how they
 * end. The builder creates the panel and controller, then loads the addresses; the operations
 * check their address before sending. Request, RequestImage, CachedImage and CachedVideo set up a
 * web-service object, attach callbacks and send it, while BeginNetwork and DownloadFile are
 * coroutine tasks that await a response and throw when it carries a failure. The image cases share
 * one widget, and BeginNetwork uses a client kept in the engine's registry.
 */
#include "devtools/tests/HttpClientTest.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "backend/web/CachableWebServiceHttpClientGetFile.h"
#include "backend/web/CachableWebServiceHttpClientGetImageFile.h"
#include "backend/web/HttpClientProgressExtensions.h"
#include "backend/web/IWebService.h"
#include "backend/web/WebServiceHttpClient.h"
#include "backend/web/WebServiceResponse.h"
#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/compat/NumberFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Sprite.h"
#include "engine/services/DataPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace devtools {

namespace {

using backend::IWebService;

// Mirror of the address settings for the JSON reader, so that the file is parsed apart from the
// component and copied over only after a successful read.
struct HttpClientTestLocalSettings {
    std::string statusCodeServiceUrl, pngUrl, mp4Url, siteUrl, pdfUrl;

    static constexpr auto JsonFields() {
        using T = HttpClientTestLocalSettings;
        return std::tuple{engine::json::Field("statusCodeServiceUrl", &T::statusCodeServiceUrl),
                          engine::json::Field("pngUrl", &T::pngUrl), engine::json::Field("mp4Url", &T::mp4Url),
                          engine::json::Field("siteUrl", &T::siteUrl), engine::json::Field("pdfUrl", &T::pdfUrl)};
    }
};

struct HttpClientTestShared {
    std::unique_ptr<engine::net::HttpClient> client;
};

// {name} " \n URL:" {url} " \n ERROR:" {error} " \n RESPONSE CODE:" {code}
std::string HttpCaseLine(const std::string& name, IWebService* ws) {
    if (!ws) return name;
    return name + " \n URL:" + ws->Url() + " \n ERROR:" + ws->LoggableText(ws->Error()) +
           " \n RESPONSE CODE:" + ws->ResponseCode();
}

// Every outcome of a plain transport logs `prefix` + the outcome's name and the line.
void LogEveryHttpCaseOutcome(engine::Component* owner, IWebService& ws, const std::string& prefix, bool withText) {
    // Builds a handler per outcome name. The handlers run after this function has returned, so
    // prefix is captured by copy; outcome stays a plain pointer, which holds because the calls
    // below pass string literals.
    auto line = [prefix, withText](const char* outcome) {
        return [prefix, withText, outcome](IWebService* w) {
            std::string text = HttpCaseLine(prefix + outcome, w);
            if (withText && w) text += " \n Response Text:" + w->LoggableResponseText();
            engine::Debug::Log(text);
        };
    };
    // Assignment drops handlers attached earlier, so a case adds its own with += after this call.
    // Had RequestImage attached its sprite handler first, the OnSuccess line here would have
    // removed it.
    ws.OnError = engine::Bind(owner, line("Error"));
    ws.OnDrop = engine::Bind(owner, line("Drop"));
    ws.OnTimeout = engine::Bind(owner, line("Timeout"));
    ws.OnSuccess = engine::Bind(owner, line("Success"));
}

// The percentage a transport reports, as the fraction the lines show.
std::string HttpCaseFraction(float percent) { return engine::compat::ToString(percent / 100.0f); }

// "Name: value" lines; a credential header's value is left out.
std::string HttpCaseHeaders(const engine::net::HttpRequest& request) {
    std::string text;
    // Request headers come first, then content headers. A credential header keeps its name with an
    // empty value, so the log still shows that it was present.
    for (const auto* headers : {&request.requestHeaders, &request.contentHeaders})
        for (const auto& [name, value] : *headers)
            text += name + ": " + (IWebService::IsCredentialHeader(name) ? std::string() : value) + "\r\n";
    return text;
}

void BuildHttpClientTestScene(engine::Scene) {
    HttpClientTest* scene = HttpClientTest::Create();
    if (scene) scene->LoadLocalSettings();
}

}  // namespace

void HttpClientTest::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildHttpClientTestScene);
}

HttpClientTest* HttpClientTest::Create() {
    engine::SceneObject* canvas = nullptr;
    engine::Transform* p = DeveloperScenePanel::Create(SceneName, canvas);

    auto* self = canvas->AddComponent<HttpClientTest>();
    self->image = core::PanelLayout::AddImage(core::PanelLayout::Box(p, "Image", {0, 330}, {480, 480}),
                                              engine::Color::White(), false);

    using Operation = void (HttpClientTest::*)();
    const std::pair<const char*, Operation> buttons[] = {
        {"Request", &HttpClientTest::Request},
        {"RequestImage", &HttpClientTest::RequestImage},
        {"CachedImage", &HttpClientTest::CachedImage},
        {"CachedVideo", &HttpClientTest::CachedVideo},
    };
    // Buttons go down in steps of 100, leaving 16 between boxes 84 high. The four table entries
    // take 0 to -300, which leaves y at -400 for BeginNetwork and -500 for DownloadFile.
    float y = 0;
    for (const auto& [caption, operation] : buttons) {
        DeveloperScenePanel::AddButton(p, caption, {0, y}, {420, 84})->onClick += engine::Bind(self, operation);
        y -= 100;
    }
    // The two asynchronous cases; their tasks end on their own.
    DeveloperScenePanel::AddButton(p, "BeginNetwork", {0, y}, {420, 84})->onClick +=
        engine::Bind(self, [self] { (void)self->BeginNetwork(); });
    DeveloperScenePanel::AddButton(p, "DownloadFile", {0, y - 100}, {420, 84})->onClick +=
        engine::Bind(self, [self] { (void)self->DownloadFile(); });
    return self;
}

void HttpClientTest::LoadLocalSettings() {
    HttpClientTestLocalSettings settings;
    // A failed read leaves the members as they were; with empty addresses the cases then log an
    // error through HasAddress.
    if (!DeveloperScenePanel::ReadLocalSettings(LocalSettingsFile, settings)) return;
    statusCodeServiceUrl = settings.statusCodeServiceUrl;
    pngUrl = settings.pngUrl;
    mp4Url = settings.mp4Url;
    siteUrl = settings.siteUrl;
    pdfUrl = settings.pdfUrl;
}

engine::net::HttpClient& HttpClientTest::client() {
    // The holder lives in the registry of the current engine, not in a static, so a new engine
    // starts with an empty holder and makes its own client.
    HttpClientTestShared& shared = engine::Engine::Current().GetRegistry().Get<HttpClientTestShared>();
    if (!shared.client) shared.client = std::make_unique<engine::net::HttpClient>();
    return *shared.client;
}

bool HttpClientTest::HasAddress(const char* caseName, const std::string& address) {
    if (!address.empty()) return true;
    engine::Debug::LogError(std::string("HttpClientTest: ") + caseName + " has no address set; nothing was sent");
    return false;
}

void HttpClientTest::WhenStarted() { StartRoutine(StartUp()); }

engine::Routine HttpClientTest::StartUp() {
    co_await engine::NextFrame{};
    CachedVideo();
}

void HttpClientTest::Request() {
    engine::Debug::Log("Request");
    if (!HasAddress("Request", statusCodeServiceUrl)) return;
    auto ws = std::make_shared<backend::WebServiceHttpClient>();
    // The path is joined without a check, so the setting must come without a trailing slash.
    ws->SetUrl(statusCodeServiceUrl + "/200");
    LogEveryHttpCaseOutcome(this, *ws, "Request", true);
    ws->Send();
}

void HttpClientTest::RequestImage() {
    engine::Debug::Log("RequestImage");
    if (!HasAddress("RequestImage", pngUrl)) return;
    auto ws = std::make_shared<backend::WebServiceHttpClient>();
    ws->SetUrl(pngUrl);
    LogEveryHttpCaseOutcome(this, *ws, "RequestImage", false);
    // Added after the logging handler, so that one stays attached. The widget is fetched at the
    // time of the reply, and a missing one means the sprite is not shown.
    ws->OnSuccess += engine::Bind(this, [this](IWebService* w) {
        if (engine::Image* widget = image.Get()) widget->SetSprite(w->Response<engine::Sprite>());
    });
    ws->Send();
}

void HttpClientTest::CachedImage() {
    engine::Debug::Log("CachedImage");
    if (!HasAddress("CachedImage", pngUrl)) return;
    auto ws = std::make_shared<backend::CachableWebServiceHttpClientGetImageFile>();
    ws->RefreshCache = true;
    ws->SetUrl(pngUrl);
    LogEveryHttpCaseOutcome(this, *ws, "CachedImage", false);
    auto show = [this](IWebService* w) {
        if (engine::Image* widget = image.Get()) widget->SetSprite(w->Response<engine::Sprite>());
    };
    ws->OnSuccess += engine::Bind(this, show);
    // Two routes can deliver the picture, cache and network, and both log and show it. The widget
    // keeps the sprite set last.
    ws->OnCacheLoaded = engine::Bind(this, [](IWebService* w) { engine::Debug::Log(HttpCaseLine("CachedImageLoaded", w)); });
    ws->OnCacheLoaded += engine::Bind(this, show);
    ws->Send();
}

void HttpClientTest::CachedVideo() {
    engine::Debug::Log("CachedVideo");
    if (!HasAddress("CachedVideo", mp4Url)) return;
    auto ws = std::make_shared<backend::CachableWebServiceHttpClientGetFile>();
    ws->KeepFileExtention = true;  // before the URL names the entry
    ws->RefreshCache = true;
    ws->SetUrl(mp4Url);
    LogEveryHttpCaseOutcome(this, *ws, "CachedVideo", false);
    ws->OnCacheLoaded = engine::Bind(this, [](IWebService* w) { engine::Debug::Log(HttpCaseLine("CachedVideoLoaded", w)); });
    // Progress comes with its own interface type, so the line is built here and not by
    // HttpCaseLine. The reported value is a percentage: 25 is logged as 0.25.
    ws->OnProgress = engine::Bind(this, [](backend::IWebServiceProgress* w) {
        engine::Debug::Log("CachedVideoProgress \n URL:" + w->Url() + " \n PROGRESS:" + HttpCaseFraction(w->GetProgress()));
    });
    ws->Send();
}

engine::Task<bool> HttpClientTest::BeginNetwork() {
    SimpleReq record;
    record.foo = "bar";
    (void)ToJsonString(record);  // serialised only, as a check of the writer
    if (!HasAddress("BeginNetwork", siteUrl)) co_return false;
    engine::net::HttpRequest message = engine::net::HttpRequest::Get(siteUrl + "/");
    engine::Debug::Log(HttpCaseHeaders(message));
    engine::net::HttpResponse response = co_await client().Send(message);
    // A failed exchange arrives as a value in the response. It is logged and then thrown, so the
    // awaiting side gets an error and not false, which stands for a missing address.
    if (response.failure != engine::net::HttpFailure::None) {
        engine::Debug::Log("BeginNetwork: " + response.error);
        throw std::runtime_error(response.error);
    }
    engine::Debug::Log(response.StatusName());
    engine::Debug::Log(response.Text());
    co_return true;
}

engine::Task<void> HttpClientTest::DownloadFile() {
    if (!HasAddress("DownloadFile", pdfUrl)) co_return;
    // A client of its own, not the shared one. As a local of the coroutine it stays alive across
    // the await below.
    engine::net::HttpClient downloader;
    std::string target =
        (std::filesystem::path(engine::Engine::Current().Paths().TemporaryCachePath()) / DownloadFileName).string();
    auto last = std::make_shared<std::optional<float>>();
    engine::Delegate<void(float)> progress = engine::Bind(this, [last](float percent) {
        if (*last == percent) return;
        *last = percent;
        engine::Debug::Log("progress = " + HttpCaseFraction(percent));
    });
    engine::net::HttpResponse response = co_await backend::HttpClientProgressExtensions::DownloadDataAsync(
        downloader, engine::net::HttpRequest::Get(pdfUrl), target, progress, {});
    if (response.failure != engine::net::HttpFailure::None) {
        engine::Debug::Log("DownloadFile: " + response.error);
        throw std::runtime_error(response.error);
    }
}

}  // namespace devtools
