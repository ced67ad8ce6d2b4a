#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Something on a canvas a player could not read: the object's path (as SceneObject::Find takes
// it) and what is wrong with it.
struct LegibilityProblem {
    std::string path;
    std::string what;
};

// Walks every active root canvas, the way the painter draws it, and reports:
// - a text that does not fit its rect at the size it is drawn (best fit included): a word broken
//   between lines, a line wider than an unwrapped rect, lines cut off or drawn past the rect;
// - on screen-space canvases, a text drawn partly off the screen and a graphic wholly off it;
// - on screen-space canvases, a text whose glyphs a mask above shows only in part (naming the
//   mask), but for a scroll view's viewport along the axes it scrolls: a row half scrolled out
//   is by design, a name cut at the top of a sideways list is not;
// - a text that is a localization key (`isKey`) or looks like one (UPPER_SNAKE_CASE).
// Nothing hidden counts: inactive objects, disabled or transparent graphics, faded-out groups,
// whatever masks clip away entirely.
// Layout is brought up to date first.
std::vector<LegibilityProblem> FindLegibilityProblems(const std::function<bool(std::string_view)>& isKey = {});

// Whether a text is written like a localization key: capitals and digits in two or more words
// joined by underscores ("NIRA_POPUP_DISMISS").
bool LooksLikeLocalizationKey(std::string_view text);

}  // namespace engine
