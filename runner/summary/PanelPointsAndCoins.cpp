/*
 * Shows what a run's points are worth in coins. Create builds three labels, Setup makes the two
 * message texts, and InitData does the arithmetic and writes the labels. At most one of the two
 * messages is visible: the coins line from the first coin on, the next-coin line before it.
 */
#include "runner/summary/PanelPointsAndCoins.h"

#include <algorithm>
#include <string>

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace runner {

namespace {
// Text and visibility are set together, so a hidden line still holds its current text.
void Write(const engine::Ref<engine::Text>& label, const std::string& text, bool active) {
    engine::Text* t = label.Get();
    if (!t) return;
    t->SetText(text);
    t->GetSceneObject()->SetActive(active);
}
}  // namespace

PanelPointsAndCoins::PanelPointsAndCoins(const PanelPointsAndCoins& other)
    : engine::Component(other),
      _textPointsEarnedAmount(other._textPointsEarnedAmount),
      _textCoinsEarnedMessage(other._textCoinsEarnedMessage),
      _textPointsToNextCoinMessage(other._textPointsToNextCoinMessage) {}

PanelPointsAndCoins::~PanelPointsAndCoins() = default;

PanelPointsAndCoins* PanelPointsAndCoins::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "PanelPointsAndCoins", {0, -150}, {700, 300});
    auto* panel = root->AddComponent<PanelPointsAndCoins>();
    engine::Transform* t = root->GetTransform();
    panel->_textPointsEarnedAmount = core::PanelLayout::Label(t, "TextPointsEarnedAmount", "", "", 64, {0, 90}, {700, 100});
    panel->_textCoinsEarnedMessage = core::PanelLayout::Label(t, "TextCoinsEarnedMessage", "", "", 32, {0, -20}, {700, 80});
    panel->_textPointsToNextCoinMessage =
        core::PanelLayout::Label(t, "TextPointsToNextCoinMessage", "", "", 32, {0, -110}, {700, 80});
    return panel;
}

void PanelPointsAndCoins::Setup() {
    _locStringLeftToEarnMessage = std::make_unique<host::LocString>(
        "DASHVALE_GAMESUMMARY_POINTSLEFT", "Earn {0} more points to receive a Zarvo coin!");
    _locStringCoinsSummary =
        std::make_unique<host::LocString>("DASHVALE_GAMESUMMARY_COINSSUMMARY", "You've earned {0} Zarvo coins!");
}

void PanelPointsAndCoins::InitData(int pointsCollected, int pointsRequiredForOneCoin) {
    // Setup makes this string last, so it stands for both; the check lets InitData run before
    // Setup.
    if (!_locStringCoinsSummary) Setup();
    const int p = pointsCollected;
    const int c = pointsRequiredForOneCoin;
    // The runner always passes a positive figure; a zero would divide by zero.
    const int coins = c > 0 ? std::max(p / c, 0) : 0;
    // Integer division drops the rest: 250 points at 100 per coin give 2 coins and 200 + 100 - 250
    // = 50 to the next, while 30 points give 0 coins and 70 to go.
    const int pointsToNext = c > 0 ? c * (p / c) + c - p : 0;
    // Appended, not "c" + a temporary: that makes GCC 12 warn falsely (-Wrestrict).
    if (engine::Text* amount = _textPointsEarnedAmount.Get()) amount->SetText(std::string("+").append(std::to_string(p)));
    Write(_textCoinsEarnedMessage, engine::compat::Format(_locStringCoinsSummary->ToString(), coins), coins > 0);
    // With c of 0 or less both lines stay hidden, as coins is then 0 too.
    Write(_textPointsToNextCoinMessage, engine::compat::Format(_locStringLeftToEarnMessage->ToString(), pointsToNext),
          coins < 1 && c > 0);
}

}  // namespace runner
