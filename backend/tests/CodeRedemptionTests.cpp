/*
 * Drives the coupon code manager against the test backend and checks what it reports. A code goes
 * in through ValidateCouponCode, the engine is stepped until the fixture's success or error
 * handler has run, and the result is read from the shared answer and error count. A test that
 * sends again has to clear these first, or the wait ends at once on the old result.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "backend/redemption/CodeRedemptionDataManager.h"
#include "backend/tests/WebTestSupport.h"
#include "core/testing/FakeAppDataManager.h"
#include "tools/BackendRoutes.h"

namespace backend::test {
namespace {

class RedemptionTest : public WebTest {
protected:
    // The fake app data supplies the token that the first test expects to find in the
    // Authorization header.
    RedemptionTest() {
        tools::AddBackendRoutes(backend);
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        appData->SetAuthToken("T0KEN");
        controller.appDataManager = appData;
        manager = engine::SceneObject::Create("Redemption")->AddComponent<CodeRedemptionDataManager>();
        manager->Setup();
        manager->OnValidateCouponCodeSuccess += [this](std::shared_ptr<PayloadCodeRedemption> a) { answer = a; };
        manager->OnValidateCouponCodeError += [this] { ++errors; };
    }
    // True after either outcome, so a wait does not hang on the one a test did not expect.
    bool Answered() const { return answer || errors > 0; }

    core::FakeAppDataManager* appData = nullptr;
    CodeRedemptionDataManager* manager = nullptr;
    std::shared_ptr<PayloadCodeRedemption> answer;
    int errors = 0;
};

// Follows one accepted code from the request body to the reported part.
TEST_F(RedemptionTest, ARedeemedCodeReportsThePartAndStaysOutOfTheLog) {
    manager->ValidateCouponCode("PARTY7");
    ASSERT_TRUE(StepUntil([&] { return Answered(); }));
    ASSERT_TRUE(answer);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(answer->IsSuccess);
    EXPECT_EQ(answer->PartId, "hat_party");
    EXPECT_EQ(answer->PartName, "Party Hat");

    auto sent = backend.Requests("POST", "/users/coupon-redemption");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(sent[0].body), (nlohmann::json{{"coupon_code", "PARTY7"}}));
    EXPECT_EQ(sent[0].Header("Authorization"), "Bearer T0KEN");
    // The code must reach the backend in the body but must not appear in a log line.
    EXPECT_FALSE(AnyLineContains("PARTY7"));
}

// A rejected code is an answer, not a failure; only a failing request reports the error.
TEST_F(RedemptionTest, RejectedCodesAnswerAndFailuresReportTheError) {
    struct Case {
        int status;
        std::string body;
        bool expectAnswer, alreadyRedeemed;
    };
    // Both rejections come with status 200 and differ only in already_redeemed, which counts as
    // false when it is left out. The 500 and 401 rows give no answer and exactly one error.
    const Case cases[] = {
        {200, R"({"is_success":false,"already_redeemed":true})", true, true},
        {200, R"({"is_success":false})", true, false},
        {500, R"({"message":"boom"})", false, false},
        {401, R"({"message":"unauthorized"})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        backend.Json("POST", "/users/coupon-redemption", c.status, c.body);
        // Cleared before the code is sent, as the previous row's outcome would satisfy the wait.
        answer = nullptr;
        errors = 0;
        manager->ValidateCouponCode("BADC0DE");
        ASSERT_TRUE(StepUntil([&] { return Answered(); }));
        EXPECT_EQ(answer != nullptr, c.expectAnswer);
        EXPECT_EQ(errors, c.expectAnswer ? 0 : 1);
        if (answer) {
            EXPECT_FALSE(answer->IsSuccess);
            EXPECT_EQ(answer->IsAlreadyRedeemed, c.alreadyRedeemed);
        }
    }
    EXPECT_FALSE(AnyLineContains("BADC0DE"));
}

// Starts a second code before the first is answered, then cleans up while a third is in flight.
TEST_F(RedemptionTest, ANewCodeAndCleanupSilenceTheRequestInFlight) {
    // Each answer names the code it was sent, so a stray answer of an older code shows.
    backend.Route("POST", "/users/coupon-redemption", [](const tools::RecordedRequest& r, tools::TestResponse& out) {
        out.contentType = "application/json";
        out.body = nlohmann::json{{"is_success", true}, {"part_id", nlohmann::json::parse(r.body)["coupon_code"]}}.dump();
    });
    std::vector<std::string> parts;
    // Added beside the fixture's handler, which keeps only the latest answer; the list would show
    // a second one.
    manager->OnValidateCouponCodeSuccess += [&](std::shared_ptr<PayloadCodeRedemption> a) { parts.push_back(a->PartId); };
    manager->ValidateCouponCode("FIRST1");
    manager->ValidateCouponCode("SECOND");
    ASSERT_TRUE(StepUntil([&] { return Answered(); }));
    // Gives a late answer to FIRST1 time to arrive before the list is compared.
    for (int i = 0; i < 50; ++i) e.Step();
    EXPECT_EQ(parts, std::vector<std::string>{"SECOND"});

    // Without this the answer to SECOND would still be set and the last check would fail.
    answer = nullptr;
    manager->ValidateCouponCode("THIRD3");
    manager->Cleanup();
    EXPECT_EQ(manager->GetRequest(), nullptr);
    // Here the wait is meant to run out: after Cleanup neither an answer nor an error may arrive.
    EXPECT_FALSE(StepUntil([&] { return Answered(); }, 300));
}

}  // namespace
}  // namespace backend::test
