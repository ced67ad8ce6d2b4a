// The game-end send of GoldenCircle when the backend's answer goes wrong, played through the
// chapter's HUD against the loopback backend: whatever happens to the answer (lost with the
// connection, late past the time-out, an empty one, a retry the player dismisses, the app killed
// during the send), the play's record is taken by the backend exactly once.
// content/scripts/tumbra-goldencircle-retry.txt taps the failure's retry,
// content/scripts/tumbra-goldencircle-dismiss.txt closes it; a restart plays
// content/scripts/tumbra-open.txt.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace deliveryroad {
namespace fs = std::filesystem;

using apptest::HostRun;

constexpr const char* kTransactions = "/collectible-transactions";

class DeliveryRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    std::shared_ptr<tools::TransactionLedger> ledger = tools::AddBackendRoutes(backend, tools::DefaultBackendDataFolder());
    std::string contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    fs::path dir = apptest::FreshTestFolder("delivery-road");

    void TearDown() override { fs::remove_all(dir); }

    std::string Arguments(const std::string& script, const std::string& extra = "") const {
        return "--base-url " + backend.BaseUrl() + " --content-url " + contentHost + " --script " +
               apptest::RoadScriptPath(script).string() + (extra.empty() ? "" : " " + extra);
    }
    HostRun Road(const std::string& script, const std::string& extra = "") {
        return apptest::RunHost(dir, Arguments(script, extra));
    }
    std::vector<tools::RecordedRequest> Posts() const { return backend.Requests("POST", kTransactions); }
    // The ids the play's sends carried.
    std::set<std::string> Keys() const {
        std::set<std::string> keys;
        for (const auto& post : Posts()) keys.insert(post.Header("Idempotency-Key"));
        return keys;
    }
    // Whether the host's stored preferences still hold the text (the kept record's id).
    bool Stored(const std::string& text) const {
        return apptest::ReadText(dir / "data" / "prefs.json").find(text) != std::string::npos;
    }
    template <class Pred>
    static bool WaitFor(Pred done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    }
};

}  // namespace deliveryroad

using apptest::HostRun;
using deliveryroad::DeliveryRoad;
using deliveryroad::kTransactions;
namespace fs = std::filesystem;

TEST_F(DeliveryRoad, AFailedGameEndSendIsRetriedByThePlayerAndTakenOnce) {
    tools::Fault dropped = tools::Fault::TakeThenDrop();
    dropped.times = 1;
    tools::Fault empty = tools::Fault::Malformed("{}");
    empty.times = 1;
    // Each of the request's four sends waits past the time-out; the player's retry is answered.
    tools::Fault late = tools::Fault::Delay(7);
    late.times = 4;
    struct Case {
        const char* name;
        tools::Fault fault;
        std::string extra;
        size_t posts;
        const char* message;
    };
    const Case cases[] = {
        {"the connection dies after the backend took the request", dropped, "", 2, "we couldn't save your progress"},
        {"an empty answer", empty, "", 2, "we couldn't save your progress"},
        {"an answer later than the time-out", late, "--request-timeout 5", 5, "Connection failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Clear();
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        backend.SetFault("POST", kTransactions, c.fault);
        const size_t takenBefore = ledger->Taken(kTransactions);
        HostRun run = Road("tumbra-goldencircle-retry.txt", c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
        bool shown = false;
        for (const std::string& text : apptest::PrintedTexts(run)) shown |= text.find(c.message) != std::string::npos;
        EXPECT_TRUE(shown) << run.out;

        // The request's own retries and the player's carry one id; the backend took one play.
        EXPECT_EQ(Posts().size(), c.posts);
        ASSERT_EQ(Keys().size(), 1u);
        EXPECT_FALSE(Keys().begin()->empty());
        EXPECT_EQ(ledger->Taken(kTransactions) - takenBefore, 1u);
        // Taken: nothing is left to send at the next start.
        EXPECT_FALSE(Stored(*Keys().begin()));
        backend.ClearFaults();
    }
}

TEST_F(DeliveryRoad, ADismissedRetryLeavesTheRecordToTheNextStart) {
    // The backend takes the record; its answer is lost with the connection.
    tools::Fault dropped = tools::Fault::TakeThenDrop();
    dropped.times = 1;
    backend.SetFault("POST", kTransactions, dropped);
    HostRun run = Road("tumbra-goldencircle-dismiss.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(Posts().size(), 1u);
    const std::string key = Posts()[0].Header("Idempotency-Key");
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(ledger->Taken(kTransactions), 1u);
    EXPECT_TRUE(Stored(key));

    HostRun next = Road("tumbra-open.txt");
    ASSERT_EQ(next.exitCode, 0) << next.err << next.out;
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(Posts()[1].Header("Idempotency-Key"), key);
    EXPECT_EQ(Posts()[1].body, Posts()[0].body);
    EXPECT_EQ(ledger->Taken(kTransactions), 1u);
    EXPECT_EQ(ledger->Repeats(kTransactions), 1u);
    EXPECT_FALSE(Stored(key));
}

TEST_F(DeliveryRoad, AKillDuringTheGameEndSendLosesNothingAndTheRestartDoesNotSendItTwice) {
    // The backend takes the record, but its answer comes only after the host is gone.
    tools::Fault slow = tools::Fault::Delay(2);
    slow.times = 1;
    backend.SetFault("POST", kTransactions, slow);
    {
        apptest::BackgroundHost host(dir, Arguments("tumbra-goldencircle.txt"));
        ASSERT_TRUE(host.Started());
        ASSERT_TRUE(WaitFor([&] { return !Posts().empty(); }, 240));
        host.Kill();
    }
    ASSERT_TRUE(WaitFor([&] { return ledger->Taken(kTransactions) == 1; }, 10));
    const std::string key = Posts()[0].Header("Idempotency-Key");
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(Stored(key));

    HostRun next = Road("tumbra-open.txt");
    ASSERT_EQ(next.exitCode, 0) << next.err << next.out;
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(Posts()[1].Header("Idempotency-Key"), key);
    EXPECT_EQ(ledger->Taken(kTransactions), 1u);
    EXPECT_EQ(ledger->Repeats(kTransactions), 1u);
    EXPECT_FALSE(Stored(key));
}
