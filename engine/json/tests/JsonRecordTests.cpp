/*
 * Runs the JSON reader and writer over one wide record, Data, whose members cover most of the
 * kinds the converter handles, and checks the results as exact text, as equal records or as lists
 * of errors. Sample builds a filled Data and kSampleText is the exact text it must give, so the
 * two have to change together with the field lists. ReadErrors does most of the reading, with
 * logging off and errors collected into a list. The logging test instead reads the process-wide
 * logger, so it clears the recent entries first. The last tests cover the untyped Parse, Dump and
 * getter functions and the nesting limit.
 */
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/json/Json.h"

// A member type with its own text form, through the converter hook.
struct Version {
    int major = 0, minor = 0;
    bool operator==(const Version&) const = default;
};

// A specialisation of a template in engine::json cannot be declared inside the unnamed namespace
// below, so this one stands at global scope. It must also come before the first read or write of a
// Version: the type has no JsonFields, and without a visible converter ReadValue and WriteValue
// would end in their static_assert.
template <>
struct engine::json::Converter<Version> {
    static void Read(const Json& j, Version& out, const PathStep* path, ReadContext& ctx) {
        // The string check comes first because get_ref throws on a value of another type. sscanf
        // stores numbers as it matches them, so "5.x" sets major to 5 and then fails with a count
        // of 1; "x" matches nothing and leaves out as it was.
        if (!j.is_string() ||
            std::sscanf(j.get_ref<const std::string&>().c_str(), "%d.%d", &out.major, &out.minor) != 2)
            ctx.Fail(path, "Not a version.");
    }
    // The returned std::string turns into a JSON string value, so {1, 2} is written as "1.2" in
    // quotes.
    static Json Write(const Version& v, const WriteOptions&) {
        return std::to_string(v.major) + "." + std::to_string(v.minor);
    }
};

namespace {

namespace json = engine::json;
using json::Field;

// The gap before 5 makes the integer value differ from the position in the list, so C has to
// appear as 5 in the text. The reader takes the number as the underlying int and does not check
// that an enumerator has that value.
enum class Kind { A = 0, B = 1, C = 5 };

// The wire records' abstract root has no fields of its own.
struct Payload {
    // An empty tuple makes the field loop run zero times: the record writes as {} and reads any
    // object without an error.
    static constexpr auto JsonFields() { return std::tuple<>{}; }
    bool operator==(const Payload&) const = default;
};

struct Base : Payload {
    std::string id;
    // The member pointer belongs to Base but also applies to a Data, which is how the inherited
    // field is read and written through the derived record.
    static constexpr auto JsonFields() { return json::Fields<Payload>(Field("id", &Base::id)); }
    bool operator==(const Base&) const = default;
};

struct Item {
    int count = 0;
    float weight = 0;
    // None and an empty text are different values here: none is written as null, or left out when
    // writeNulls is off.
    std::optional<std::string> note;
    static constexpr auto JsonFields() {
        return std::tuple{Field("count", &Item::count), Field("weight", &Item::weight),
                          Field("note", &Item::note)};
    }
    bool operator==(const Item&) const = default;
};

// Each member type takes its own branch in ReadValue and WriteValue. counts and names are both
// JSON objects but differ in order: OrderedMap keeps insertion order, std::map sorts its keys.
struct Data : Base {
    int32_t level = 0;
    int64_t big = 0;
    uint32_t flags = 0;
    bool live = false;
    double ratio = 0;
    Kind kind = Kind::A;
    std::optional<int> maybe;
    std::vector<Item> items;
    engine::OrderedMap<std::string, int> counts;
    std::map<std::string, std::string> names;
    Item main;
    json::Json extra;
    std::vector<std::string> tags;
    static constexpr auto JsonFields() {
        // The order of this list is the order of the written text, so moving an entry breaks the
        // comparison with kSampleText. Keys need not match member names, as big_value and is_live
        // show.
        return json::Fields<Base>(
            Field("level", &Data::level), Field("big_value", &Data::big), Field("flags", &Data::flags),
            Field("is_live", &Data::live), Field("ratio", &Data::ratio), Field("kind", &Data::kind),
            Field("maybe", &Data::maybe), Field("items", &Data::items), Field("counts", &Data::counts),
            Field("names", &Data::names), Field("main", &Data::main), Field("extra", &Data::extra),
            Field("tags", &Data::tags));
    }
    // The defaulted comparison includes the base classes, so id takes part when two Data values
    // are compared.
    bool operator==(const Data&) const = default;
};

Data Sample() {
    Data d;
    d.id = "g-1";
    d.level = -7;
    // This is 2^53 + 1, the first positive integer a double cannot hold; a detour through double
    // would turn it into 9007199254740992.
    d.big = 9007199254740993LL;
    // Above the signed 32-bit maximum of 2147483647, so it fits only when handled as unsigned.
    d.flags = 4000000000u;
    d.live = true;
    d.ratio = 0.1;
    d.kind = Kind::C;
    d.items = {Item{1, 1.4f, "x"}, Item{2, 0.5f, std::nullopt}};
    // Inserted against alphabetical order, so a map that sorted its keys would be noticed.
    d.counts["zeta"] = 1;
    d.counts["alpha"] = 2;
    // Given as b, a but written as a, b, because std::map sorts.
    d.names = {{"b", "B"}, {"a", "A"}};
    d.main = Item{3, 2.0f, std::nullopt};
    d.extra = json::Json::parse(R"({"z":[1,"two",null],"a":{}})");
    d.tags = {"t"};
    return d;
}

constexpr std::string_view kSampleText =
    R"({"id":"g-1","level":-7,"big_value":9007199254740993,"flags":4000000000,"is_live":true,"ratio":0.1,)"
    R"("kind":5,"maybe":null,"items":[{"count":1,"weight":1.4,"note":"x"},{"count":2,"weight":0.5,"note":null}],)"
    R"("counts":{"zeta":1,"alpha":2},"names":{"a":"A","b":"B"},"main":{"count":3,"weight":2.0,"note":null},)"
    R"("extra":{"z":[1,"two",null],"a":{}},"tags":["t"]})";

// Returns the errors of one read, and the overall result through ok when the caller asks for it.
// The check inside runs one way only: an error implies a false result, but a false result can come
// without errors, as it does for a null at the root.
std::vector<json::ReadError> ReadErrors(std::string_view text, Data& out, bool* ok = nullptr) {
    std::vector<json::ReadError> errors;
    bool result = json::Read(text, out, {.logErrors = false, .errors = &errors});
    if (ok) *ok = result;
    if (!errors.empty()) {
        EXPECT_FALSE(result);
    }
    return errors;
}

TEST(JsonRecord, WritesFieldsInDeclarationOrderAndReadsThemBack) {
    const Data d = Sample();
    EXPECT_EQ(json::Write(d), kSampleText);
    Data back;
    EXPECT_TRUE(ReadErrors(kSampleText, back).empty());
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.counts.Keys(), (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_EQ(json::Dump(back.extra), R"({"z":[1,"two",null],"a":{}})");
}

TEST(JsonRecord, MissingKeysKeepValuesAndUnknownKeysAreIgnored) {
    // Starts from a filled record so that a member reset to its default would show up in the
    // comparison.
    Data d = Sample();
    EXPECT_TRUE(ReadErrors(R"({"level":3,"nope":{"deep":[1]},"Unknown":null})", d).empty());
    Data expected = Sample();
    expected.level = 3;
    EXPECT_EQ(d, expected);
}

TEST(JsonRecord, KeyMatchesExactlyFirstThenIgnoringCase) {
    Data d;
    // LEVEL comes first in the text, yet the exact key level wins and gives 2. MAIN and COUNT have
    // no exact match, so they fall back to the match that ignores case, also inside the nested
    // record.
    EXPECT_TRUE(ReadErrors(R"({"LEVEL":1,"level":2,"Is_Live":true,"MAIN":{"COUNT":4}})", d).empty());
    EXPECT_EQ(d.level, 2);
    EXPECT_TRUE(d.live);
    EXPECT_EQ(d.main.count, 4);
}

TEST(JsonRecord, ConvertsValuesByTheReaderTable) {
    struct Case {
        std::string_view text;
        std::function<bool(const Data&)> check;
    };
    const Case cases[] = {
        {R"({"level":"12"})", [](const Data& d) { return d.level == 12; }},
        {R"({"level":" -3 "})", [](const Data& d) { return d.level == -3; }},
        {R"({"level":2.0})", [](const Data& d) { return d.level == 2; }},
        {R"({"level":""})", [](const Data& d) { return d.level == -7; }},
        {R"({"level":null,"is_live":null,"ratio":null})",
         [](const Data& d) { return d.level == -7 && d.live && d.ratio == 0.1; }},
        {R"({"big_value":-9223372036854775808})", [](const Data& d) { return d.big == INT64_MIN; }},
        {R"({"flags":4294967295})", [](const Data& d) { return d.flags == 4294967295u; }},
        {R"({"is_live":"FALSE"})", [](const Data& d) { return !d.live; }},
        {R"({"is_live":0})", [](const Data& d) { return !d.live; }},
        {R"({"ratio":"1.5e2"})", [](const Data& d) { return d.ratio == 150.0; }},
        {R"({"ratio":"NaN"})", [](const Data& d) { return std::isnan(d.ratio); }},
        {R"({"ratio":3})", [](const Data& d) { return d.ratio == 3.0; }},
        {R"({"id":12})", [](const Data& d) { return d.id == "12"; }},
        {R"({"id":true})", [](const Data& d) { return d.id == "true"; }},
        {R"({"id":null,"items":null,"counts":null,"main":null})",
         [](const Data& d) {
             return d.id.empty() && d.items.empty() && d.counts.Empty() && d.main == Item{};
         }},
        {R"({"maybe":4})", [](const Data& d) { return d.maybe == 4; }},
        {R"({"items":[{"note":null}]})",
         [](const Data& d) { return d.items.size() == 1 && !d.items[0].note; }},
        {R"({"kind":1})", [](const Data& d) { return d.kind == Kind::B; }},
        {R"({"extra":null})", [](const Data& d) { return d.extra.is_null(); }},
    };
    for (const auto& c : cases) {
        // A new sample for each case gives the "keeps its value" cases something other than a
        // default to keep: level is -7, live is true and ratio is 0.1.
        Data d = Sample();
        // Sample leaves maybe as none; with 1 in place, the case that reads 4 has to replace an
        // existing value.
        d.maybe = 1;
        EXPECT_TRUE(ReadErrors(c.text, d).empty()) << c.text;
        EXPECT_TRUE(c.check(d)) << c.text;
    }
}

TEST(JsonRecord, BadValuesAreErrorsAtTheirPathAndReadingGoesOn) {
    struct Case {
        std::string_view text;
        std::string_view path;
    };
    // The range cases sit at or beyond the type's limits: -2147483649 is one below the int32
    // minimum, 9223372036854775808 one above the int64 maximum and 4294967296 one above the uint32
    // maximum. Paths use the key as spelled in the text, hence Main.count, and a map key with a
    // space is put in brackets and quotes. In tags the 1 converts to a text, so only index 1
    // fails.
    const Case cases[] = {
        {R"({"level":3000000000,"id":"after"})", "level"},
        {R"({"level":-2147483649,"id":"after"})", "level"},
        {R"({"level":1.5,"id":"after"})", "level"},
        {R"({"level":"1.5","id":"after"})", "level"},
        {R"({"level":"abc","id":"after"})", "level"},
        {R"({"level":true,"id":"after"})", "level"},
        {R"({"level":[1],"id":"after"})", "level"},
        {R"({"big_value":9223372036854775808,"id":"after"})", "big_value"},
        {R"({"flags":-1,"id":"after"})", "flags"},
        {R"({"flags":"4294967296","id":"after"})", "flags"},
        {R"({"is_live":"yes","id":"after"})", "is_live"},
        {R"({"ratio":{},"id":"after"})", "ratio"},
        {R"({"items":[{},{},{"count":2.5}],"id":"after"})", "items[2].count"},
        {R"({"Main":{"count":"x"},"id":"after"})", "Main.count"},
        {R"({"counts":{"a b":true},"id":"after"})", "counts['a b']"},
        {R"({"items":{},"id":"after"})", "items"},
        {R"({"main":[],"id":"after"})", "main"},
        {R"({"tags":[1,[2]],"id":"after"})", "tags[1]"},
    };
    for (const auto& c : cases) {
        Data d;
        auto errors = ReadErrors(c.text, d);
        // An assertion rather than an expectation, since errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].path, c.path) << c.text;
        EXPECT_EQ(errors[0].Message(), "Error parsing object: " + std::string(c.path));
        EXPECT_EQ(d.id, "after") << c.text;
    }
}

TEST(JsonRecord, ErrorsAreLoggedWithPathAndReason) {
    // The logger is shared with the other tests, so old entries would upset the count of one
    // below.
    engine::CurrentLogger().ClearRecent();
    Data d;
    EXPECT_FALSE(json::Read(R"({"items":[{"count":1},{"count":2},{"count":1.5}]})", d));
    auto recent = engine::CurrentLogger().Recent();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].first, engine::LogType::Error);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // wording of the reason free.
    EXPECT_EQ(recent[0].second.rfind("Error parsing object: items[2].count: ", 0), 0u) << recent[0].second;
    // An element with a bad member is still appended, with that member at its default, so later
    // elements keep their indexes.
    EXPECT_EQ(d.items.size(), 3u);
    EXPECT_EQ(d.items[1].count, 2);
}

TEST(JsonRecord, MalformedTextOrWrongShapeLeavesTheRecordUntouched) {
    for (std::string_view text : {R"({"level":1,)", "", "not json", R"([1,2])", "42"}) {
        engine::CurrentLogger().ClearRecent();
        Data d = Sample();
        bool ok = true;
        // The array and the number parse correctly and fail later, in ReadRecord, which refuses
        // anything but an object before touching a member. The path there is still null, so its
        // text is empty, the same as for a parse error.
        auto errors = ReadErrors(text, d, &ok);
        EXPECT_FALSE(ok) << text;
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_EQ(errors[0].path, "");
        EXPECT_EQ(d, Sample()) << text;
    }
    // A null text is no record, and no parse error either.
    Data d = Sample();
    bool ok = true;
    EXPECT_TRUE(ReadErrors("null", d, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(d, Sample());

    d = Data{};
    // Both comment styles are accepted; the newline ends the second one, so the closing brace
    // after it still counts.
    EXPECT_TRUE(json::Read("/* comment */ {\"level\": 5 // trailing\n}", d));
    EXPECT_EQ(d.level, 5);
}

TEST(JsonRecord, FloatsAreWrittenAsTheShortestTextOfTheFloat) {
    // Converting to double first would expose the float's rounding: 1.4f would come out as
    // 1.399999976158142.
    const std::pair<float, std::string_view> cases[] = {
        {1.4f, "1.4"},
        {0.1f, "0.1"},
        {3.0f, "3.0"},
        {-0.0f, "-0.0"},
        {1e-45f, "1e-45"},
        {16777216.0f, "16777216.0"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(json::Write(value), text);
    EXPECT_EQ(json::Write(0.1), "0.1");
    EXPECT_EQ(json::Write(1.0 / 3.0), "0.3333333333333333");

    // Every float reads back bit for bit.
    std::mt19937 gen(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, not random values, spread the samples over both signs and the whole
        // exponent range, subnormals included.
        uint32_t bits = gen();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // NaN is skipped because its text carries no payload bits, so the exact pattern could not
        // come back.
        if (!std::isfinite(f)) continue;
        float back = 0;
        ASSERT_TRUE(json::Read(json::Write(f), back));
        // Compares bits because -0.0 == 0.0 would hide a lost sign.
        ASSERT_EQ(std::bit_cast<uint32_t>(back), bits) << json::Write(f);
    }
}

TEST(JsonRecord, InvalidUtf8IsReplacedWhenWriting) {
    Base b;
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
    // 0xFF is never valid in UTF-8, and 0xC3 starts a two-byte sequence that the text cuts short;
    // each becomes one U+FFFD, the bytes EF BF BD.
    b.id = std::string("a\xFF") + "b\xC3";
    EXPECT_EQ(json::Write(b),
              "{\"id\":\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\"}");
}

TEST(JsonRecord, WriteOptionsNullsAndIndentation) {
    Item item{2, 0.5f, std::nullopt};
    EXPECT_EQ(json::Write(item, {.writeNulls = false}), R"({"count":2,"weight":0.5})");
    std::vector<std::optional<int>> list{1, std::nullopt};
    // Only record members are dropped without writeNulls; dropping a list element would shift the
    // ones after it.
    EXPECT_EQ(json::Write(list, {.writeNulls = false}), "[1,null]");
    EXPECT_EQ(json::Write(item, {.indented = true}),
              "{\n  \"count\": 2,\n  \"weight\": 0.5,\n  \"note\": null\n}");
}

TEST(JsonRecord, TopLevelValuesOtherThanRecords) {
    Payload empty;
    EXPECT_EQ(json::Write(empty), "{}");
    EXPECT_TRUE(json::Read(R"({"a":1})", empty));
    std::vector<std::string> ids;
    EXPECT_TRUE(json::Read(R"(["a","b"])", ids));
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(json::Write(ids), R"(["a","b"])");
    engine::OrderedMap<std::string, Item> byId;
    EXPECT_TRUE(json::Read(R"({"q":{"count":1},"p":{"count":2}})", byId));
    EXPECT_EQ(byId.Keys(), (std::vector<std::string>{"q", "p"}));
    // Find returns null for a missing key; the key check just above is what shows that p is there.
    EXPECT_EQ(byId.Find("p")->count, 2);
}

TEST(JsonRecord, ConverterHookReadsAndWritesCustomTypes) {
    std::vector<Version> versions;
    std::vector<json::ReadError> errors;
    EXPECT_FALSE(json::Read(R"(["1.2","x","3.4"])", versions, {.logErrors = false, .errors = &errors}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "[1]");
    // The failed element still takes its place as a default Version, so 3.4 is at index 2 and not
    // 1.
    EXPECT_EQ(versions[2], (Version{3, 4}));
    EXPECT_EQ(json::Write(std::vector<Version>{{1, 2}}), R"(["1.2"])");
}

TEST(Json, ParseDumpAndGetters) {
    EXPECT_FALSE(json::Parse("{").has_value());
    auto j = json::Parse(R"({"Name":"n","count":"12","flag":"True","f":1.5,"z":null,"bad":"x"})");
    ASSERT_TRUE(j.has_value());
    // The getters also find keys in another letter case, and fall back to the given default when
    // the value is null, missing or not convertible, or when the JSON is not an object.
    EXPECT_EQ(json::GetString(*j, "name", "d"), "n");
    EXPECT_EQ(json::GetString(*j, "z", "d"), "d");
    EXPECT_EQ(json::GetString(*j, "missing", "d"), "d");
    EXPECT_EQ(json::GetInt(*j, "COUNT", -1), 12);
    EXPECT_EQ(json::GetInt(*j, "bad", -1), -1);
    EXPECT_TRUE(json::GetBool(*j, "flag"));
    EXPECT_FLOAT_EQ(json::GetFloat(*j, "f"), 1.5f);
    EXPECT_EQ(json::GetInt(json::Json::array(), "count", 9), 9);
    EXPECT_EQ(json::Dump(*j), R"({"Name":"n","count":"12","flag":"True","f":1.5,"z":null,"bad":"x"})");
    EXPECT_EQ(json::Dump(json::Json("\xFF")), "\"\xEF\xBF\xBD\"");
}

}  // namespace

TEST(JsonLimits, DeeplyNestedInputIsRefusedNotOverflowed) {
    std::string deep(100000, '[');
    // The brackets are balanced, so the refusal must come from the depth and not from bad syntax.
    deep += std::string(100000, ']');
    EXPECT_FALSE(engine::json::Parse(deep).has_value());
    // Sets the lower bound: 64 levels have to stay readable if the limit is changed.
    std::string ok = std::string(64, '[') + std::string(64, ']');
    EXPECT_TRUE(engine::json::Parse(ok).has_value());
    // Brackets inside texts do not count.
    EXPECT_TRUE(engine::json::Parse("{\"a\":\"" + std::string(200, '[') + "\"}").has_value());
}
