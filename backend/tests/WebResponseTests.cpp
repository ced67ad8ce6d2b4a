/*
 * Checks how a finished answer is turned into a typed value: a payload, a list, plain text, a
 * texture or a sprite. Fetch serves a body, waits for success and empties the recorded log, so a
 * test then sees only the lines that its own Response call writes. A conversion that fails gives
 * null and says why in the log, and the two transports word those lines differently.
 */
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/WebTestSupport.h"
#include "backend/web/JsonParserHelper.h"
#include "backend/web/WebServiceEngineRequestGet.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "backend/web/WebServiceResponse.h"
#include "engine/image/ImageCodec.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace backend::test {
namespace {

// Nests payloads in a list, so that an error path has to name both an index and a field.
struct ListHolder : Payload {
    std::vector<TestPayload> items;
    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(engine::json::Field("items", &ListHolder::items));
    }
};

class WebResponseTest : public WebTest {
protected:
    // A finished GET of `body`, over the transport T.
    template <class T>
    std::shared_ptr<T> Fetch(const std::string& body, const std::string& contentType = "application/json") {
        tools::TestResponse answer;
        answer.body = body;
        answer.contentType = contentType;
        backend.Respond("GET", "/r", answer);
        auto ws = std::make_shared<T>();
        ws->SetUrl(backend.Url("/r"));
        bool done = false;
        // Only a success ends the wait, so an answer that fails shows up as a failed expectation
        // here and not as an odd conversion later.
        ws->OnSuccess += [&](IWebService*) { done = true; };
        ws->Send();
        EXPECT_TRUE(StepUntil([&] { return done; }));
        // Drops the lines of the transfer itself; without this the exact counts in the tests would
        // include them.
        lines.clear();
        return ws;
    }
};

TEST_F(WebResponseTest, PayloadsParseWithTheReadersRulesAndValidate) {
    auto ws = Fetch<WebServiceHttpClientGet>(R"({"COUNT": 4, "name": "a", "unknown": [1]})");
    auto payload = ws->Response<TestPayload>();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->count, 4);  // a key that differs only in case still matches
    EXPECT_EQ(payload->name, "a");
    // A conversion that works logs its source too: the address, then the text, which here starts
    // with a brace.
    EXPECT_EQ(Lines("Web Service ResponsePayload " + backend.Url("/r") + " -- {").size(), 1u);

    auto list =
        Fetch<WebServiceHttpClientGet>(R"([{"count":1},{"count":2}])")->Response<std::vector<TestPayload>>();
    // A top-level array is read straight into a vector, with no holding payload around it.
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);

    // Text is handed over as it came. "plain" is not valid JSON, so passing it through the parser
    // would fail.
    auto text = Fetch<WebServiceHttpClientGet>("plain")->Response<std::string>();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "plain");
}

TEST_F(WebResponseTest, ConversionFailuresGiveNoneWithTheirLines) {
    auto empty = Fetch<WebServiceHttpClientGet>("");
    EXPECT_FALSE(empty->Response<TestPayload>());
    // An empty body leaves two errors: one for the missing text, and one that names the type asked
    // for.
    EXPECT_EQ(Lines("Web Service ResponseText is null or empty", 'E').size(), 1u);
    EXPECT_EQ(Lines("Failed to parse [TestPayload] payload:\n", 'E').size(), 1u);

    auto wrong = Fetch<WebServiceHttpClientGet>(R"({"items":[{"count":1},{"count":"x"}]})");
    EXPECT_FALSE(wrong->Response<ListHolder>());
    // The index counts from zero, so items[1] is the second element, whose count is a string. The
    // first element is good, but the result is null and not a shorter list.
    EXPECT_EQ(Lines("Web Service ResponsePayload JSON Parse Error :Error parsing object: items[1].count", 'E')
                  .size(),
              1u);

    // The body is whole and readable; it is the type int that has no conversion, and this gives
    // null with its own line.
    EXPECT_FALSE(wrong->Response<int>());
    EXPECT_EQ(Lines("Web Service Response Type int did not correspond to any viable response.", 'E').size(),
              1u);

    // The engine transport names its lines its own way, and answers only inside its callbacks
    // (its dispose releases the engine request).
    backend.Json("GET", "/e", 200, R"({"count":"x"})");
    auto engineWs = std::make_shared<WebServiceEngineRequestGet>();
    engineWs->SetUrl(backend.Url("/e"));
    // Both results start as true, the opposite of what is expected, so a handler that did not set
    // them cannot pass the checks.
    bool parsed = true, viable = true, done = false;
    engineWs->OnSuccess += [&](IWebService* w) {
        // Emptied inside the callback, as Fetch is not used here, so the counts below cover the
        // two conversions and what follows them.
        lines.clear();
        parsed = w->Response<TestPayload>() != nullptr;
        viable = w->Response<double>() != nullptr;
        done = true;
    };
    engineWs->Send();
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_FALSE(parsed);
    EXPECT_FALSE(viable);
    // The same kind of line as from the other transport, but without the "Web Service" in front,
    // so a search by prefix must suit the transport.
    EXPECT_EQ(Lines("ResponsePayload " + backend.Url("/e") + " -- ").size(), 1u);
    EXPECT_EQ(Lines("Error parsing object: count", 'E').size(), 1u);
    EXPECT_EQ(Lines("Type double did not correspond to any viable response.", 'E').size(), 1u);
    EXPECT_FALSE(engineWs->Response<TestPayload>());  // disposed: nothing left to read
}

TEST_F(WebResponseTest, ImagesBecomeTexturesAndWholeTextureSprites) {
    // The sides differ, so a swap of width and height would show.
    auto source = engine::Texture2D::Create(3, 2);
    std::vector<uint8_t> png = engine::EncodePng(*source);
    auto ws = Fetch<WebServiceHttpClientGet>(std::string(png.begin(), png.end()), "image/png");
    auto texture = ws->Response<engine::Texture2D>();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // The second conversion of the same answer: making the texture did not use up the body.
    auto sprite = ws->Response<engine::Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetRect().width, 3);
    EXPECT_EQ(sprite->GetRect().height, 2);
    // Half on both axes puts the pivot at the centre of the image.
    EXPECT_EQ(sprite->Pivot().x, 0.5f);
    EXPECT_EQ(sprite->Pivot().y, 0.5f);
}

TEST(JsonParserHelper, GivesTheErrorPathAndNoneOnFailure) {
    engine::Engine e(engine::test::QuietOptions());
    struct Case {
        std::string json;
        bool parsed;
        std::string error;
    };
    // The last row gives no error text although parsing failed. An empty string therefore does not
    // mean success, and a caller has to test the result as well.
    std::vector<Case> cases = {
        {"{}", true, ""},
        {R"({"Name":"x","other":{}})", true, ""},
        {R"({"count":null})", true, ""},  // null-tolerant int
        {R"({"count":"x","name":"y"})", false, "Error parsing object: count"},
        {"not json", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::shared_ptr<TestPayload> result;
        EXPECT_EQ(JsonParserHelper::TryParseJson(c.json, result), c.error);
        EXPECT_EQ(result != nullptr, c.parsed);
    }
}

}  // namespace
}  // namespace backend::test
