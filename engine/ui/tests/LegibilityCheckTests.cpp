/*
 * Builds canvases with labels and images at known pixel positions and checks which of them
 * FindLegibilityProblems reports. Each test places objects through the fixture, calls Problems(),
 * and compares the returned strings, which begin with the object's path. The checks cover text
 * that does not fit its own rect, graphics outside the screen, text cut by a mask, and text that
 * still shows a localization key. Checks by index rely on problems coming back in hierarchy order.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LegibilityCheck.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestScene.h"

namespace engine::test {
namespace {

struct LegibilityCheck : UiScene {
    // A label under the canvas covering `pixels`, upper-left aligned, wrapping, cut at the bottom.
    Text* Label(const std::string& name, Rect pixels, std::string text, int fontSize, Transform* parent = nullptr) {
        RectTransform* rt = Box(name, parent ? parent : CanvasRect(), pixels, false);
        auto* label = rt->GetSceneObject()->AddComponent<Text>();
        label->SetFontSize(fontSize);
        label->SetText(std::move(text));
        return label;
    }

    // "path: what" of every problem found.
    std::vector<std::string> Problems(const std::function<bool(std::string_view)>& isKey = {}) {
        std::vector<std::string> lines;
        for (const auto& p : FindLegibilityProblems(isKey)) lines.push_back(p.path + ": " + p.what);
        return lines;
    }
};

// At size 20 a character is 10 wide and a line 24 high.
TEST_F(LegibilityCheck, ATextFitsItsRectUnderItsOwnWrappingAndBestFitSettings) {
    struct Case {
        const char* name;
        Rect rect;
        const char* text;
        HorizontalWrapMode horizontal;
        VerticalWrapMode vertical;
        bool bestFit;
        const char* problem;  // the start of what is reported; null: legible
    };
    // "back to home" is 12 characters, 120 wide, so a rect 90 wide takes "back to" (70) and "home"
    // on two lines, 48 high; one 30 high shows a single line. "inventory" is 90 wide and breaks in
    // 70. At the best-fit minimum of 8 a character is 4 wide, so the word still needs 36 and
    // breaks in 30.
    const Case cases[] = {
        {"one line", {100, 100, 200, 30}, "my stats", HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, false,
         nullptr},
        {"wrapped at words", {100, 100, 90, 48}, "back to home", HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate, false, nullptr},
        {"word broken", {100, 100, 70, 100}, "inventory", HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, false,
         "breaks a word of 9 letters across lines"},
        {"lines cut", {100, 100, 90, 30}, "back to home", HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, false,
         "shows 1 of its 2 lines"},
        {"too short for one line", {100, 100, 200, 20}, "journal", HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate, false, "shows 0 of its 1 lines"},
        // The glyphs take 15 of the line's 24: centred in a rect of 20 they stay inside it.
        {"overflowing line box, glyphs inside", {100, 100, 200, 20}, "journal", HorizontalWrapMode::Wrap,
         VerticalWrapMode::Overflow, false, nullptr},
        {"drawn past the bottom", {100, 100, 90, 30}, "back to home", HorizontalWrapMode::Wrap,
         VerticalWrapMode::Overflow, false, "is drawn past its rect"},
        {"unwrapped too wide", {100, 100, 60, 30}, "recenter", HorizontalWrapMode::Overflow,
         VerticalWrapMode::Truncate, false, "has a line 80 wide in a rect 60 wide"},
        {"best fit shrinks it", {100, 100, 70, 30}, "inventory", HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate, true, nullptr},
        {"best fit at its minimum still breaks", {100, 100, 30, 30}, "inventory", HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate, true, "breaks a word of 9 letters across lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = Label("Label", c.rect, c.text, 20);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetHorizontalOverflow(c.horizontal);
        label->SetVerticalOverflow(c.vertical);
        label->SetResizeTextForBestFit(c.bestFit);
        label->SetResizeTextMinSize(8);
        label->SetResizeTextMaxSize(20);
        auto problems = Problems();
        if (!c.problem) {
            // The streamed front() is evaluated only when the expectation fails, that is when the
            // list is not empty.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            // With position 0, rfind can match only at the start, so this is a prefix test;
            // whatever measurements follow in the message are not pinned.
            EXPECT_EQ(problems[0].rfind(std::string("Canvas/Label: ") + c.problem, 0), 0u) << problems[0];
        }
        // The next case must find a canvas without this label, or its count of problems would
        // include this one's.
        DestroyImmediate(label->GetSceneObject());
    }
}

// Two lines of "invento" and "ry" at 36 would fit the height; best fit shrinks the word onto one.
TEST_F(LegibilityCheck, BestFitShrinksAWordRatherThanBreakIt) {
    // At 36 a letter is 18 wide, so 140 holds 7 of the 9 letters. The word fits on one line once 9
    // half-sizes are at most 140: 31 gives 139.5, while 32 gives 144.
    Text* caption = Label("Caption", {100, 100, 140, 100}, "inventory", 36);
    caption->SetResizeTextForBestFit(true);
    caption->SetResizeTextMinSize(20);
    caption->SetResizeTextMaxSize(36);
    EXPECT_EQ(caption->FontSizeUsedForBestFit(), 31);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

TEST_F(LegibilityCheck, WhatLeavesTheScreenIsReportedUnlessItIsHidden) {
    RectTransform* panel = Box("Panel", CanvasRect(), {0, 0, 1080, 1920});
    Label("Title", {1040, 900, 200, 30}, "journal", 20, panel);  // reaches past the right edge
    Box("Backdrop", panel, {-600, 100, 500, 500});                    // wholly off the left edge
    Box("Shadow", panel, {-300, 100, 500, 500});                      // partly on screen: fine
    // Hint and Closed share the Backdrop's x range, -600 to -100, and would be reported like it;
    // zero alpha and the inactive object are what exempt them.
    Box("Hint", panel, {-600, 700, 500, 500})->GetSceneObject()->GetComponent<Image>()->SetColor({1, 1, 1, 0});
    Box("Closed", panel, {-600, 1300, 500, 500})->GetSceneObject()->SetActive(false);
    RectTransform* faded = Box("Faded", panel, {0, 0, 100, 100}, false);
    faded->GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    // The label is off the screen and its text looks like a key, yet the zero alpha of the group
    // above suppresses both reports.
    Label("Gone", {2000, 0, 100, 30}, "PANEL_TITLE", 20, faded);

    auto problems = Problems();
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind("Canvas/Panel/Title: is drawn partly off the screen", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("Canvas/Panel/Backdrop: lies wholly off the screen", 0), 0u) << problems[1];
}

TEST_F(LegibilityCheck, AListScrolledUnderItsViewportIsNeitherOffTheScreenNorCut) {
    RectTransform* view = Box("Scroll", CanvasRect(), {0, 1700, 1080, 200}, false);
    RectTransform* viewport = Box("Viewport", view, {0, 0, 1080, 200}, false);
    viewport->GetSceneObject()->AddComponent<RectMask2D>();
    auto* scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
    scroll->SetViewport(viewport);
    // Rows below the viewport run past the screen's bottom, one half scrolled out of view at its
    // bottom edge: the mask hides what is out, as the list scrolls up and down.
    for (int i = 0; i < 12; ++i) {
        // Row0 spans 150 to 200 and is fully in view; Row1 spans -30 to 20, across the lower edge.
        // Row11 starts at -1830, which is -130 on the screen, since the viewport's bottom is at
        // 1700.
        RectTransform* row = Box("Row" + std::to_string(i), viewport, {0, 150.0f - 180.0f * i, 1080, 50});
        Label("Name", {10, 10, 300, 30}, "row", 20, row);
    }
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    // What is clipped is still measured against its own rect.
    Label("Cut", {10, 10, 30, 100}, "inventory", 20, viewport->Find("Row0"));
    auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind("Canvas/Scroll/Viewport/Row0/Cut: breaks a word", 0), 0u) << problems[0];
    // A list that scrolls only sideways cuts a row at its top or bottom by mistake.
    scroll->SetVertical(false);
    // The label Cut starts at 150 + 10 + 100 = 260 in the viewport and its three lines reach down
    // to 188, across the mask's top at 200. Row1's name crosses the bottom at 0. Rows further down
    // are wholly hidden and stay unreported.
    problems = Problems();
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[1].rfind("Canvas/Scroll/Viewport/Row0/Cut: is cut by the mask Canvas/Scroll/Viewport (", 0),
              0u)
        << problems[1];
    EXPECT_EQ(problems[2].rfind("Canvas/Scroll/Viewport/Row1/Name: is cut by the mask Canvas/Scroll/Viewport (", 0),
              0u)
        << problems[2];
}

// A strip masked at 100..160 of the screen's height; a 24-high line of glyphs 15 high.
TEST_F(LegibilityCheck, ATextAMaskShowsOnlyInPartIsReported) {
    struct Case {
        const char* name;
        float y;        // the label's bottom, in the strip
        bool reported;  // false: wholly shown or wholly hidden
    };
    // Centred glyphs leave about 4.5 free above and below in the label. At y = 45 they span about
    // 49.5 to 64.5, across the strip's top at 60; at -12 about -7.5 to 7.5, across its bottom.
    const Case cases[] = {
        {"inside", 18, false},
        {"half above the top", 45, true},
        {"half below the bottom", -12, true},
        {"wholly above", 90, false},
    };
    RectTransform* strip = Box("Bar", CanvasRect(), {0, 100, 1080, 60}, false);
    strip->GetSceneObject()->AddComponent<RectMask2D>();
    // The mask sits two levels above the label, so the search for it has to go past the direct
    // parent.
    RectTransform* icon = Box("Icon", strip, {0, 0, 200, 60}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* name = Label("Name", {0, c.y, 200, 24}, "journal", 20, icon);
        name->SetAlignment(TextAnchor::MiddleCenter);
        auto problems = Problems();
        if (!c.reported) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].rfind("Canvas/Bar/Icon/Name: is cut by the mask Canvas/Bar (", 0), 0u) << problems[0];
        }
        DestroyImmediate(name->GetSceneObject());
    }
}

TEST_F(LegibilityCheck, ATextThatIsALocalizationKeyIsReported) {
    // The predicate below does not know this text; its look alone gets it reported.
    Label("Dismiss", {100, 100, 400, 30}, "NIRA_POPUP_DISMISS", 20);
    // Lower case fails the look test, so this one depends on the predicate, which must be given
    // the text without its tags and outer spaces to match.
    Label("Title", {100, 200, 400, 30}, " <b>journal_title</b> ", 20);
    Label("Level", {100, 300, 400, 30}, "level 2", 20);
    auto problems = Problems([](std::string_view text) { return text == "journal_title"; });
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0], "Canvas/Dismiss: shows the localization key NIRA_POPUP_DISMISS instead of its text");
    EXPECT_EQ(problems[1], "Canvas/Title: shows the localization key journal_title instead of its text");
}

TEST(LocalizationKeyLook, IsCapitalWordsJoinedByUnderscores) {
    for (const char* key : {"NIRA_POPUP_DISMISS", "AR_GUIDE_1", "LEVEL_2_TITLE"}) EXPECT_TRUE(LooksLikeLocalizationKey(key)) << key;
    // Rejected are texts without an underscore, with an empty word at the start, end or middle,
    // with lower case or a space, and with a leading digit; digits in later words are accepted
    // above.
    for (const char* text : {"OK", "XP", "GO!", "_HIDDEN", "TRAILING_", "DOUBLE__GAP", "Mixed_Case", "TWO WORDS", "2_X", ""})
        EXPECT_FALSE(LooksLikeLocalizationKey(text)) << text;
}

}  // namespace
}  // namespace engine::test
