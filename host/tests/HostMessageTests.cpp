/*
 * Pins the JSON text that WriteHostMessage produces for the host, character by character. Each
 * record is wrapped in an object with a numeric SwiftMessageType and a Payload holding its fields.
 * Default-built records show which values go out when nothing is set, and two filled ones show an
 * array and a nested object. A second test covers the indented form and the treatment of bytes
 * that are not UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "host/messages/HostMessageJson.h"
#include "host/messages/PayloadLoadingGameCompleted.h"
#include "host/messages/PayloadLoadingGameError.h"
#include "host/messages/PayloadLoadingGameProgress.h"
#include "host/messages/PayloadLoadingGameStarted.h"
#include "host/messages/PayloadMessageARSupported.h"
#include "host/messages/PayloadMessageAnalytic.h"
#include "host/messages/PayloadMessageBugfender.h"
#include "host/messages/PayloadMessageEngineLoad.h"
#include "host/messages/PayloadMessageEngineReady.h"
#include "host/messages/PayloadMessageError.h"
#include "host/messages/PayloadMessageGameSpawn.h"
#include "host/messages/PayloadMessageGameStatus.h"
#include "host/messages/PayloadMessageNetworkEvent.h"
#include "host/messages/PayloadMessageRecord.h"
#include "host/messages/PayloadMessageRedoAvatarRecord.h"
#include "host/messages/PayloadMessageShare.h"
#include "host/messages/PayloadMessageTotalGameTime.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/messages/PayloadSaveAvatarMessage.h"

using namespace host;

namespace {
// A minimal properties type for the analytic message. Its static JsonFields tuple pairs a JSON
// name with a member pointer, which is how the writer finds the value; the result appears nested
// as "properties":{"gameId":"g1"}.
struct SpawnedGame {
    std::string gameId = "g1";
    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("gameId", &SpawnedGame::gameId)};
    }
};
}  // namespace

// Because whole strings are compared, field order, letter case, null against "" and number against
// quoted number all count. Renaming or reordering a field in a record therefore fails here even if
// the JSON stays equivalent.
TEST(HostMessages, EveryRecordWritesItsExactJson) {
    engine::Engine e(engine::test::QuietOptions());
    PayloadMessageRecord record;
    // Filled so that the array form is visible. The other tandemo fields that are left unset come
    // out as null, not as empty strings.
    record.tandemoRect = std::vector<int32_t>{1, 2, 3, 4};
    PayloadMessageAnalytic<SpawnedGame> analytic;
    analytic.eventName = "spawnedGame";
    // The messages are serialized while this array is being built, so record and analytic must be
    // filled in above it. The type number alone does not identify a record: 7, 9 and 14 are each
    // shared, and Message tells the sharers apart. Under 14, for example, started is "0", progress
    // "1", completed "2" and error "3", all written as strings.
    const std::pair<std::string, std::string> cases[] = {
        {WriteHostMessage(PayloadMessageError{}), R"({"SwiftMessageType":0,"Payload":{"Message":""}})"},
        {WriteHostMessage(record),
         R"({"SwiftMessageType":1,"Payload":{"Message":"5","GameSessionId":"","Value":"","lastViewVisited":"",)"
         R"("collectibleTransactionId":"","gameId":"","hasAddedReaction":false,"isTandemo":false,)"
         R"("tandemoUserId":null,"tandemoVideoId":null,"tandemoUsername":null,"tandemoRect":[1,2,3,4]}})"},
        {WriteHostMessage(PayloadMessageNetworkEvent{}),
         R"({"SwiftMessageType":3,"Payload":{"networkEvent":0,"playerId":0}})"},
        {WriteHostMessage(PayloadMessageGameStatus{}),
         R"({"SwiftMessageType":4,"Payload":{"Message":"","Value":""}})"},
        {WriteHostMessage(PayloadMessageGameSpawn{}), R"({"SwiftMessageType":5,"Payload":{"Message":""}})"},
        {WriteHostMessage(analytic),
         R"({"SwiftMessageType":6,"Payload":{"eventName":"spawnedGame","properties":{"gameId":"g1"}}})"},
        {WriteHostMessage(PayloadMessageEngineLoad{}), R"({"SwiftMessageType":7,"Payload":{"Message":"0"}})"},
        {WriteHostMessage(PayloadMessageEngineReady{}),
         R"({"SwiftMessageType":7,"Payload":{"Message":"2"}})"},
        {WriteHostMessage(PayloadMessageARSupported{}), R"({"SwiftMessageType":8,"Payload":{"Message":""}})"},
        {WriteHostMessage(PayloadMessageUI{}),
         R"({"SwiftMessageType":9,"Payload":{"Message":"","Value":"","Id":"","GameId":""}})"},
        {WriteHostMessage(PayloadSaveAvatarMessage{}),
         R"({"SwiftMessageType":9,"Payload":{"Message":"7","isAvatarNew":"","hasAvatarChanged":""}})"},
        {WriteHostMessage(PayloadMessageTotalGameTime{}),
         R"({"SwiftMessageType":10,"Payload":{"start":"","end":""}})"},
        {WriteHostMessage(PayloadMessageBugfender{}),
         R"({"SwiftMessageType":11,"Payload":{"type":"","tag":"","message":""}})"},
        {WriteHostMessage(PayloadMessageShare{}),
         R"({"SwiftMessageType":12,"Payload":{"path":"","postToFeed":false,"ar":false,"gameSelector":false}})"},
        {WriteHostMessage(PayloadMessageRedoAvatarRecord{}), R"({"SwiftMessageType":13,"Payload":{}})"},
        {WriteHostMessage(PayloadLoadingGameStarted{}),
         R"({"SwiftMessageType":14,"Payload":{"Message":"0","DisplayMessage":null,"GameName":null}})"},
        {WriteHostMessage(PayloadLoadingGameProgress{}),
         R"({"SwiftMessageType":14,"Payload":{"Message":"1","DisplayMessage":null,"GameName":null,"Progress":0}})"},
        {WriteHostMessage(PayloadLoadingGameCompleted{}),
         R"({"SwiftMessageType":14,"Payload":{"Message":"2","DisplayMessage":null,"GameName":null}})"},
        {WriteHostMessage(PayloadLoadingGameError{}),
         R"({"SwiftMessageType":14,"Payload":{"Message":"3","DisplayError":null,"GameName":null,"ShowGameLayer":false}})"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all records that changed.
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(HostMessages, EditorTextIsIndentedAndInvalidUtf8IsReplaced) {
    engine::Engine e(engine::test::QuietOptions());
    PayloadMessageError error;
    // The byte 0xFF cannot occur in valid UTF-8, so it forces the writer to deal with malformed
    // input instead of passing it through.
    error.Message = "bad \xff byte";
    std::string compact = WriteHostMessage(error);
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    // These three bytes are the UTF-8 form of U+FFFD, the replacement character, which takes the
    // place of the bad byte.
    EXPECT_NE(compact.find("\xEF\xBF\xBD"), std::string::npos);
    // The second argument asks for indented text. A newline followed by two spaces is enough to
    // show nesting without fixing the whole layout.
    EXPECT_NE(WriteHostMessage(error, true).find("\n  "), std::string::npos);
}
