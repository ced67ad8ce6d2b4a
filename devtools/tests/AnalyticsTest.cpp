/*
 * Sends a fixed run of sample analytics events and reads no reply. Registering ties the scene name
 * to Build, Build adds the component, and the component's start sends the events. Each payload is
 * filled in a block of its own or passed with its defaults. Most go through a helper that sets a
 * shared game session id and hands them to the sender; three go to the sender directly. Nothing is
 * kept between events, so they depend on each other only for their order.
 */
#include "devtools/tests/AnalyticsTest.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/CancelledMarketPlaceTransactionPayload.h"
#include "host/analytics/CompletedMapTutorialsPayload.h"
#include "host/analytics/CreatedVideoPayload.h"
#include "host/analytics/EnteredMarketPlacePayload.h"
#include "host/analytics/InitializedImpulsePurchasePayload.h"
#include "host/analytics/InitializedMarketPlaceTransactionPayload.h"
#include "host/analytics/InitializedWheelOfFortunePayload.h"
#include "host/analytics/ReceivedFreeTokensPayload.h"
#include "host/analytics/SelectedMarketPlaceActionPayload.h"
#include "host/analytics/SelectedSpendablePayload.h"
#include "host/analytics/SpawnedGamePayload.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/analytics/SwipedInfoCardPayload.h"
#include "host/analytics/TappedButtonInReactionPayload.h"
#include "host/analytics/TappedCollectibleJournalPayload.h"
#include "host/analytics/TappedExitButtonPayload.h"
#include "host/analytics/TappedInfoCardsPayload.h"
#include "host/analytics/TappedLeaderboardButtonPayload.h"
#include "host/analytics/TappedToggleInGameSelectorPayload.h"
#include "host/analytics/ViewedEnvironmentPayload.h"
#include "host/analytics/ViewedGameSelectorPayload.h"
#include "host/analytics/ViewedImpulsePurchasePayload.h"
#include "host/analytics/ViewedWheelOfFortunePayload.h"

namespace devtools {

namespace {

// Written with a capital "Session", which tells the ids set by the helper from the one
// SpawnedGamePayload sets itself.
constexpr const char* kAnalyticsGameSessionId = "game Session Id goes here";


// Fills the game session id every event but the last two carries, and sends the event.
template <class T>
void SendWithGameSession(T event) {
    // The event is taken by value, so temporaries can be passed and the caller's object stays
    // unchanged. An id set beforehand is overwritten. A payload type without this field does not
    // compile here, and the sender is called with the concrete type, not a base.
    event.gameSessionId = kAnalyticsGameSessionId;
    host::AnalyticsSender::SendEngineAnalytics(event);
}

}  // namespace

// Adding the component is all the scene needs, since its start does the sending.
void AnalyticsTest::Build(engine::Scene) {
    engine::SceneObject::Create(AnalyticsTest::SceneName)->AddComponent<AnalyticsTest>();
}

void AnalyticsTest::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // The check lets Register be called more than once; later calls leave the first registration
    // in place.
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, Build);
}

void AnalyticsTest::WhenStarted() { SendEvents(); }

// The order of the blocks is the order of sending. The sends number 23, which EventCount states
// separately, so adding or removing a block means changing that constant too. The braces limit
// each payload to its own block, so the name e can be reused and no value carries over to the next
// event.
void AnalyticsTest::SendEvents() {
    {
        host::CancelledMarketPlaceTransactionPayload e;
        e.screen = "mainMarket";
        SendWithGameSession(e);
    }
    {
        host::CreatedVideoPayload e;
        e.gameId = "game Id goes here";
        e.enterScreen = "firstCollectible";
        e.hasAddedReaction = false;
        e.collectibleId = "collectible Id goes here";
        e.collectibleTransactionId = "collectible Transaction Id goes here";
        e.videoSessionId = "video session Id goes here";
        e.isAR = true;
        SendWithGameSession(e);
    }
    {
        host::EnteredMarketPlacePayload e;
        e.screen = "collectibleInteraction";
        SendWithGameSession(e);
    }
    {
        host::InitializedMarketPlaceTransactionPayload e;
        e.apiResponseCode = "400";
        e.transactionId = "transaction Id goes here";
        e.itemId = "market item Id goes here";
        e.itemType = "market item Type goes here";
        // Several ids travel as one comma-separated string, not as a list.
        e.singleSpendableIds = "id1, id2, id3";
        e.singleSpendableCounts = "id1, id2, id3";
        e.wasSuccessful = true;
        SendWithGameSession(e);
    }
    {
        host::ReceivedFreeTokensPayload e;
        e.gameId = "game Id goes here";
        SendWithGameSession(e);
    }
    {
        host::SelectedMarketPlaceActionPayload e;
        e.itemId = "market item Id goes here";
        e.itemType = "market item Type goes here";
        SendWithGameSession(e);
    }
    {
        // This one's placeholder is spelled with a lower-case "session", unlike the others'.
        host::SpawnedGamePayload e;
        e.gameId = "game Id goes here";
        // Set by hand and sent directly, because the helper would replace it with the shared
        // spelling.
        e.gameSessionId = "game session Id goes here";
        host::AnalyticsSender::SendEngineAnalytics(e);
    }
    {
        // The only payload here constructed with an argument, a time taken from AnalyticsContext.
        // The values set in the other blocks are fixed and the same on every run.
        host::SpentTimeInGamePayload e(host::AnalyticsContext::UtcNow());
        e.gotItemSuccessful = true;
        e.gameId = "game Id goes here";
        e.screen = "homepage";
        e.itemType = "collectible";
        e.collectibleId = "item Id goes here";
        e.impulseId = "impulseId goes here";
        e.offline = false;
        SendWithGameSession(e);
    }
    {
        host::TappedButtonInReactionPayload e;
        e.gameId = "game Id goes here";
        e.button = "skip";
        SendWithGameSession(e);
    }
    {
        host::TappedExitButtonPayload e;
        e.gameId = "game Id goes here";
        SendWithGameSession(e);
    }
    {
        host::TappedInfoCardsPayload e;
        e.gameId = "game Id goes here";
        e.collectibleId = "collectible Id goes here";
        e.isCollected = true;
        SendWithGameSession(e);
    }
    {
        host::InitializedImpulsePurchasePayload e;
        e.impulseId = "impulseId goes here";
        // The coin price is a number, while the price and the remaining time are text, so "3.99"
        // and "12.3" are sent exactly as written.
        e.coinPrice = 12;
        e.price = "3.99";
        e.purchaseType = "impulseCoins";
        e.gameId = "gameId goes here";
        e.timeRemaining = "12.3";
        e.inGame = false;
        SendWithGameSession(e);
    }
    {
        // Carries the same impulse id, purchase type and prices as the event before it, so the two
        // can be matched at the receiving end. It has no remaining time set.
        host::ViewedImpulsePurchasePayload e;
        e.gameId = "gameId goes here";
        e.impulseId = "impulseId goes here";
        e.purchaseType = "impulseCoins";
        e.price = "3.99";
        e.coinPrice = 12;
        e.inGame = false;
        SendWithGameSession(e);
    }
    {
        host::TappedLeaderboardButtonPayload e;
        e.gameId = "gameId goes here";
        SendWithGameSession(e);
    }
    // This event and the next have only the session id filled in; whatever else they hold keeps
    // its default.
    SendWithGameSession(host::InitializedWheelOfFortunePayload{});
    SendWithGameSession(host::SwipedInfoCardPayload{});
    {
        host::CompletedMapTutorialsPayload e;
        e.gameId = "gameId goes here";
        SendWithGameSession(e);
    }
    // Also sent with nothing but the session id set.
    SendWithGameSession(host::SelectedSpendablePayload{});
    {
        host::ViewedEnvironmentPayload e;
        e.planeDetected = true;
        e.gameId = "gameId goes here";
        e.brightenMessage = false;
        e.arMode = true;
        SendWithGameSession(e);
    }
    {
        host::ViewedWheelOfFortunePayload e;
        e.gameId = "gameId goes here";
        SendWithGameSession(e);
    }
    {
        host::TappedCollectibleJournalPayload e;
        e.gameId = "gameId goes here";
        e.collectibleId = "collectible id goes here";
        e.isCollected = true;
        SendWithGameSession(e);
    }
    {
        // The helper cannot be used for this event and the next, since it assigns a game session
        // id and these two do not carry one.
        host::TappedToggleInGameSelectorPayload e;
        e.toggle = "ar";
        e.enabled = true;
        host::AnalyticsSender::SendEngineAnalytics(e);
    }
    // Sent exactly as default-constructed, and the last of the run.
    host::AnalyticsSender::SendEngineAnalytics(host::ViewedGameSelectorPayload{});
}

}  // namespace devtools
