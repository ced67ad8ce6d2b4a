/*
 * Runs the whole market flow on a spawned game, from the right bar's market event through the web
 * request to the filled cards, and back out through the display. The fixture registers its
 * recorders and the countdown clock before it builds the display, then drops the messages sent
 * during start-up. A test first calls Serve to choose the answer, opens the market, and steps
 * frames until the answer has been handled. Results are read from the panels, the loopback
 * backend's request list, the recorded host messages and the message boxes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/UserData.h"
#include "backend/tests/WebTestSupport.h"
#include "core/ui/legacy/ILegacyMessageBoxes.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "legacymap/GameManager.h"
#include "legacymap/GameUI.h"
#include "legacymap/RightBarPanel.h"
#include "legacymap/market/MarketCards.h"
#include "legacymap/market/MarketDetailPanels.h"
#include "legacymap/market/MarketPanel.h"
#include "legacymap/map/MapViewManager.h"
#include "legacymap/tests/LegacyMessagesSent.h"
#include "meta/ui/CountdownTimerUI.h"
#include "selector/legacy/GameSpawnManager.h"
#include "tools/BackendRoutes.h"

namespace legacymap::test {
namespace {

using engine::compat::DateTime;
using engine::compat::DateTimeKind;

// The smallest game that can be spawned: it has no badges, collectibles or pictures, and starting
// or stopping it does nothing.
struct MarketGame : GameManager {
    std::vector<std::shared_ptr<backend::AchievementBadge>> CollectionBadges() const override { return {}; }
    std::shared_ptr<backend::ILegacyCollectible> GetCollectible(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Sprite> GetSpendableImage(const std::string&) override { return nullptr; }
    void OnStartGame() override {}
    void OnStopGame() override {}
};

// Keeps every host message and the analytics events as "eventName key=value ..." lines.
class RecordingPlatform : public backend::test::TestPlatformService {
public:
    std::vector<std::string> sent;
    void SendHostMessage(const host::OutgoingHostMessage& message) override { sent.push_back(message.write(false)); }
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& text : sent) {
            // Parsing runs without exceptions. Text that is not JSON gives a discarded value,
            // which is no object and is skipped by the check below.
            nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            // The event data may be wrapped in "Payload" or stand at the top level, and both forms
            // are read.
            const nlohmann::json* p = j.contains("Payload") ? &j["Payload"] : &j;
            if (!p->is_object() || p->value("eventName", "") != name) continue;
            std::string line;
            // The keys are read in this fixed order, and a missing or non-string value is left
            // out. Each pair ends with a space, so the expected texts do too, as in
            // "itemId=offer-moon itemType=special ". An event with none of the keys still counts,
            // as an empty line.
            for (const char* key : {"screen", "itemId", "itemType"}) {
                const nlohmann::json props = p->value("properties", nlohmann::json::object());
                if (props.contains(key) && props[key].is_string()) line += std::string(key) + "=" + props[key].get<std::string>() + " ";
            }
            out.push_back(line);
        }
        return out;
    }
};

// Keeps the plain messages in order. Yes/no boxes are ignored and their callbacks never run, so a
// flow waiting for such an answer would not go on.
struct RecordingBoxes : core::ILegacyMessageBoxes {
    std::vector<std::string> shown;
    void ShowMessageBox(const std::string& message, float, bool) override { shown.push_back(message); }
    void ShowMessageBoxYesNo(const std::string&, float, bool, const std::string&, const std::string&, Callback,
                             Callback) override {}
    void HideMessageBox() override {}
    void HideMessageBoxYesNo() override {}
};

// Reads the market answer from the backend data folder. A file that can't be opened gives an empty
// text rather than an error here.
std::string MarketFixture() {
    std::ifstream in(tools::DefaultBackendDataFolder() + "/marketplace.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The legacy market on a spawned game's display, against the loopback backend's market route.
class MarketTest : public backend::test::WebTest {
protected:
    MarketTest() {
        recorder = engine::SceneObject::Create("Recorder")->AddComponent<RecordingPlatform>();
        // Points the requests at the loopback backend, so they can be answered and inspected by
        // the tests.
        recorder->baseUrl = backend.BaseUrl();
        controller.platformService = recorder;
        host::AnalyticsSender::SetPlatformService(recorder);
        core::ILegacyMessageBoxes::SetCurrent(&boxes);
        engine::SceneObject::Create(host::SwiftEventManager::ObjectName)->AddComponent<host::SwiftEventManager>();
        database = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        database->SetAuthToken("tok-market");
        engine::SceneObject::Create("MessageManager")->AddComponent<core::MessageManager>();
        spawner = engine::SceneObject::Create("GameSpawnManager")->AddComponent<selector::GameSpawnManager>();
        // This id becomes the last part of the market route, so it must match the one in Serve.
        backend::UserData::SetGameId("game-7");
        MapViewManager::RegisterTemplate();
        meta::CountdownTimerUI::SetClock(meta::CountdownTimerUI::Clock::FollowingRealTime(
            DateTime::FromParts(2030, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc), engine::compat::TimeSpan{}));

        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*canvas, 0);
        engine::SceneObject* root = core::PanelLayout::FullScreen(canvas->GetTransform(), "Game");
        display = GameUI::Create(*root);
        game = root->AddComponent<MarketGame>();
        game->MapViewTemplate = MapViewManager::TemplateName;
        spawner->SetActiveGame(root);
        market = display->MarketPanel.Get();
        e.Step(2);
        // Start-up sends messages of its own. They are dropped so that each test sees just what
        // its own actions sent.
        recorder->sent.clear();
    }
    ~MarketTest() override {
        // The boxes are a member of this fixture, so the static pointer to them must be gone
        // before they are destroyed.
        core::ILegacyMessageBoxes::SetCurrent(nullptr);
        host::AnalyticsSender::SetPlatformService(nullptr);
    }

    // Registers the answer for the game's market route and, if one is given, a fault on the same
    // route. It must be called before the market is opened.
    void Serve(const std::string& body, tools::Fault fault = {}) {
        backend.Json("GET", "/marketplace/game-7", 200, body);
        if (!fault.IsNone()) backend.SetFault("GET", "/marketplace/game-7", fault);
    }
    // Opens the market from the right bar's market button and waits for the answer.
    void OpenAndLoad() {
        RightBarPanel::OnMarketOpened()();
        // A message also ends the wait, so a failing request can use this helper. A market without
        // specials gives neither a card nor a message and needs its own wait.
        EXPECT_TRUE(StepUntil([&] { return !market->SpecialItems().Empty() || !boxes.shown.empty(); }));
        e.Step(15);  // the spinner's and the panel's fades
    }
    bool SpinnerShowing() {
        core::LoadingSpinnerUI* spinner = market->_spinner.Get();
        return spinner && spinner->IsVisible();
    }
    bool ExitShown() const { return display->ExitButton.Get()->ActiveSelf(); }
    static void Click(engine::SceneObject* object) {
        // A failed assertion here returns only from this helper, and the calling test goes on.
        ASSERT_NE(object, nullptr);
        // The button may sit on a child of the card, and inactive children are searched too.
        object->GetComponentInChildren<engine::Button>(true)->onClick();
    }
    std::string Texts(engine::Ref<engine::Text> label) { return label.Get() ? label.Get()->GetText() : "<none>"; }

    RecordingPlatform* recorder = nullptr;
    RecordingBoxes boxes;
    backend::DatabaseManager* database = nullptr;
    selector::GameSpawnManager* spawner = nullptr;
    GameUI* display = nullptr;
    MarketGame* game = nullptr;
    MarketPanel* market = nullptr;
};

TEST_F(MarketTest, LoadsTheGamesMarketWithTheTokenAndFillsEverySection) {
    Serve(MarketFixture());
    OpenAndLoad();
    auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/marketplace/game-7");
    // The token set on the database manager in the fixture must arrive as a bearer header.
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer tok-market");

    EXPECT_TRUE(market->IsActive());
    // The display's exit button is hidden while the market is open and comes back once it has
    // closed.
    EXPECT_FALSE(ExitShown());
    EXPECT_EQ(market->SpecialItems().Keys(), (std::vector<std::string>{"Shield Bundle", "Storm Bundle"}));
    EXPECT_EQ(market->PackItems().Size(), 3u);
    ASSERT_NE(market->SinglePanel(), nullptr);
    EXPECT_EQ(market->SinglePanel()->MarketSingleItems().size(), 3u);
    EXPECT_NE(market->SingleButton(), nullptr);
    EXPECT_EQ(market->ActivePanel(), MarketPanel::PanelType::MainMarket);
    EXPECT_FALSE(SpinnerShowing());
    // "tumbra " and the market word, which has no translation here.
    EXPECT_EQ(Texts(market->_textTitle), "tumbra ");
    EXPECT_EQ(recorder->Events("enteredMarketPlace"), (std::vector<std::string>{"screen=spendablesCamera "}));
    EXPECT_TRUE(AnyLineContains("Couldn't parse Date: when the storm ends"));
    // The unreadable end counts one day from the start: a full day left shows as 00:00:00.
    MarketSpecialItem* storm = market->SpecialItems().Find("Storm Bundle")->Get();
    EXPECT_EQ(Texts(storm->_textCountdown), "00:00:00");
    EXPECT_TRUE(storm->IsTimerActive());

    // Opening again while open sends nothing.
    market->Show();
    e.Step(2);
    // Still the single request from the first opening.
    EXPECT_EQ(backend.Requests().size(), 1u);
}

TEST_F(MarketTest, AnEmptyMarketStillOffersTheSinglesEntry) {
    Serve(R"({"specials":[],"packs":[],"singles":[]})");
    // The event is raised directly because OpenAndLoad waits for a special or a message, and
    // neither comes here. The singles button is the sign that the answer was handled.
    RightBarPanel::OnMarketOpened()();
    ASSERT_TRUE(StepUntil([&] { return market->SingleButton() != nullptr; }));
    EXPECT_EQ(market->ActivePanel(), MarketPanel::PanelType::MainMarket);
    EXPECT_TRUE(market->PackItems().Empty());
}

TEST_F(MarketTest, BackWalksToTheMainMarketAndThenClosesThroughTheDisplay) {
    Serve(MarketFixture());
    struct Case {
        const char* view;
        MarketPanel::PanelType shown;
        const char* selected;  // the selectedMarketPlaceAction event, empty for none
        const char* cancelled;
    };
    // The first three cases open a view from the main market and go back to it, and the last goes
    // back from the main market itself, which closes it. A pack sends no selection event, so its
    // text is empty and that check is skipped.
    const Case cases[] = {
        {"special", MarketPanel::PanelType::SpecialInfo, "itemId=offer-moon itemType=special ", "screen=specialInfo "},
        {"pack", MarketPanel::PanelType::PackInfo, "", "screen=packInfo "},
        {"singles", MarketPanel::PanelType::SingleMarket,
         "itemId=singleSpendableIds itemType=singleSpendableTypes ", "screen=singleMarket "},
        {"main", MarketPanel::PanelType::MainMarket, "", "screen=mainMarket "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Only the last case closes the market, so one opening serves all four and each case
        // starts where the one before ended: on the main market with its cards loaded.
        if (!market->IsActive()) OpenAndLoad();
        // Opening has sent its own events, and these would mix with the ones checked below.
        recorder->sent.clear();
        const std::string view = c.view;
        if (view == "special") Click(market->SpecialItems().Find("Shield Bundle")->Get()->GetSceneObject());
        if (view == "pack") Click(market->PackItems().begin()->second.Get()->GetSceneObject());
        if (view == "singles") Click(market->SingleButton());
        EXPECT_EQ(market->ActivePanel(), c.shown);
        if (*c.selected) {
            EXPECT_EQ(recorder->Events("selectedMarketPlaceAction"), (std::vector<std::string>{c.selected}));
        }
        // Scrolls the content away from its start so that the return can be seen to reset it: y
        // goes from 120 back to 0.
        market->_rtContentMarket.Get()->SetAnchoredPosition({0, 120});
        market->OnBackClicked();
        e.Step(10);
        EXPECT_EQ(recorder->Events("cancelledMarketPlaceTransaction"), (std::vector<std::string>{c.cancelled}));
        EXPECT_EQ(market->ActivePanel(), MarketPanel::PanelType::MainMarket);
        if (view == "main") {
            EXPECT_FALSE(market->IsActive());
            EXPECT_TRUE(ExitShown());
            // Leaving by the market's own back button throws the cards away, unlike the device
            // back key, which keeps them.
            EXPECT_TRUE(market->SpecialItems().Empty());
        } else {
            EXPECT_TRUE(market->IsActive());
            EXPECT_EQ(market->_rtContentMarket.Get()->AnchoredPosition().y, 0);
        }
    }
    // The pack detail shows the card it was opened from.
    OpenAndLoad();
    MarketPackItem* pack = market->PackItems().begin()->second.Get();
    Click(pack->GetSceneObject());
    EXPECT_EQ(market->PackInfoPanel()->ActiveMarketPackItem(), pack);
    EXPECT_EQ(Texts(market->PackInfoPanel()->text_packName), pack->ItemName());
}

TEST_F(MarketTest, TheDeviceBackKeyHidesThroughTheDisplayAndKeepsTheCards) {
    Serve(MarketFixture());
    OpenAndLoad();
    recorder->sent.clear();
    engine::InputInjector::BackButton();
    e.Step(10);
    EXPECT_EQ(recorder->Events("cancelledMarketPlaceTransaction"), (std::vector<std::string>{"screen=mainMarket "}));
    EXPECT_FALSE(market->IsActive());
    EXPECT_TRUE(ExitShown());
    // Both specials are kept while hidden, but their countdowns must stop, or a deal running out
    // could refresh a market that nobody sees.
    EXPECT_EQ(market->SpecialItems().Size(), 2u);
    for (const auto& [title, card] : market->SpecialItems()) EXPECT_FALSE(card.Get()->IsTimerActive()) << title;
}

TEST_F(MarketTest, AFailedRequestClosesTheMarketWithTheConnectionMessage) {
    // The fault makes the route answer with status 500 although a good body is registered, so
    // nothing from that body may reach the panels.
    Serve(MarketFixture(), tools::Fault::Status(500));
    OpenAndLoad();
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Couldn't connect to the market server. Please try again later!"}));
    EXPECT_FALSE(SpinnerShowing());
    EXPECT_TRUE(market->SpecialItems().Empty());
    EXPECT_TRUE(market->PackItems().Empty());
    EXPECT_EQ(market->SingleButton(), nullptr);
    // Closing takes some frames after the message has appeared, so the active state is checked
    // only after them.
    e.Step(10);
    EXPECT_FALSE(market->IsActive());
    EXPECT_TRUE(ExitShown());
}

TEST_F(MarketTest, AnAnswerArrivingAfterAClearIsIgnored) {
    Serve(MarketFixture(), tools::Fault::Delay(0.3));
    RightBarPanel::OnMarketOpened()();
    e.Step(1);
    EXPECT_TRUE(SpinnerShowing());
    // Hides the market while the request is still under way, so the answer finds it already
    // closed.
    market->RequestHide();
    // Wait past the answer's delay.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    // 600 ms is twice the delay of 0.3 s. Frames keep running during the wait, so a late answer
    // gets its chance to fill the panels, and the checks below show that it did not.
    StepUntil([&] { return std::chrono::steady_clock::now() > until; });
    e.Step(5);
    EXPECT_TRUE(market->SpecialItems().Empty());
    EXPECT_EQ(market->SingleButton(), nullptr);
    EXPECT_FALSE(SpinnerShowing());
    EXPECT_FALSE(market->IsActive());
}

TEST_F(MarketTest, AnEndingDealRefreshesTheMarketAndAnEndedOneDoesNot) {
    // The countdown clock reads 2030-05-01 12:00:00 UTC at real time 0.
    nlohmann::json body = nlohmann::json::parse(MarketFixture());
    // The first deal ends three seconds after the clock's start and runs out during the test. The
    // second ended an hour before it.
    body["specials"][0]["expiration_date"] = "2030-05-01T12:00:03Z";
    body["specials"][1]["expiration_date"] = "2030-05-01T11:00:00Z";
    Serve(body.dump());
    OpenAndLoad();
    // Held by a Ref because the refresh destroys the card, and the Ref then reads as null. A raw
    // pointer could not show that.
    engine::Ref<MarketSpecialItem> ending = market->SpecialItems().Find("Shield Bundle")->Get();
    MarketSpecialItem* ended = market->SpecialItems().Find("Storm Bundle")->Get();
    // An ended deal shows no time and starts no countdown. If it did, each load would end it again
    // and refresh the market without stopping.
    EXPECT_EQ(Texts(ended->_textCountdown), "");
    EXPECT_FALSE(ended->IsTimerActive());
    EXPECT_TRUE(ending.Get()->IsTimerActive());
    // With the detail open, the card and the panel both count down to the same end, yet just one
    // message may follow.
    Click(ending.Get()->GetSceneObject());
    EXPECT_TRUE(market->SpecialInfoPanel()->IsTimerActive());

    // The card's disappearance marks the start of the refresh. The new cards come later, with the
    // second answer, so they are waited for separately.
    ASSERT_TRUE(StepUntil([&] { return !ending.Get(); }));
    EXPECT_EQ(boxes.shown.size(), 1u) << "the refreshing message";
    ASSERT_TRUE(StepUntil([&] { return market->SpecialItems().Size() == 2; }));
    e.Step(3);
    // The refresh also leaves the detail, whose card no longer exists, and returns to the main
    // market.
    EXPECT_EQ(market->ActivePanel(), MarketPanel::PanelType::MainMarket);
    EXPECT_TRUE(market->IsActive());
    // Both deals have ended now: neither card refreshes again.
    for (const auto& [title, card] : market->SpecialItems()) EXPECT_FALSE(card.Get()->IsTimerActive()) << title;
    // The same body was served again, so both deals are now in the past. A hundred more frames
    // without a new message show that the refresh doesn't repeat.
    const size_t shown = boxes.shown.size();
    e.Step(100);
    EXPECT_EQ(boxes.shown.size(), shown);
}

}  // namespace
}  // namespace legacymap::test
