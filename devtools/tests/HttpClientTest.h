#pragma once
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/json/JsonField.h"
#include "engine/json/JsonRecord.h"

namespace engine {
class Image;
}
namespace engine::net {
class HttpClient;
}

namespace devtools {

// The controller of the developer scene "HttpClientTest": exercises the HTTP-client transports of
// the backend client (a plain and an image request, the cached image and file requests, a raw
// request through one shared client, a file download with progress) and writes every outcome to
// the engine log at info level; images go to one image widget, the last to arrive staying shown.
// One button per case, named by it ("HttpClientTest/Panel/Request"); at start the scene runs the
// cached-video case after one frame.
//
// The addresses are settings that ship empty, read from the untracked "HttpClientTest.local.json"
// of the built-in data; a case without its address logs an error and sends nothing.
class HttpClientTest : public engine::Component {
public:
    static constexpr const char* SceneName = "HttpClientTest";
    static constexpr const char* LocalSettingsFile = "HttpClientTest.local.json";
    static constexpr const char* DownloadFileName = "case-study-box.pdf";
    static void Register();
    // The canvas with the image widget and the case buttons, and this controller on the canvas's
    // object (named SceneName). The settings stay empty: the scene builder reads them.
    static HttpClientTest* Create();
    void LoadLocalSettings();

    // A small test record.
    struct SimpleReq {
        std::string foo;
        static constexpr auto JsonFields() { return std::tuple{engine::json::Field("foo", &SimpleReq::foo)}; }
    };

    engine::Ref<engine::Image> image;

    // Settings (empty in the repository).
    std::string statusCodeServiceUrl;  // a status-code test service; the case asks for "/200"
    std::string pngUrl;                // a PNG image
    std::string mp4Url;                // a collectible's "intro.mp4" on the content host
    std::string siteUrl;               // a public web site's root
    std::string pdfUrl;                // a public "case-study-box.pdf"

    // The one HTTP client of the raw-request case, made at first use; it lives as long as the
    // engine (the app run).
    static engine::net::HttpClient& client();

    // The record as the app's JSON writer writes it.
    template <class T>
    static std::string ToJsonString(const T& record) {
        return engine::json::Write(record);
    }

    void Request();
    void RequestImage();
    void CachedImage();
    void CachedVideo();
    // Answers true; a failed exchange ends the task with its error.
    engine::Task<bool> BeginNetwork();
    engine::Task<void> DownloadFile();

protected:
    void WhenStarted() override;

private:
    engine::Routine StartUp();
    // False (logged) when the case's address is empty.
    static bool HasAddress(const char* caseName, const std::string& address);
};

}  // namespace devtools
