/*
 * Builds and fills one leaderboard row and downloads its profile picture in the background. Create
 * assembles the widgets while the row is inactive, the enable and disable hooks connect its
 * button, and the full Init applies id, icon and colours before it hands the texts to the shorter
 * Init and starts the picture. Each LoadProfilePicture call takes a new number from the row's
 * counter, and the download routine compares its own number with the latest one, so a reused row
 * does not receive an earlier user's picture.
 */
#include "meta/ui/LeaderboardPageUserUI.h"

#include "core/AsyncProcessor.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInIcons.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "host/log/DeveloperLog.h"

namespace meta {

namespace {

// Picture addresses may carry signed queries; the log keeps the address without them.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test. It is case sensitive, so an upper-case scheme is refused, as is an address without one.
bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void LogFailedLoad(const std::string& url, const std::string& error) {
    host::DeveloperLog::LogWarning("Failed to load: " + WithoutQuery(url) + "\n" + error);
}

// The arguments are taken by value because the routine goes on after the call that started it has
// returned. Row and image come as references that are looked up again after waiting, since either
// may be destroyed meanwhile.
engine::Routine LoadProfilePictureCR(engine::Ref<LeaderboardPageUserUI> row, engine::Ref<engine::RawImage> image,
                                     std::shared_ptr<engine::net::WebRequest> request, std::string url,
                                     unsigned load) {
    request->SendWebRequest();
    // Checked once per frame, the first time at once. A row filled again or destroyed drops the
    // download at any check; a row that left the scene from the second check on.
    for (bool firstCheck = true; !request->IsDone(); firstCheck = false) {
        LeaderboardPageUserUI* self = row.Get();
        // With download 3 running, a further LoadProfilePicture call raises the row's counter to
        // 4; 3 no longer matches and the download is dropped.
        const bool superseded = !self || self->PictureLoad() != load;
        // Tolerated on the first check, which gives a row filled while its page is still hidden
        // one frame to become active.
        const bool inactive = self && !self->GetSceneObject()->ActiveInHierarchy();
        if (superseded || (inactive && !firstCheck)) {
            // Leaving here skips the Dispose at the end, so the request has to be released on this
            // path as well.
            request->Dispose();
            co_return;
        }
        co_await engine::NextFrame{};
    }
    // The loop ends as soon as the request is done, without looking at the row again, so the
    // success branch repeats the number check before it touches the picture. A failure is logged
    // even when the row has moved on.
    if (request->IsNetworkError() || request->IsHttpError()) {
        LogFailedLoad(url, request->Error());
    } else if (LeaderboardPageUserUI* self = row.Get(); self && self->PictureLoad() == load) {
        if (std::shared_ptr<engine::Texture2D> texture = engine::net::DownloadHandlerTexture::GetContent(*request))
            if (engine::RawImage* target = image.Get()) {
                target->SetTexture(std::move(texture));
                target->SetColor(engine::Color::White());
            }
    }
    request->Dispose();
}

}  // namespace

LeaderboardPageUserUI* LeaderboardPageUserUI::Create(engine::Transform* parent, const std::string& name,
                                                     bool isLocalUser) {
    using core::PanelLayout;
    engine::SceneObject* root = PanelLayout::Box(parent, name, {0, 0}, {640, 80});
    // Built inactive, so the row's enable hook finds its button.
    root->SetActive(false);
    auto* row = root->AddComponent<LeaderboardPageUserUI>();
    row->_isLocalUser = isLocalUser;
    row->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* border = PanelLayout::Box(t, "ProfileBorder", {-250, 0}, {72, 72});
    row->_profileBorder = PanelLayout::AddImage(border, engine::Color::White(), false);
    engine::SceneObject* picture = PanelLayout::Box(border->GetTransform(), "ProfilePicture", {0, 0}, {64, 64});
    row->_profilePicture = picture->AddComponent<engine::RawImage>();
    // Until the player's picture loads, a dark head on the row's colour.
    if (std::shared_ptr<engine::Sprite> head = engine::StandInIconSprite(engine::StandInIcon::Head)) {
        row->_profilePicture->SetTexture(head->GetTexture());
        row->_profilePicture->SetColor({0.1f, 0.12f, 0.2f, 0.85f});
    }
    row->_profileButton = PanelLayout::AddButton(t, "ProfileButton", "", "", {-40, 0}, {340, 76});
    row->_userName = PanelLayout::Label(t, "UserName", "", "", 30, {-40, 0}, {300, 50});
    row->_rank = PanelLayout::Label(t, "Rank", "", "", 30, {-310, 0}, {50, 50});
    engine::SceneObject* crown = PanelLayout::Box(t, "CrownIcon", {-310, 0}, {40, 40});
    PanelLayout::AddImage(crown, {1, 0.84f, 0, 1}, false)->SetSprite(engine::StandInIconSprite(engine::StandInIcon::Crown));
    // Sits at the same position as the rank label, so Init shows only one of the two on rows other
    // than the local player's.
    crown->SetActive(false);
    row->_crownIcon = crown;
    engine::SceneObject* icon = PanelLayout::Box(t, "CollectibleIcon", {200, 0}, {48, 48});
    row->_collectibleIcon = PanelLayout::AddImage(icon, engine::Color::White(), false);
    row->_collectiblesCount = PanelLayout::Label(t, "CollectiblesCount", "", "", 30, {280, 0}, {90, 50});
    root->SetActive(true);
    return row;
}

// Id, icon and colours are applied before the shorter Init, so its early return for the name "-"
// skips only the texts and the crown. The picture call below runs in that case too.
void LeaderboardPageUserUI::Init(const Parameters& parameters) {
    _profileId = parameters.ID;
    if (engine::Image* icon = _collectibleIcon.Get()) icon->SetSprite(parameters.CollectiblesIcon);
    if (engine::Text* count = _collectiblesCount.Get()) count->SetColor(parameters.LeaderboardColor);
    if (engine::Image* border = _profileBorder.Get()) border->SetColor(parameters.LeaderboardColor);
    Init(parameters.Username, parameters.Rank, parameters.CollectiblesCount);
    LoadProfilePicture(parameters.ImageURL, _profilePicture.Get());
}

void LeaderboardPageUserUI::Init(const std::string& username, int rank, int collectiblesCount) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    // Marks a place without a player. The row turns transparent but stays active, and its old
    // texts remain until the next real fill.
    if (username == "-") {
        if (group) group->SetAlpha(0);
        return;
    }
    // Needed when a row is reused, because an earlier "-" fill left the alpha at 0.
    if (group) group->SetAlpha(1);
    if (engine::Text* name = _userName.Get()) name->SetText("@" + username);
    if (engine::Text* text = _rank.Get()) text->SetText(std::to_string(rank));
    if (engine::Text* count = _collectiblesCount.Get()) count->SetText(std::to_string(collectiblesCount));
    // The local player's row shows its number even at rank 1; its crown stays hidden as Create
    // left it.
    if (_isLocalUser) return;
    // Both objects are set on each fill, not just at rank 1: a row going from rank 1 to rank 4
    // gets its number back and loses the crown.
    if (engine::Text* text = _rank.Get()) text->GetSceneObject()->SetActive(rank != 1);
    if (engine::SceneObject* crown = _crownIcon.Get()) crown->SetActive(rank == 1);
}

void LeaderboardPageUserUI::LoadProfilePicture(const std::string& imageUrl, engine::RawImage* image) {
    // Raised before the checks, so an empty or refused address also cancels a pending download,
    // and a late picture cannot land on a row that now shows someone else. Only equality is
    // tested, so wrapping round does no harm in practice.
    const unsigned load = ++_pictureLoad;
    if (imageUrl.empty()) return;
    if (!IsWebAddress(imageUrl)) {
        LogFailedLoad(imageUrl, "Only http and https addresses are loaded");
        return;
    }
    // The routine runs outside the row, so it gets references and the load number with which to
    // notice that the row is gone or refilled.
    core::AsyncProcessor::StartCR(LoadProfilePictureCR(engine::Ref<LeaderboardPageUserUI>(this),
                                                       engine::Ref<engine::RawImage>(image),
                                                       engine::net::WebRequestTexture::GetTexture(imageUrl, true),
                                                       imageUrl, load));
}

// Adds the handler without a check for duplicates, so it depends on WhenDisabled removing it
// before the row is enabled again.
void LeaderboardPageUserUI::WhenEnabled() {
    if (engine::Button* b = _profileButton.Get())
        b->onClick += engine::Bind(this, &LeaderboardPageUserUI::DoSelectProfileButton);
}

void LeaderboardPageUserUI::WhenDisabled() {
    if (engine::Button* b = _profileButton.Get())
        b->onClick -= engine::Bind(this, &LeaderboardPageUserUI::DoSelectProfileButton);
}

void LeaderboardPageUserUI::DoSelectProfileButton() {
    // A row that shows nobody's profile has nothing to open.
    if (_profileId.empty()) return;
    if (OnProfileSelected) OnProfileSelected(_profileId);
}

}  // namespace meta
