/*
 * Builds and fills a screen that lists earned spendables as one line of text and a fixed row of
 * icons. Create lays out the widgets, and Setup binds the buttons and makes the localized strings
 * that ActivateScreen later hands to the next button's label, so Setup comes before the first
 * activation. Cleanup undoes the two bindings. The same widgets serve each activation, which
 * therefore resets them before showing.
 */
#include "chapters/scene/postgame/TumbraSpendablesCollectedSummaryUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace chapters {

TumbraSpendablesCollectedSummaryUI* TumbraSpendablesCollectedSummaryUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    auto* screen = NewScreen<TumbraSpendablesCollectedSummaryUI>(parent, "TumbraSpendablesCollectedSummaryUI");
    engine::Transform* t = screen->GetTransform();
    screen->_textRewards = PanelLayout::Label(t, "Rewards", "", "", 44, {0, 460}, {700, 120});
    // Subtracting (IconCount - 1) / 2.0f centres the row on x = 0: three icons land at -180, 0 and
    // 180, with gaps of 20 between boxes 160 wide. The float divisor keeps an even count centred
    // too.
    for (int i = 0; i < IconCount; ++i) {
        engine::SceneObject* icon =
            PanelLayout::Box(t, "Icon" + std::to_string(i), {(i - (IconCount - 1) / 2.0f) * 180.0f, 150}, {160, 160});
        icon->AddComponent<engine::RawImage>();
        icon->SetActive(false);
        screen->_icons.emplace_back(icon);
    }
    screen->_buttonKeepTraining = PanelLayout::AddButton(t, "KeepTraining", "", "keep training", {0, -390}, {420, 100});
    // The caption stays empty here because its wording depends on whether the screen is the last
    // one, known only on activation.
    screen->_buttonNext = PanelLayout::AddButton(t, "Next", "", "", {0, -530}, {420, 100});
    screen->_textButtonNext = CaptionOf(screen->_buttonNext);
    return screen;
}

void TumbraSpendablesCollectedSummaryUI::Setup() {
    TumbraOutroScreenUI::Setup();
    BindAction(_buttonKeepTraining, true);
    BindAdvance(_buttonNext, true);
    _locStringButtonBack = std::make_shared<host::LocString>("TUMBRA_POSTGAME_BTNBACK", "back to home");
    _locStringButtonNext = std::make_shared<host::LocString>("TUMBRA_POSTGAME_BTNNEXT", "next");
}

void TumbraSpendablesCollectedSummaryUI::Cleanup() {
    TumbraOutroScreenUI::Cleanup();
    BindAction(_buttonKeepTraining, false);
    BindAdvance(_buttonNext, false);
}

void TumbraSpendablesCollectedSummaryUI::ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool,
                                                        bool isFinalScreen) {
    // A null record or one of another kind gives null here, and the early return leaves the screen
    // as it was, without showing it.
    auto* earned = dynamic_cast<TumbraOutroUIDataSpendablesEarnedScreen*>(data.get());
    if (!earned) return;
    std::string rewards;
    for (const auto& [name, texture] : earned->SpendablesCollected) {
        // The separator goes in front of a name once there is text, so one entry gives "Fireball"
        // and two give "Fireball, Iceball", with no trailing comma.
        if (!rewards.empty()) rewards += ", ";
        rewards += name;
    }
    SetLabel(_textRewards, rewards);
    // Clears the whole row first; otherwise a summary of one entry shown after one of three would
    // keep two old icons.
    for (const engine::Ref<engine::SceneObject>& icon : _icons)
        if (engine::SceneObject* o = icon.Get()) o->SetActive(false);
    // A summary longer than the row of icons shows its first entries.
    size_t i = 0;
    for (const auto& [name, texture] : earned->SpendablesCollected) {
        if (i >= _icons.size()) break;
        if (engine::SceneObject* o = _icons[i].Get()) {
            if (auto* image = o->GetComponent<engine::RawImage>()) image->SetTexture(texture);
            o->SetActive(true);
        }
        // Advances even when a slot's object is gone, so entry and slot keep the same index.
        ++i;
    }
    SetButtonActive(_buttonKeepTraining, earned->DoShowKeepGoingButton);
    SetNextLabel(_textButtonNext, isFinalScreen, _locStringButtonBack, _locStringButtonNext);
    ShowTween();
}

}  // namespace chapters
