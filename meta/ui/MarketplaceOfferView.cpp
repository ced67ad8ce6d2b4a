/*
 * Fills and lays out the pieces that the market's cards and panels have in common. The functions
 * are static and keep no state: callers pass in their own widgets, and the data functions skip the
 * ones that are null. SetDataCountdown turns an ISO 8601 date into timer parameters, and the
 * timer's update callback then writes each remaining time through FormatTimeLeft. On the layout
 * side, IconRow builds on LayoutBox, which picks the group type for AddLayout to configure.
 */
#include "meta/ui/MarketplaceOfferView.h"

#include <cstdio>

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "meta/ui/CountdownTimerUI.h"

namespace meta {

// The two pointers are checked separately, so a view with only a text or only a badge still works.
// An empty text is written as well, which clears the previous offer's discount.
void MarketplaceOfferView::SetDataDiscount(engine::Text* discountText, engine::SceneObject* badge,
                                           const std::string& text) {
    if (discountText) discountText->SetText(text);
    if (badge) badge->SetActive(!text.empty());
}

void MarketplaceOfferView::SetDataCountdown(CountdownTimerUI* timer, engine::Text* dealEndsText,
                                            engine::Text* countdownText, const std::string& expirationDate) {
    engine::compat::DateTime end;
    bool ends = !expirationDate.empty();
    // The empty case is tested first, so an offer without an end date logs no warning; only text
    // that fails to parse does.
    if (ends && !engine::compat::TryParseIso8601(expirationDate, end)) {
        engine::Debug::LogWarning("MarketplaceUI - the deal's end date \"" + expirationDate +
                                  "\" is not a date; the deal is shown without a countdown");
        ends = false;
    }
    if (!ends) {
        // The same widgets may have shown another deal before, so its countdown must be cleared
        // and not merely left unstarted.
        if (timer) timer->Clear();
        if (dealEndsText) dealEndsText->SetText("");
        return;
    }
    if (dealEndsText) dealEndsText->SetText("deal ends in");
    if (!timer) return;
    CountdownTimerUI::Parameters parameters;
    parameters.StartTime = end;
    parameters.EndTime = end;
    // The callback runs long after this call returns, so it holds a Ref and asks it for the text
    // at every update, skipping the write when there is none.
    engine::Ref<engine::Text> text = countdownText;
    parameters.OnTimerUpdate = engine::Bind(timer, [text](engine::compat::TimeSpan left) {
        if (engine::Text* t = text.Get()) t->SetText(FormatTimeLeft(left));
    });
    // An ended deal keeps its last text and can still be bought; the backend decides.
    parameters.OnTimerExpired = engine::Bind(timer, [] {});
    parameters.UpdateFrequencySeconds = 1;
    timer->SetTimer(parameters);
    timer->StartTimer();
}

std::string MarketplaceOfferView::FormatTimeLeft(engine::compat::TimeSpan left) {
    // Integer division drops the fraction of a second, so 1.9 s left reads as 1. A negative span
    // is raised to 0 to keep minus signs out of the fields.
    int64_t s = left.ticks / engine::compat::TimeSpan::TicksPerSecond;
    if (s < 0) s = 0;
    // Read as a time of day: whole days are dropped, so a deal years away still fits the card.
    const long long hours = s / 3600 % 24, minutes = s / 60 % 60, seconds = s % 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return buffer;
}

void MarketplaceOfferView::SetDataSpendables(engine::Transform* container, const engine::Image* iconTemplate,
                                             const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    if (!container || !iconTemplate) return;
    // Sprites A, B, C are instantiated as C, B, A, so the creation order is the reverse of the
    // list. Icons already in the container stay there.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        engine::Image* icon = engine::Instantiate(*iconTemplate, container, false);
        if (!icon) continue;
        // The template may be inactive, as the special offer card keeps its own, so each copy is
        // switched on explicitly.
        icon->GetSceneObject()->SetActive(true);
        icon->SetSprite(*it);
    }
}

namespace {
// Both group types take the same setters, so one template serves them. With control and forced
// expansion off, the group only positions the children and leaves their sizes alone.
template <class Group>
void AddLayout(engine::SceneObject* box, float spacing) {
    auto* layout = box->AddComponent<Group>();
    layout->SetSpacing(spacing);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
}
}  // namespace

engine::Transform* MarketplaceOfferView::LayoutBox(engine::Transform* parent, const std::string& name,
                                                   engine::Vector2 position, engine::Vector2 size,
                                                   bool horizontal, float spacing) {
    engine::SceneObject* box = core::PanelLayout::Box(parent, name, position, size);
    if (horizontal)
        AddLayout<engine::HorizontalLayoutGroup>(box, spacing);
    else
        AddLayout<engine::VerticalLayoutGroup>(box, spacing);
    return box->GetTransform();
}

engine::Transform* MarketplaceOfferView::IconRow(engine::Transform* parent, engine::Vector2 position,
                                                 engine::Vector2 size) {
    engine::Transform* row = LayoutBox(parent, "Spendables", position, size, true, 10);
    // The lookup is used without a null check because passing true for horizontal makes LayoutBox
    // add exactly this group type.
    row->GetSceneObject()->GetComponent<engine::HorizontalLayoutGroup>()->SetChildAlignment(
        engine::TextAnchor::MiddleCenter);
    return row;
}

void MarketplaceOfferView::DestroyChildren(engine::Transform* container, const engine::SceneObject* keep) {
    if (!container) return;
    // Counting down keeps the indices still to be visited valid even if a destroyed child leaves
    // the list at once.
    for (int i = container->ChildCount() - 1; i >= 0; --i) {
        engine::Transform* child = container->GetChild(i);
        if (child && child->GetSceneObject() != keep) engine::Destroy(child->GetSceneObject());
    }
}

}  // namespace meta
