#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/compat/TimeSpan.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

class CountdownTimerUI;

// What the market's cards and detail panels show alike: the discount badge, the deal's countdown
// and the row of spendable icons.
struct MarketplaceOfferView {
    // The text; the badge is shown exactly when the text is not empty.
    static void SetDataDiscount(engine::Text* discountText, engine::SceneObject* badge,
                                const std::string& text);

    // An empty or unreadable end date stops the countdown and empties the deal-ends text (the
    // countdown text keeps what it showed). Otherwise "deal ends in" and a countdown to the end,
    // one update a second, writing `FormatTimeLeft` into `countdownText`.
    static void SetDataCountdown(CountdownTimerUI* timer, engine::Text* dealEndsText,
                                 engine::Text* countdownText, const std::string& expirationDate);

    // "HH:mm:ss" as a time of day, whole days dropped (26 h 5 min: "02:05:00"); nothing left reads
    // 00:00:00.
    static std::string FormatTimeLeft(engine::compat::TimeSpan left);

    // One active copy of `iconTemplate` per sprite in `container`, from the last sprite to the
    // first.
    static void SetDataSpendables(engine::Transform* container, const engine::Image* iconTemplate,
                                  const std::vector<std::shared_ptr<engine::Sprite>>& sprites);

    // A child of `size` at `position` from the parent's centre whose children stand side by side
    // (or one above the other), `spacing` apart, each at its own size.
    static engine::Transform* LayoutBox(engine::Transform* parent, const std::string& name,
                                        engine::Vector2 position, engine::Vector2 size, bool horizontal,
                                        float spacing);
    // The "Spendables" row of an offer's icons: side by side, 10 apart, centred in the row.
    static engine::Transform* IconRow(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size);

    // Destroys every child of `container` except `keep`.
    static void DestroyChildren(engine::Transform* container, const engine::SceneObject* keep = nullptr);
};

}  // namespace meta
