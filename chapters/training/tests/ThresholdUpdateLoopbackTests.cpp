#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "chapters/training/tests/TrainingGround.h"
#include "host/platform/PlatformService.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace chapters {
namespace {

constexpr const char* kTumbraGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";

class LoopbackPlatform : public host::PlatformService {
public:
    std::string baseUrl;
    std::string GetBaseUrl() const override { return baseUrl; }
};

std::string Header(const tools::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (key == name) return value;
    return {};
}

// A crossing in a signed-in free training goes to the loopback backend, whose granted spendables
// are passed on.
TEST(TrainingLoopback, ACrossingIsPostedAndItsGrantIsPassedOn) {
    tools::TestBackend backend;
    tools::AddBackendRoutes(backend);
    test::TrainingGround g;
    g.Build();
    auto* platform = engine::SceneObject::Create("Platform")->AddComponent<LoopbackPlatform>();
    platform->baseUrl = backend.BaseUrl();
    g.app->app.controller.platformService = platform;
    g.app->appData->SetGameIdSelected(kTumbraGame);

    g.manager->TrainingGameManager::SendThresholdLevelUpdate("training-fireball-1");
    for (int i = 0; i < 20000 && g.earned.empty(); ++i) {
        g.engine->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(g.earned.size(), 1u);
    EXPECT_EQ(g.earned[0].at(test::Fireball()), 1);

    const auto requests = backend.Requests("POST", std::string("/games/") + kTumbraGame + "/threshold-level-updates");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Header(requests[0], "Authorization"), "Bearer token");
    EXPECT_NE(requests[0].body.find(R"("threshold_id":"training-fireball-1")"), std::string::npos) << requests[0].body;
    EXPECT_NE(requests[0].body.find(std::string(R"("game_id":")") + kTumbraGame), std::string::npos);
}

}  // namespace
}  // namespace chapters
