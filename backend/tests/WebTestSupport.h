#pragma once
// Shared fixture of the backend client's tests: a loopback test backend, a fresh engine, an app
// controller double with a platform service that reports the backend's URL, and the developer log's
// lines as they are raised.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/web/BackendServices.h"
#include "backend/web/IWebService.h"
#include "backend/web/ZarvoAPIDevelopment.h"
#include "engine/compat/DateTime.h"
#include "core/testing/FakeAppController.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/JsonField.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/PlatformService.h"
#include "tools/TestBackend.h"

namespace backend::test {

// A platform service that reports a settable base URL and client version.
class TestPlatformService : public host::PlatformService {
public:
    std::string baseUrl;
    std::string version = "1.2.3";
    std::string GetBaseUrl() const override { return baseUrl; }
    std::string GetVersion() const override { return version; }
};

// A small answer record.
struct TestPayload : Payload {
    int count = 0;
    std::string name;
    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(engine::json::Field("count", &TestPayload::count),
                                             engine::json::Field("name", &TestPayload::name));
    }
};

struct LogLine {
    char level;  // 'L', 'W', 'E'
    std::string text;
};

class WebTest : public ::testing::Test {
protected:
    WebTest() {
        platform = engine::SceneObject::Create("Platform")->AddComponent<TestPlatformService>();
        platform->baseUrl = backend.BaseUrl();
        zarvo.SetEndpointBaseUrl("");
        controller.platformService = platform;
        controller.zarvoAPI = &zarvo;
        BackendServices::SetAppController(&controller);
        host::DeveloperLog::OnLog() += [this](const std::string& v, engine::SceneObject*) {
            lines.push_back({'L', v});
        };
        host::DeveloperLog::OnWarning() += [this](const std::string& v, engine::SceneObject*) {
            lines.push_back({'W', v});
        };
        host::DeveloperLog::OnError() += [this](const std::string& v, engine::SceneObject*) {
            lines.push_back({'E', v});
        };
    }

    // Steps the engine until `done` holds. The bound only keeps a broken build from hanging; no
    // test asserts on how long anything took.
    template <class Pred>
    bool StepUntil(Pred done, int maxSteps = 20000) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            e.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Developer-log lines that begin with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix, char level = 0) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if ((level == 0 || l.level == level) && l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }
    bool AnyLineContains(const std::string& needle) {
        for (const auto& l : lines)
            if (l.text.find(needle) != std::string::npos) return true;
        for (const auto& [type, text] : e.Log().Recent())
            if (text.find(needle) != std::string::npos) return true;
        return false;
    }

    ~WebTest() override { BackendServices::SetAppController(nullptr); }

    engine::EngineOptions WithWallClock(engine::EngineOptions options) {
        options.wallClock = [this] { return wallClock ? *wallClock : std::chrono::system_clock::now(); };
        return options;
    }
    // Stops the wall clock at a UTC date and time.
    void SetWallClock(int year, int month, int day, int hour, int minute) {
        auto instant = engine::compat::DateTime::FromParts(year, month, day, hour, minute, 0, 0,
                                                           engine::compat::DateTimeKind::Utc);
        wallClock = std::chrono::system_clock::time_point{} +
                    std::chrono::milliseconds(instant.ToUnixMilliseconds());
    }

    // Declared first: engine teardown may still raise log lines.
    std::vector<LogLine> lines;
    // The backend outlives the engine, so kept-alive connections close first.
    tools::TestBackend backend;
    // Set to stop the engine's wall clock at a chosen instant (cache ages, expiry dates).
    std::optional<std::chrono::system_clock::time_point> wallClock;
    engine::Engine e{WithWallClock(engine::test::QuietOptions())};
    TestPlatformService* platform = nullptr;
    ZarvoAPIDevelopment zarvo;
    core::FakeAppController controller;
};

// Counts a web service's outcomes in the order they came.
struct Outcomes {
    std::vector<std::string> seen;
    std::string code, text, error;

    void Watch(IWebService& ws) {
        auto record = [this](const char* name) {
            return [this, name](IWebService* w) {
                seen.push_back(name);
                if (std::string(name) != "dispose") {
                    code = w->ResponseCode();
                    text = w->ResponseText();
                    error = w->Error();
                }
            };
        };
        ws.OnSuccess += record("success");
        ws.OnError += record("error");
        ws.OnDrop += record("drop");
        ws.OnTimeout += record("timeout");
        ws.OnCancelled += record("cancelled");
        ws.OnDispose += record("dispose");
    }
    // The outcomes other than dispose.
    std::vector<std::string> Final() const {
        std::vector<std::string> out;
        for (const auto& s : seen)
            if (s != "dispose") out.push_back(s);
        return out;
    }
};

}  // namespace backend::test
