/*
 * Checks the exact text the host receives. The first test covers the text clean-up alone; the
 * others send through a real bridge and read the fixture's `sent` list, comparing whole strings,
 * so member order and spelling count as well as values. The last two cover who may send and how
 * often: which bridge is registered, which one announces itself, and a log line whose own sending
 * writes to the log.
 */
#include <string>
#include <vector>

#include "host/bridge/legacy/EngineSwiftMessage.h"
#include "host/bridge/tests/LegacyBridgeTestSupport.h"
#include "host/crash/ZarvoLogger.h"
#include "host/platform/PlatformVariant.h"

namespace host::legacytest {
namespace {

// The match is on the exact characters `,"Message":""`, at any depth. A space, another case or a
// value such as "0" breaks it, and so do the backslashes of quotes inside a text. Taking the comma
// along keeps the JSON valid: `{"a":1,"Message":""}` becomes `{"a":1}`.
TEST(LegacyMessageText, OnlyAWholeEmptyMessageMemberAfterACommaIsRemoved) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":1,"Message":""})", R"({"a":1})"},
        {R"({"a":1,"Message":"","b":{"c":2,"Message":""}})", R"({"a":1,"b":{"c":2}})"},
        {R"({"Message":"","a":1})", R"({"Message":"","a":1})"},  // opens its object
        {R"({"a":1,"Message":"0"})", R"({"a":1,"Message":"0"})"},
        {R"({"a":1, "Message":""})", R"({"a":1, "Message":""})"},
        {R"({"a":1,"Message": ""})", R"({"a":1,"Message": ""})"},
        {R"({"a":1,"message":""})", R"({"a":1,"message":""})"},
        {R"({"a":",\"Message\":\"\""})", R"({"a":",\"Message\":\"\""})"},  // inside a text
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(EngineSwiftMessage::RemoveEmptyMessageMembers(in), out) << in;
}

TEST_F(LegacyBridgeTest, EachMessageTypeGoesToTheHostWithItsPayloadShape) {
    auto* bridge = AddBridge<SwiftEventManagerLegacy>();  // sends no Load message of its own
    struct Case {
        SwiftMessage type;
        const char* message;
        const char* value;
        const char* expected;
    };
    // Each case passes the same trailing arguments, so the expected text shows which of them a
    // type uses. Record puts the value in two members; types without a shape of their own send a
    // null payload. Load and UI keep their empty Message because it opens its object, while the
    // one inside the analytics properties follows a comma and goes.
    const Case cases[] = {
        {SwiftMessage::Record, "5", "v",
         R"({"SwiftMessageType":1,"Payload":{"Message":"5","Value":"v","GameSessionId":"s","lastViewVisited":"v",)"
         R"("collectibleTransactionId":"i","gameId":"g","hasAddedReaction":true}})"},
        {SwiftMessage::GameStatus, "1", "v", R"({"SwiftMessageType":4,"Payload":{"Message":"1"}})"},
        {SwiftMessage::GameSpawn, "g1", "v", R"({"SwiftMessageType":5,"Payload":{"Message":"g1"}})"},
        {SwiftMessage::Load, "", "v", R"({"SwiftMessageType":7,"Payload":{"Message":""}})"},
        {SwiftMessage::ARSupported, "true", "v", R"({"SwiftMessageType":8,"Payload":{"Message":"true"}})"},
        {SwiftMessage::Analytics, "ev", R"({"n":2,"Message":"","list":[1]})",
         R"({"SwiftMessageType":6,"Payload":{"eventName":"ev","properties":{"n":2,"list":[1]}}})"},
        {SwiftMessage::UI, "", "v",
         R"({"SwiftMessageType":9,"Payload":{"Message":"","Value":"v","Id":"i","GameId":"g"}})"},
        {SwiftMessage::Bugfender, "m", "v",
         R"({"SwiftMessageType":11,"Payload":{"message":"m","tag":"v","type":"r"}})"},
        {SwiftMessage::Error, "m", "v", R"({"SwiftMessageType":0,"Payload":null})"},
        {SwiftMessage::NetworkedExperience, "m", "v", R"({"SwiftMessageType":2,"Payload":null})"},
        {SwiftMessage::NetworkEvent, "m", "v", R"({"SwiftMessageType":3,"Payload":null})"},
        {SwiftMessage::TotalGameTime, "m", "v", R"({"SwiftMessageType":10,"Payload":null})"},
    };
    for (const Case& c : cases) {
        sent.clear();
        bridge->SendEngineSwiftMessage(c.type, c.message, c.value, "i", "g", "r", true, "s");
        EXPECT_EQ(sent, Lines{c.expected});
    }
}

TEST_F(LegacyBridgeTest, AnalyticsPropertiesThatAreNoJsonGoOutAsNull) {
    auto* bridge = AddBridge<SwiftEventManagerLegacy>();
    // The event is still sent; only its properties are lost, with one error in the log.
    bridge->SendEngineSwiftMessage(SwiftMessage::Analytics, "ev", "{not json");
    EXPECT_EQ(sent, Lines{R"({"SwiftMessageType":6,"Payload":{"eventName":"ev","properties":null}})"});
    EXPECT_EQ(EngineLines(engine::LogType::Error).size(), 1u);
}

TEST_F(LegacyBridgeTest, OneBridgeIsRegisteredAndOnlyTheBaseSendsTheLoadMessage) {
    auto* base = AddBridge<SwiftEventManager>();
    // Held through a `Ref`, which turns false once the object is destroyed; a plain pointer could
    // not be tested after the step.
    engine::Ref<engine::SceneObject> second(AddBridge<SwiftEventManagerLegacy>()->GetSceneObject());
    engine.Step();
    EXPECT_EQ(SwiftEventManager::Instance(), base);
    // Registering renames the object, created as "bridge object". The name matters because host
    // commands are delivered by object name.
    EXPECT_EQ(base->GetSceneObject()->Name(), "SwiftEventManager");
    EXPECT_FALSE(second);
    EXPECT_EQ(sent, Lines{R"({"SwiftMessageType":7,"Payload":{"Message":"0"}})"});

    // The destroyed bridge gives up its registration, so a later one can take the place.
    engine::Destroy(base->GetSceneObject());
    engine.Step();
    EXPECT_EQ(SwiftEventManager::Instance(), nullptr);
    sent.clear();
    auto* legacy = AddBridge<SwiftEventManagerLegacy>();
    engine.Step();
    EXPECT_EQ(SwiftEventManager::Instance(), legacy);
    EXPECT_EQ(legacy->GetSceneObject()->Name(), "SwiftEventManager Legacy");
    EXPECT_TRUE(sent.empty());
}

// The logger passes the warning to the bridge, and handing it to the host writes a further log
// line. If that line were passed on as well, it would show here as a second message, or as an
// endless chain.
TEST_F(LegacyBridgeTest, AniOSLogLineGoesOutOnceThoughItsHandOverWritesALogLineItself) {
    SelectPlatformVariant(PlatformVariant::IOS);
    DeveloperLog::SetFlagEnableDevLogs(true);  // the hand-over's log line reaches the engine log
    engine::SceneObject::Create("ZarvoLogger")->AddComponent<ZarvoLogger>();
    AddBridge<SwiftEventManagerLegacy>();
    // Drops whatever the set-up sent, so the list holds the warning's message alone.
    sent.clear();
    engine::Debug::LogWarning("low memory");
    EXPECT_EQ(
        sent,
        Lines{
            R"({"SwiftMessageType":11,"Payload":{"message":"low memory","tag":"Warning","type":"warning"}})"});
}

}  // namespace
}  // namespace host::legacytest
