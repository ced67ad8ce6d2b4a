/*
 * Lays out a collectible's tile and switches it between a locked and an unlocked look.
 * CreateTemplate makes an inactive tile through BuildLayout, which derived tiles can reuse for
 * their own templates. Render fills a copy: RenderTitle first stores the id and locked flag, then
 * one of two branches sets the look. OnPointerClick later reports the stored pair, so a click
 * reflects the latest render.
 */
#include "meta/ui/HomepageTileUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"
#include "tutorials/JournalTutorialElement.h"

namespace meta {

namespace {

// Accepts null, so Render can pass whatever a reference yields without testing it first.
void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

HomepageTileUI* HomepageTileUI::CreateTemplate(engine::Transform* parent) {
    engine::SceneObject* object = core::PanelLayout::Box(parent, "HomepageTileUI", {0, 0}, {220, 280});
    auto* tile = object->AddComponent<HomepageTileUI>();
    BuildLayout(tile);
    // Copies are made from this inactive object, so whoever makes one has to activate it, as
    // HomepageUI::Render does.
    object->SetActive(false);
    return tile;
}

void HomepageTileUI::BuildLayout(HomepageTileUI* tile) {
    using core::PanelLayout;
    engine::Transform* t = tile->GetTransform();
    tile->_frameBorder = PanelLayout::AddImage(tile->GetSceneObject(), engine::Color::White());
    tile->_frameBackground = PanelLayout::AddImage(PanelLayout::Box(t, "Frame", {0, 0}, {210, 270}), engine::Color::White(), false);
    tile->_collectibleImage =
        PanelLayout::AddImage(PanelLayout::Box(t, "Image", {0, 30}, {180, 180}), engine::Color::White(), false);
    tile->_lockImage = PanelLayout::AddImage(PanelLayout::Box(t, "Lock", {0, 30}, {80, 80}), engine::Color::White(), false);
    tile->_titleText = PanelLayout::Label(t, "Title", "", "", 28, {0, -80}, {200, 40});
    // Dark on the tile's light frame.
    tile->_titleText.Get()->SetColor({0.12f, 0.12f, 0.18f, 1});
    // Inside the frame's bottom edge, under the title.
    engine::SceneObject* play = PanelLayout::Box(t, "PlayButton", {0, -115}, {160, 36});
    PanelLayout::AddImage(play, {0.2f, 0.6f, 0.3f, 1}, false);
    tile->_playButton = play;
    tile->_playText = PanelLayout::Label(play->GetTransform(), "Text", "", "", 26, {0, 0}, {160, 36});
    engine::SceneObject* count = PanelLayout::Box(t, "Count", {80, 110}, {60, 40});
    tile->_collectedCountContainer = count;
    tile->_collectedCountText = PanelLayout::Label(count->GetTransform(), "Text", "", "", 26, {0, 0}, {60, 40});
    tile->GetSceneObject()->AddComponent<tutorials::JournalTutorialElement>();
}

void HomepageTileUI::OnPointerClick(engine::PointerEventData&) {
    // Before the first render this would report an empty id and an unlocked tile.
    if (OnSelected) OnSelected(_id, _locked);
}

void HomepageTileUI::RenderTitle(const Parameters& parameters) {
    _id = parameters.Id;
    _locked = parameters.Locked;
    if (engine::Text* t = _titleText.Get()) t->SetText(engine::compat::ToLowerInvariant(parameters.Title));
}

// Each part is tested before use, so a tile that lacks some of them still shows the rest.
void HomepageTileUI::Render(const Parameters& parameters) {
    RenderTitle(parameters);
    if (engine::Image* i = _collectibleImage.Get()) i->SetSprite(parameters.Image);
    if (engine::Text* t = _playText.Get())
        t->SetText(host::LocTranslations::GetTranslation("CORE_GAMESELECTOR_CTA_PLAY", "play"));
    engine::Image* picture = _collectibleImage.Get();
    engine::Image* lock = _lockImage.Get();
    engine::Image* background = _frameBackground.Get();
    engine::Image* border = _frameBorder.Get();
    // Both branches set the same properties, so a tile rendered again with the other flag keeps
    // nothing of its former look. A property added to one branch needs its counterpart in the
    // other.
    if (parameters.Locked) {
        SetActive(_playButton.Get(), false);
        if (picture) picture->SetMaterial(_uncollectedMaterial);
        if (lock) {
            lock->SetSprite(_lock);
            SetActive(lock->GetSceneObject(), true);
        }
        if (background) {
            background->SetColor(_uncollectedBackgroundColor);
            background->SetMaterial(_uncollectedBackgroundMaterial);
        }
        if (border) border->SetColor(_uncollectedBorderColor);
        SetActive(_collectedCountContainer.Get(), false);
        return;
    }
    SetActive(_playButton.Get(), true);
    // Takes off the material that a locked render may have put on the picture.
    if (picture) picture->SetMaterial(nullptr);
    if (lock) {
        lock->SetSprite(nullptr);
        SetActive(lock->GetSceneObject(), false);
    }
    if (background) {
        background->SetColor(_collectedBackgroundColor);
        background->SetMaterial(_collectedBackgroundMaterial);
    }
    if (border) border->SetColor(_collectedBorderColor);
    // A count of -1 is written as text too, but the next line hides its container; a count of 0
    // stays visible.
    if (engine::Text* t = _collectedCountText.Get()) t->SetText(std::to_string(parameters.CollectedCount));
    SetActive(_collectedCountContainer.Get(), parameters.CollectedCount >= 0);
}

}  // namespace meta
