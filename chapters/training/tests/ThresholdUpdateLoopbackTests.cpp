/*
 * Posts a threshold update over a real connection to a backend run by the test itself, once
 * answered and once failing with status 500. It checks both ends: what the chapter does with the
 * answer, and what the backend recorded of the request. The training ground supplies the chapter,
 * and a platform component points the app at the backend's address.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "chapters/training/tests/TrainingGround.h"
#include "core/testing/FakePromptManagerUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "host/platform/PlatformService.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace chapters {
namespace {

// The same id goes into the request path, the selected game and the expected body, so the three
// have to agree.
constexpr const char* kTumbraGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";

class LoopbackPlatform : public host::PlatformService {
public:
    std::string baseUrl;
    std::string GetBaseUrl() const override { return baseUrl; }
};

// Names are compared exactly, case included. A missing header gives an empty string, so the check
// on it fails with a readable message.
std::string Header(const tools::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (key == name) return value;
    return {};
}

// The app's "NoConnection" prompt, counting its showings.
class CountingPrompt : public core::PromptUI {
public:
    int shown = 0;
    void Prompt(Callback) override { ++shown; }
};

// A crossing in a signed-in free training goes to the loopback backend: its granted spendables
// are passed on, and a failed answer shows the no-connection prompt instead.
TEST(TrainingLoopback, ACrossingIsPostedAndItsAnswerPassedOnOrItsFailurePrompted) {
    struct Case {
        const char* name;
        bool fails;
    };
    for (const Case& c : {Case{"answered", false}, Case{"failed", true}}) {
        // Declared before the training ground, so it is destroyed after it and outlives the app
        // that talks to it.
        tools::TestBackend backend;
        tools::AddBackendRoutes(backend);
        const std::string path = std::string("/games/") + kTumbraGame + "/threshold-level-updates";
        if (c.fails) backend.SetFault("POST", path, tools::Fault::Status(500));
        test::TrainingGround g;
        g.Build();
        auto* platform = engine::SceneObject::Create("Platform")->AddComponent<LoopbackPlatform>();
        platform->baseUrl = backend.BaseUrl();
        g.app->app.controller.platformService = platform;
        g.app->appData->SetGameIdSelected(kTumbraGame);
        auto* prompt = engine::SceneObject::Create("NoConnection")->AddComponent<CountingPrompt>();
        g.app->app.prompts->prompts["NoConnection"] = prompt;

        // The qualified name skips the recording override of the test's manager, which would only
        // note the id, and runs the base class's real sending.
        g.manager->TrainingGameManager::SendThresholdLevelUpdate("training-fireball-1");
        // The answer comes in real time while the engine moves only when stepped, so steps
        // alternate with short sleeps. Either outcome ends the loop; with neither, it gives up
        // after 20000 rounds, at least 20 s.
        for (int i = 0; i < 20000 && g.earned.empty() && prompt->shown == 0; ++i) {
            g.engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(prompt->shown, c.fails ? 1 : 0) << c.name;
        ASSERT_EQ(g.earned.size(), c.fails ? 0u : 1u) << c.name;
        if (!c.fails) {
            EXPECT_EQ(g.earned[0].at(test::Fireball()), 1);
        }

        const auto requests = backend.Requests("POST", path);
        ASSERT_FALSE(requests.empty()) << c.name;
        EXPECT_EQ(Header(requests[0], "Authorization"), "Bearer token");
        EXPECT_NE(requests[0].body.find(R"("threshold_id":"training-fireball-1")"), std::string::npos)
            << requests[0].body;
        EXPECT_NE(requests[0].body.find(std::string(R"("game_id":")") + kTumbraGame), std::string::npos);
    }
}

}  // namespace
}  // namespace chapters
