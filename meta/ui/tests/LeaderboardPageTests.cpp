/*
 * Exercises the leaderboard page from a backend payload to what its widgets show, raise and
 * download. The page tests start an engine, create a page under a new canvas, call Setup and then
 * Init, and read the widget fields directly. Board makes the payload and GetTopUsersForLeaderboard
 * turns it into the ranked list that Init takes. The picture tests drive one row through a fixture
 * that registers the backend's answers before the row asks for them. The engine has to exist
 * before the objects under test are created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadLeaderboard.h"
#include "backend/tests/WebTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/LeaderboardPageTop10.h"
#include "meta/ui/LeaderboardPageUI.h"
#include "meta/ui/LeaderboardPageUserUI.h"
#include "tools/BackendRoutes.h"

// Named, not anonymous: the test sources share a translation unit in unity builds.
namespace leaderboard_page_tests {

using meta::LeaderboardPageTop10;
using meta::LeaderboardPageUI;
using meta::LeaderboardPageUserUI;
using User = LeaderboardPageUI::LeaderboardUser;

engine::Transform* Canvas() {
    return engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform();
}

// A board of `count` users "u1".."uN" (ids "id1"..), counts falling from 100.
backend::PayloadLeaderboard Board(int count) {
    backend::PayloadLeaderboard board;
    for (int i = 1; i <= count; ++i) {
        backend::PayloadLeaderboardUser row;
        // The user is optional in a payload row and has to be emplaced before its fields are
        // written.
        row.user.emplace();
        row.user->username = "u" + std::to_string(i);
        row.user->id = "id" + std::to_string(i);
        // The first row gets 99 and the twelfth 88, so no two rows tie.
        row.count = 100 - i;
        board.Challenges.push_back(row);
    }
    return board;
}

// An unset reference reads as "?", so a missing widget fails a comparison instead of being
// dereferenced.
std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->GetText() : "?"; }
float Alpha(const LeaderboardPageUserUI* row) { return row->_canvasGroup.Get()->Alpha(); }

TEST(LeaderboardPageUI, FindsTheLocalPlayerExactlyAndRanksEveryRow) {
    engine::Engine e(engine::test::QuietOptions());
    backend::PayloadLeaderboard board = Board(12);
    // Index 11 is u12, the last row, so the picture address checked below comes from the end of
    // the board.
    board.Challenges[11].user->profile_url = "https://pics/u12.png";
    struct Case {
        std::string name;
        std::string expectedName, expectedId;
        int rank, value;
    };
    for (const Case& c : {Case{"u12", "u12", "id12", 12, 88}, Case{"u1", "u1", "id1", 1, 99},
                          Case{"U1", "you", "", 0, 0}, Case{"", "you", "", 0, 0}}) {
        SCOPED_TRACE(c.name);
        User user = LeaderboardPageUI::GetUserForLeaderboard(board, c.name);
        EXPECT_EQ(user.Name, c.expectedName);
        EXPECT_EQ(user.ID, c.expectedId);
        EXPECT_EQ(user.Rank, c.rank);
        EXPECT_EQ(user.LBValue, c.value);
    }
    EXPECT_EQ(LeaderboardPageUI::GetUserForLeaderboard(board, "u12").ProfilePicUrl, "https://pics/u12.png");

    std::vector<User> all = LeaderboardPageUI::GetTopUsersForLeaderboard(board);
    ASSERT_EQ(all.size(), 12u);  // no limit here
    EXPECT_EQ(all[4].Name, "u5");
    EXPECT_EQ(all[4].Rank, 5);
    // The fifth row's count is 100 - 5 = 95.
    EXPECT_EQ(all[4].LBValue, 95);
    EXPECT_TRUE(LeaderboardPageUI::GetTopUsersForLeaderboard(backend::PayloadLeaderboard{}).empty());
}

TEST(LeaderboardPageTop10, FillsTenPlacesWithTheCrownAtRankOneAndHidesEmptyPlaces) {
    engine::Engine e(engine::test::QuietOptions());
    auto* page = LeaderboardPageUI::Create(Canvas());
    page->Setup();
    LeaderboardPageTop10* top10 = page->_top10.Get();
    // The same page is filled with 12 users and then with 3, so places 4 to 10 have to be hidden
    // again after having shown someone.
    for (int users : {12, 3}) {
        SCOPED_TRACE(users);
        page->Init("weekly", "ch1", User{"me", "idMe", 1, 7, ""},
                   LeaderboardPageUI::GetTopUsersForLeaderboard(Board(users)));
        EXPECT_EQ(Text(top10->_title), "weekly");
        std::vector<LeaderboardPageUserUI*> rows = top10->ListRows();
        ASSERT_EQ(rows.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            LeaderboardPageUserUI* row = rows[static_cast<size_t>(i)];
            // An empty place is hidden through its alpha and stays in ListRows, which is why the
            // size is 10 in both passes.
            if (i >= users) {
                EXPECT_EQ(Alpha(row), 0);
                continue;
            }
            EXPECT_EQ(Alpha(row), 1);
            EXPECT_EQ(Text(row->_userName), "@u" + std::to_string(i + 1));
            EXPECT_EQ(Text(row->_rank), std::to_string(i + 1));
            // Index i holds user i + 1, whose count is 100 - (i + 1) = 99 - i.
            EXPECT_EQ(Text(row->_collectiblesCount), std::to_string(99 - i));
            // At rank 1 the crown takes the place of the rank text. The text is still set to "1",
            // as the check above shows; only its object is inactive.
            EXPECT_EQ(row->_rank.Get()->GetSceneObject()->ActiveSelf(), i != 0);
            EXPECT_EQ(row->_crownIcon.Get()->ActiveSelf(), i == 0);
            // The separate top-three views have to show the same people as the first three list
            // rows.
            if (i < 3) {
                LeaderboardPageUserUI* top = top10->_topUsers[static_cast<size_t>(i)].Get();
                EXPECT_EQ(Text(top->_userName), Text(row->_userName));
                EXPECT_EQ(top->ProfileId(), row->ProfileId());
            }
        }
    }
    // The local row keeps its rank text at rank 1 and never shows the crown.
    LeaderboardPageUserUI* local = page->_localUser.Get();
    EXPECT_EQ(Text(local->_userName), "@me");
    EXPECT_TRUE(local->_rank.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(local->_crownIcon.Get()->ActiveSelf());
}

TEST(LeaderboardPageTop10, ForwardsEachTapOnceAndExpandsAndCollapsesWithTheChallengeId) {
    engine::Engine e(engine::test::QuietOptions());
    auto* page = LeaderboardPageUI::Create(Canvas());
    page->Setup();
    std::vector<std::string> events;
    page->OnProfileClicked += [&](const std::string& id) { events.push_back("profile " + id); };
    page->OnLeaderboardExpanded += [&](const std::string& id) { events.push_back("expanded " + id); };
    page->OnLeaderbordCollapsed += [&](const std::string& id) { events.push_back("collapsed " + id); };
    std::vector<User> users = LeaderboardPageUI::GetTopUsersForLeaderboard(Board(3));
    page->Init("t", "ch1", User{"me", "idMe", 0, 0, ""}, users);
    // The second Init would reveal handlers that pile up, since a tap would then be recorded
    // twice. It also replaces the challenge id, so later events have to carry ch2.
    page->Init("t", "ch2", User{"me", "idMe", 0, 0, ""}, users);
    LeaderboardPageTop10* top10 = page->_top10.Get();
    std::vector<LeaderboardPageUserUI*> rows = top10->ListRows();
    rows[1]->_profileButton.Get()->onClick();
    rows[5]->_profileButton.Get()->onClick();  // an empty place has no profile
    // The local player's row forwards its tap even at rank 0, and through the same event as the
    // list rows.
    page->_localUser.Get()->_profileButton.Get()->onClick();
    EXPECT_EQ(events, (std::vector<std::string>{"profile id2", "profile idMe"}));

    events.clear();
    engine::CanvasGroup* top3 = top10->_top3Group.Get();
    engine::CanvasGroup* list = top10->_top10Group.Get();
    top10->_expandButton.Get()->onClick();
    EXPECT_TRUE(top10->IsExpanded());
    // The list accepts input as soon as the button is tapped; its alpha is checked only after time
    // has been stepped.
    EXPECT_TRUE(list->Interactable());
    e.StepSeconds(1);
    EXPECT_FLOAT_EQ(top3->Alpha(), 0);
    EXPECT_FLOAT_EQ(list->Alpha(), 1);
    // The angle is compared with a tolerance because it is read back as a floating-point Euler
    // angle.
    EXPECT_NEAR(top10->_dropdownCaret.Get()->GetTransform()->LocalEulerAngles().z, 180, 0.01);
    top10->_expandButton.Get()->onClick();
    // Collapsing stops input at once too, before the fade has run.
    EXPECT_FALSE(list->Interactable());
    e.StepSeconds(1);
    EXPECT_FLOAT_EQ(top3->Alpha(), 1);
    EXPECT_FLOAT_EQ(list->Alpha(), 0);
    top10->_expandButton.Get()->onClick();  // the same tweens play again
    e.StepSeconds(1);
    EXPECT_FLOAT_EQ(list->Alpha(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"expanded ch2", "collapsed ch2", "expanded ch2"}));
}

TEST(LeaderboardPageTop10, AContainerOfFewerThanTenRowsFillsThoseAndLogsOneError) {
    engine::Engine e(engine::test::QuietOptions());
    // Set before Setup and Init, whose logged errors are counted at the end.
    host::DeveloperLog::SetFlagEnableDevErrors(true);
    auto* page = LeaderboardPageUI::Create(Canvas());
    LeaderboardPageTop10* top10 = page->_top10.Get();
    // The local vector keeps the original list of children, so destroying rows in the loop does
    // not disturb the iteration.
    std::vector<engine::Transform*> children = top10->_rowsContainer.Get()->Children();
    // The rows have to be gone before Setup runs, hence the immediate destruction. Indices 0 to 3
    // remain.
    for (size_t i = 4; i < children.size(); ++i) engine::DestroyImmediate(children[i]->GetSceneObject());
    page->Setup();
    std::vector<User> users = LeaderboardPageUI::GetTopUsersForLeaderboard(Board(12));
    page->Init("t", "c", User{}, users);
    // Filling the short container again must not log the error again.
    page->Init("t", "c", User{}, users);
    std::vector<LeaderboardPageUserUI*> rows = top10->ListRows();
    ASSERT_EQ(rows.size(), 4u);
    // Of the 12 users, the first four take the rows and the rest are left out.
    EXPECT_EQ(Text(rows[3]->_userName), "@u4");
    int errors = 0;
    for (auto& [type, text] : e.Log().Recent())
        if (type == engine::LogType::Error) ++errors;
    EXPECT_EQ(errors, 1);
}

// Rows fetch their pictures from the loopback backend.
class LeaderboardPictureTest : public backend::test::WebTest {
protected:
    // The base class is constructed first, so its engine and backend are ready here. The image
    // bytes have to be read before the first Png call, which copies them into the response.
    LeaderboardPictureTest() {
        std::ifstream in(tools::DefaultBackendDataFolder() + "/collectible.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        backend.Respond("GET", "/slow.png", Png(), tools::Fault::Delay(0.4));
        backend.Respond("GET", "/fast.png", Png());
        backend.Json("GET", "/missing.png", 404, "{}");
        row = LeaderboardPageUserUI::Create(Canvas(), "Row", false);
        // Taken before any Fill, so later checks can tell the initial picture from a downloaded
        // one.
        standIn = Picture();
    }
    tools::TestResponse Png() const {
        tools::TestResponse response;
        response.body = png;
        response.contentType = "image/png";
        return response;
    }
    // Only the address varies between fillings; the id and name stay the same.
    void Fill(const std::string& url) {
        LeaderboardPageUserUI::Parameters p;
        p.ID = "id";
        p.Username = "name";
        p.ImageURL = url;
        row->Init(p);
    }
    // Tests compare these pointers by identity. Keeping a shared pointer also keeps that texture
    // alive, so a new one cannot reuse its address and look the same.
    std::shared_ptr<engine::Texture> Picture() const { return row->_profilePicture.Get()->GetTexture(); }

    std::string png;
    LeaderboardPageUserUI* row = nullptr;
    // What a row shows until its player's picture comes.
    std::shared_ptr<engine::Texture> standIn;
};

TEST_F(LeaderboardPictureTest, ALaterFillingSupersedesAPendingDownload) {
    ASSERT_NE(standIn, nullptr);  // a drawn picture, not a blank box
    Fill(backend.Url("/slow.png"));
    // Waits for the slow request to reach the backend, so that the second Fill really meets a
    // download in progress.
    ASSERT_TRUE(StepUntil([&] { return backend.Requests("GET", "/slow.png").size() == 1; }));
    Fill(backend.Url("/fast.png"));
    ASSERT_TRUE(StepUntil([&] { return Picture() != standIn; }));
    std::shared_ptr<engine::Texture> fast = Picture();
    // Well past the slow answer's delay: its picture never replaces the later one.
    for (int i = 0; i < 40; ++i) {
        // Forty rounds of 0.02 s make 0.8 s, twice the slow answer's 0.4 s delay. Stepping the
        // engine gives a late answer the chance to be handled.
        e.Step();
        backend.Sleep(0.02);
    }
    EXPECT_EQ(Picture(), fast);
    Fill("");  // no address keeps the picture
    EXPECT_EQ(Picture(), fast);
}

TEST_F(LeaderboardPictureTest, FailuresAndAddressesThatAreNotWebOnesOnlyWarn) {
    // This address gets a warning but no request, which is why the backend counts only one at the
    // end.
    Fill("file:///etc/hostname");
    Fill(backend.Url("/missing.png?sig=secret"));
    ASSERT_TRUE(StepUntil([&] { return Lines("Failed to load: ", 'W').size() == 2; }));
    EXPECT_EQ(Lines("Failed to load: file:///etc/hostname\n", 'W').size(), 1u);
    // The logged address ends before the query string.
    EXPECT_EQ(Lines("Failed to load: " + backend.Url("/missing.png") + "\n", 'W').size(), 1u);
    EXPECT_FALSE(AnyLineContains("secret"));
    // Neither failure replaces the picture the row started with.
    EXPECT_EQ(Picture(), standIn);
    EXPECT_EQ(backend.RequestCount(), 1u);
}

}  // namespace leaderboard_page_tests
