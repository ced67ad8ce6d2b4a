/*
 * Checks the static helper functions for text, hashes, colors, numbers, lists, scene objects and
 * transforms, mostly by comparing them with worked input and output pairs. Helpers that only
 * compute run without an engine. Where a test expects a logged error, or works on scene objects,
 * it first creates a quiet engine, whose log it can then read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ColorExtension.h"
#include "core/Encrypt.h"
#include "core/EnumerableExtension.h"
#include "core/FloatExtensionMethods.h"
#include "core/ListExtension.h"
#include "core/SceneObjectExtensionMethods.h"
#include "core/StringExtensionMethods.h"
#include "core/TransformExtension.h"
#include "core/VectorExtensionMethods.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/physics/Physics.h"

using namespace engine;
using core::ColorExtension;
using core::StringExtensionMethods;

TEST(StringExtensionMethods, Sha256HexIsUpperCaseOfPublishedVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    };
    for (auto& [text, hex] : cases) {
        EXPECT_EQ(StringExtensionMethods::GetSHA256HashString(text), hex);
        auto bytes = StringExtensionMethods::GetSHA256Hash(text);
        ASSERT_EQ(bytes.size(), 32u);
        // The digest has 64 hex digits, two to a byte: byte 0 is digits 0 and 1, and byte 31 is
        // digits 62 and 63, hence the offset 62.
        EXPECT_EQ(bytes[0], std::stoi(std::string(hex, 2), nullptr, 16));
        EXPECT_EQ(bytes[31], std::stoi(std::string(hex + 62, 2), nullptr, 16));
    }
    // Multi-byte UTF-8 is hashed as its bytes.
    EXPECT_EQ(StringExtensionMethods::GetSHA256HashString("\xC3\xA9").size(), 64u);
}

TEST(StringExtensionMethods, CompactHashCountsLettersFromA) {
    // Each group of digits is summed and written as one character, 0 to 9 and then on from a, with
    // the letters A to F counting as 0 to 5. The digest starts BA7816BF: in pairs B+A is 1, 7+8 is
    // 15 or f, 1+6 is 7 and B+F is 6, giving 1f76. In fours, 1+0+7+8 is 16, or g.
    EXPECT_EQ(StringExtensionMethods::GetSHA256HashStringCompact("abc", 2),
              "1f76d174554784451373f87b51a77063");
    EXPECT_EQ(StringExtensionMethods::GetSHA256HashStringCompact("abc", 4), "gdebabc94ani6h79");
    EXPECT_EQ(StringExtensionMethods::ParseHexDigit('F'), 5);
    EXPECT_EQ(StringExtensionMethods::ParseHexDigit('7'), 7);
    Engine e(test::QuietOptions());
    // The group size must divide 64. Otherwise the result is empty and one error is logged, which
    // is why an engine is needed from here on.
    EXPECT_EQ(StringExtensionMethods::GetSHA256HashStringCompact("abc", 3), "");  // 3 does not divide 64
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
}

TEST(Encrypt, Md5SumIs32LowerCaseHex) {
    // Lower case, unlike the SHA-256 text above, so the two can't share one expectation about
    // case.
    EXPECT_EQ(core::Encrypt::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(core::Encrypt::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(StringExtensionMethods, Escape) {
    // Most special characters gain one backslash, but a double quote comes out as three
    // backslashes and the quote. The zero character is appended as a char, because a string built
    // from a literal would end at it.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"a\nb", "a\\nb"},
        {"say \"hi\"", "say \\\\\\\"hi\\\\\\\""},
        {"back\\slash", "back\\\\slash"},
        {std::string("\a\b\f\r\t\v") + '\0', "\\a\\b\\f\\r\\t\\v\\0"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(StringExtensionMethods::Escape(in), out) << in;
    EXPECT_EQ(StringExtensionMethods::EscapeMatchEval("\\"), "\\\\");
}

TEST(VectorExtensionMethods, RoundedHalvesToEven) {
    // A half goes to the even neighbor: 0.5 gives 0, 1.5 gives 2 and -2.5 gives -2. Rounding
    // halves away from zero would give 1, 2 and -3.
    EXPECT_EQ(core::VectorExtensionMethods::Rounded(Vector3(0.5f, 1.5f, -2.5f)), Vector3(0, 2, -2));
    EXPECT_EQ(core::VectorExtensionMethods::Rounded(Vector3(2.4f, -2.6f, 3.5f)), Vector3(2, -3, 4));
    EXPECT_EQ(core::VectorExtensionMethods::WithZ(Vector2(1, 2), 3), Vector3(1, 2, 3));
}

TEST(FloatExtensionMethods, RemapClampsToTargetRange) {
    using F = core::FloatExtensionMethods;
    // From 0..10 to 0..100, the input 5 maps to 50. 15 would map to 150 and -5 to -50, so these
    // two are held at 100 and 0.
    const std::pair<float, float> cases[] = {{5, 50}, {15, 100}, {-5, 0}};
    for (auto& [in, out] : cases) EXPECT_FLOAT_EQ(F::Remap(in, 0, 10, 0, 100), out) << in;
    Engine e(test::QuietOptions());
    // Equal input bounds would mean dividing by zero, so the answer is 0 and one error is logged.
    EXPECT_EQ(F::Remap(3, 2, 2, 0, 100), 0.0f);  // empty input range
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
}

TEST(ColorExtension, GetHex) {
    EXPECT_EQ(ColorExtension::GetHex(Color(1, 0, 0, 1), true), "FF0000FF");
    // 0.5 times 255 is 127.5, which rounds up to 128, or 80 in hex. Alpha is written only when the
    // second argument asks for it.
    EXPECT_EQ(ColorExtension::GetHex(Color(0.5f, 0.5f, 0.5f)), "808080");
    EXPECT_EQ(ColorExtension::GetHex(Color(2, -1, 0)), "FF0000");  // HDR clamped
}

TEST(ColorExtension, SetHex) {
    struct Case {
        const char* hex;
        Color expected;
    };
    // No component is 0 or 1, so one that was left alone can be told from one that was written.
    const Color start(0.2f, 0.4f, 0.6f, 0.8f);
    // Each pair of digits present sets one component, in the order red, green, blue, alpha.
    // Components without digits keep their value, except alpha, which becomes 1: "FF" changes red
    // and alpha, and the empty text only alpha.
    const Case cases[] = {
        {"00FF00", Color(0, 1, 0, 1)},    {"00FF0080", Color(0, 1, 0, 128 / 255.0f)},
        {"FF", Color(1, 0.4f, 0.6f, 1)},  {"00ff00", Color(0, 1, 0, 1)},  // lower-case digits are accepted
        {"", Color(0.2f, 0.4f, 0.6f, 1)},
    };
    for (const Case& c : cases) {
        Color color = start;
        ColorExtension::SetHex(color, c.hex);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.hex;
        EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.hex;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.hex;
        EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.hex;
    }
    // -1 marks a character that isn't a hex digit. IntToHex writes upper case, matching GetHex.
    EXPECT_EQ(ColorExtension::HexToInt('g'), -1);
    EXPECT_EQ(ColorExtension::IntToHex(11), 'B');
}

TEST(ColorExtension, LerpHsvInterpolatesHueWithoutWrapping) {
    // Red (hue 0) to blue (hue 2/3) passes green at hue 1/3, not magenta.
    Color mid = ColorExtension::LerpHSV(Color(1, 0, 0, 0), Color(0, 0, 1, 1), 0.5f);
    EXPECT_NEAR(mid.g, 1, 1e-4);
    EXPECT_NEAR(mid.r, 0, 1e-4);
    // Alpha isn't part of the hue arithmetic; it is blended directly, so halfway from 0 to 1 is
    // 0.5.
    EXPECT_NEAR(mid.a, 0.5f, 1e-6);
}

TEST(EnumerableExtension, Texts) {
    using E = core::EnumerableExtension;
    std::vector<int> numbers{1, 2, 3};
    std::vector<int> empty;
    // A null pointer to a list is accepted and written as "null", distinct from the "[]" of an
    // empty list.
    const std::vector<int>* none = nullptr;
    EXPECT_EQ(E::DeepToStringInline(numbers), "[1,2,3]");
    EXPECT_EQ(E::DeepToStringInline(empty), "[]");
    EXPECT_EQ(E::DeepToStringInline(none), "null");
    // The long form starts with the number of entries, then gives each entry a line with its
    // index; there is no line break at the end.
    EXPECT_EQ(E::DeepToString(std::vector<std::string>{"a", "b", "c"}), "3\n[0] = a\n[1] = b\n[2] = c");
    EXPECT_EQ(E::DeepToString(none), "null");
}

TEST(ListExtension, RandomAndShuffle) {
    Engine e(test::QuietOptions());
    // An empty list has nothing to pick, so the element type's default value comes back, here 0,
    // and one error is logged.
    EXPECT_EQ(core::ListExtension::Random(std::vector<int>{}), 0);
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
    EXPECT_EQ(core::ListExtension::Random(std::vector<int>{7}), 7);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    core::ListExtension::Shuffle(list);
    // The order is random and can't be predicted, so the test sorts a copy and checks only that no
    // element was lost or repeated.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // a permutation
}

TEST(SceneObjectExtensionMethods, NamesPathsAndLayers) {
    Engine e(test::QuietOptions());
    using S = core::SceneObjectExtensionMethods;
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Coin (Instance)");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    // The " (Instance)" ending is stripped here, while the scene path below keeps the full name.
    EXPECT_EQ(S::GetOriginalName(child), "Coin");
    EXPECT_EQ(S::GetOriginalName(root), "Root");
    EXPECT_EQ(S::GetScenePath(child->GetTransform()), "Root/Coin (Instance)");
    EXPECT_EQ(S::GetScenePath(root->GetTransform()), "Root");

    S::SetLayerRecursively(root, 5);
    EXPECT_EQ(child->Layer(), 5);
    EXPECT_EQ(S::GetPhysicsInteractableLayers(root), -1);  // nothing ignored: all 32 bits
    // The mask has one bit for each layer that the object's own layer may touch. The root is on
    // layer 5 after the call above, so ignoring the pair 5 and 9 clears bit 9 and leaves the rest.
    Physics::IgnoreLayerCollision(5, 9);
    EXPECT_EQ(static_cast<uint32_t>(S::GetPhysicsInteractableLayers(root)), ~(1u << 9));

    EXPECT_EQ(S::GetRequiredComponent<Transform>(root), root->GetTransform());
    // A type local to this test, so no object can already have it. The failed lookup returns null
    // and logs an error.
    struct Missing : Component {};
    EXPECT_EQ(S::GetRequiredComponent<Missing>(root), nullptr);
    auto errors = test::LoggedErrors(e);
    // Exactly one error also shows that the successful Transform lookup logged nothing.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests whether the text starts with this. The type name in between
    // isn't compared.
    EXPECT_EQ(errors[0].rfind("Expected to find component of type ", 0), 0u);
    EXPECT_NE(errors[0].find(" but found none."), std::string::npos);
}

TEST(TransformExtension, ComponentsFromPathsKeepOneEntryPerPath) {
    Engine e(test::QuietOptions());
    struct Marker : Component {};
    auto* root = SceneObject::Create("Root");
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    auto* c = SceneObject::Create("C");
    a->GetTransform()->SetParent(root->GetTransform(), false);
    b->GetTransform()->SetParent(root->GetTransform(), false);
    c->GetTransform()->SetParent(b->GetTransform(), false);

    // The result keeps one slot for each path, with null for a path not found, so a caller can
    // match results to paths by index. "B/C" walks down by name, from B to its child C.
    auto added =
        core::TransformExtension::AddComponentsFromPaths<Marker>(root->GetTransform(), {"A", "nope", "B/C"});
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0], a->GetComponent<Marker>());
    EXPECT_EQ(added[1], nullptr);
    EXPECT_EQ(added[2], c->GetComponent<Marker>());
    EXPECT_EQ(test::LoggedErrors(e), (std::vector<std::string>{"Path not found \"nope\" "}));

    // Empties the log, so the next comparison sees only the message of the single lookup, which
    // also names the starting object.
    e.Log().ClearRecent();
    EXPECT_EQ(core::TransformExtension::GetComponentFromPath<Marker>(root->GetTransform(), "x"), nullptr);
    EXPECT_EQ(test::LoggedErrors(e), (std::vector<std::string>{"Path not found \"x\" from \"Root\" "}));

    // Destroying the children takes the deeper levels along: c hangs under B, not directly under
    // the root.
    core::TransformExtension::DestroyChildren(root->GetTransform());
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(c));
    EXPECT_TRUE(Exists(root));
}
