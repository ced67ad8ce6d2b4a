/*
 * Each handler sends its analytics event first and then calls the base page with the same
 * arguments, so the report goes out before whatever the base does with the tap.
 */
#include "chapters/scene/TumbraHomepageUI.h"

#include "chapters/scene/TumbraAnalytics.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"

namespace chapters {

namespace {
using HomepageTaps = host::TappedButtonInTumbraPayload::Values;
}  // namespace

void TumbraHomepageUI::DoCloseButtonClicked() {
    SendTappedButtonInTumbra(HomepageTaps::Screen::Homepage, HomepageTaps::Button::Back);
    meta::HomepageUI::DoCloseButtonClicked();
}

// The id goes out as the event's collectible id. The locked flag is only passed on to the base, so
// a locked tile is reported with the same Play button as an open one.
void TumbraHomepageUI::DoCollectibleSelected(const std::string& id, bool locked) {
    SendTappedButtonInTumbra(HomepageTaps::Screen::Homepage, HomepageTaps::Button::Play, id);
    meta::HomepageUI::DoCollectibleSelected(id, locked);
}

void TumbraHomepageUI::DoChallengeButtonSelected() {
    SendTappedButtonInTumbra(HomepageTaps::Screen::Homepage, HomepageTaps::Button::Challenges);
    meta::HomepageUI::DoChallengeButtonSelected();
}

void TumbraHomepageUI::DoCoinsButtonClicked() {
    SendTappedButtonInTumbra(HomepageTaps::Screen::Homepage, HomepageTaps::Button::Coins);
    meta::HomepageUI::DoCoinsButtonClicked();
}

}  // namespace chapters
