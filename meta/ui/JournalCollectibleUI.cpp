/*
 * Lays out a card from boxes, images and labels, and switches its look between collected,
 * uncollected and locked. Create builds the normal and record views and sorts the state-dependent
 * objects into groups. Init copies the parameters into the widgets and ends in SetCollected;
 * SetCollected and SetLocked turn the groups on and off, recolour the frame and write the new
 * state to Params. A pointer click goes out through OnSelected with the card itself.
 */
#include "meta/ui/JournalCollectibleUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocKeyLookup.h"
#include "tutorials/JournalTutorialElement.h"

namespace meta {

// State decides first, by the enum's numeric value: a collected card with sort order 9 comes
// before an uncollected one with sort order 1, as 0 is less than 1. Sort order breaks ties within
// a state. A result of 0 does not mean equal parameters, since the other fields are not compared.
int JournalCollectibleUI::Parameters::CompareTo(const Parameters& other) const {
    if (State != other.State) return static_cast<int>(State) < static_cast<int>(other.State) ? -1 : 1;
    if (SortOrder != other.SortOrder) return SortOrder < other.SortOrder ? -1 : 1;
    return 0;
}

JournalCollectibleUI* JournalCollectibleUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::SceneObject* root = PanelLayout::Box(parent, "JournalCollectibleUI", {0, 0}, {200, 260});
    auto* card = root->AddComponent<JournalCollectibleUI>();
    engine::Transform* t = root->GetTransform();
    // The background sits on the root, outside both view containers, so it stays visible in either
    // mode. The border belongs to the normal view and disappears with it.
    card->_frameBackground = PanelLayout::AddImage(root, {1, 1, 1, 1});
    card->_collectedBackgroundMaterial = engine::Material::Create("UI/Default");
    card->_uncollectedBackgroundMaterial = engine::Material::Create("UI/Default");
    // Goes on the picture, not the frame, to grey it out while the collectible is not collected.
    card->_uncollectedMaterial = engine::Material::Create("UI/Grayscale");

    engine::SceneObject* normal = PanelLayout::Box(t, "NonRecordMode", {0, 0}, {200, 260});
    engine::Transform* n = normal->GetTransform();
    card->_nonRecordModeContainer = normal;
    card->_frameBorder = PanelLayout::AddImage(PanelLayout::Box(n, "Border", {0, 0}, {200, 260}), {1, 1, 1, 1}, false);
    card->_collectibleImage =
        PanelLayout::AddImage(PanelLayout::Box(n, "CollectibleImage", {0, 30}, {160, 160}), {1, 1, 1, 1}, false);
    card->_lockImage = PanelLayout::AddImage(PanelLayout::Box(n, "LockImage", {70, 100}, {40, 40}), {1, 1, 1, 1}, false);
    card->_titleText = PanelLayout::Label(n, "Title", "", "", 24, {0, -80}, {190, 40});
    engine::SceneObject* count = PanelLayout::Box(n, "CollectedCount", {-70, 100}, {50, 40});
    card->_collectedCountContainer = count;
    card->_collectedCountText = PanelLayout::Label(count->GetTransform(), "Text", "", "0", 22, {0, 0}, {50, 40});
    engine::SceneObject* unlocked = PanelLayout::Box(n, "UnlockedActive", {0, 0}, {200, 260});
    engine::SceneObject* locked = PanelLayout::Box(n, "LockedActive", {0, 0}, {200, 260});
    engine::SceneObject* forcedLocked = PanelLayout::Box(n, "ForcedLockedActive", {0, 0}, {200, 260});
    PanelLayout::AddImage(PanelLayout::Box(forcedLocked->GetTransform(), "Lock", {0, 30}, {60, 60}), {1, 1, 1, 1}, false);
    // Each group holds the objects that one state switches together. To make another object follow
    // a state, add it to a group here; SetCollected and SetLocked need no change.
    card->_unlockedActive = {unlocked};
    card->_lockedActive = {locked};
    card->_forcedLockedActive = {forcedLocked};
    // The picture's own object is in this group, so a forced lock hides the picture and shows the
    // lock box in its place.
    card->_forcedLockedInactive = {card->_collectibleImage.Get()->GetSceneObject()};
    engine::SceneObject* play = PanelLayout::Box(n, "PlayButton", {0, -115}, {120, 36});
    PanelLayout::AddImage(play, {0.2f, 0.6f, 0.3f, 1}, false);
    card->_playButton = play;
    card->_playText = PanelLayout::Label(play->GetTransform(), "Text", "", "play", 22, {0, 0}, {120, 36});

    engine::SceneObject* record = PanelLayout::Box(t, "RecordMode", {0, 0}, {200, 260});
    card->_recordModeContainer = record;
    card->_collectibleImageRecordMode =
        PanelLayout::AddImage(PanelLayout::Box(record->GetTransform(), "CollectibleImage", {0, 20}, {180, 180}),
                              {1, 1, 1, 1}, false);
    card->_titleTextRecordMode = PanelLayout::Label(record->GetTransform(), "Title", "", "", 24, {0, -100}, {190, 40});
    // A new card starts in the normal view; ToggleRecordMode swaps the two.
    record->SetActive(false);

    auto* element = root->AddComponent<tutorials::JournalTutorialElement>();
    element->SetTutorial(tutorials::JournalTutorialElement::TutorialType::TUTORIAL_JOURNAL_BIRD_CARD);
    card->_tutorialElement = element;
    return card;
}

// Fills both views, then applies the state. The normal view's title is lower-cased ("Blue Jay"
// becomes "blue jay"), while the record view keeps the given casing. A Locked state arrives here
// as Uncollected, because SetCollected knows two states; a caller that wants the locked look calls
// SetLocked afterwards.
void JournalCollectibleUI::Init(const Parameters& parameters) {
    Params = parameters;
    std::string lower = engine::compat::ToLowerInvariant(parameters.Title);
    if (engine::Text* t = _titleText.Get()) t->SetText(lower);
    if (engine::Text* t = _titleTextRecordMode.Get()) t->SetText(parameters.Title);
    CollectedImage = parameters.Image;
    // A null uncollected picture leaves the earlier value in place. If there is none at all,
    // SetCollected greys the picture set on the next line instead.
    if (parameters.ImageUncollected) UncollectedImage = parameters.ImageUncollected;
    if (engine::Image* i = _collectibleImage.Get()) i->SetSprite(parameters.Image);
    if (engine::Image* i = _collectibleImageRecordMode.Get()) i->SetSprite(parameters.Image);
    if (engine::Text* t = _collectedCountText.Get()) t->SetText(std::to_string(parameters.CollectedCount));
    if (engine::Image* i = _lockImage.Get()) {
        i->SetSprite(parameters.ImageLock);
        // A card without a lock picture hides the lock object instead of showing an empty image.
        i->GetSceneObject()->SetActive(parameters.ImageLock != nullptr);
    }
    if (engine::Text* t = _playText.Get())
        t->SetText(host::LocKeyLookup("CORE_GAMESELECTOR_CTA_PLAY", "play").LocalizedString());
    // Comes last because SetCollected reads CollectedImage, UncollectedImage and Params.ImageLock,
    // which must already belong to this collectible.
    SetCollected(parameters.State == ItemState::Collected, parameters.CollectedCount);
}

// References whose object is gone are skipped, so a group may outlive some of its members.
void JournalCollectibleUI::SetGroup(const std::vector<engine::Ref<engine::SceneObject>>& group, bool active) {
    for (const auto& ref : group)
        if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

// Also takes a card out of the locked look, since it resets the forced lock groups at the end. The
// record view is left alone: its picture stays in colour whatever the state.
void JournalCollectibleUI::SetCollected(bool collected, int count) {
    Params.CollectedCount = count;
    Params.State = collected ? ItemState::Collected : ItemState::Uncollected;
    if (engine::SceneObject* play = _playButton.Get()) play->SetActive(collected);
    engine::Image* picture = _collectibleImage.Get();
    engine::Image* background = _frameBackground.Get();
    engine::Image* border = _frameBorder.Get();
    if (collected) {
        if (picture) {
            picture->SetSprite(CollectedImage);
            // Takes off the greyscale material that an earlier uncollected or locked look may have
            // left.
            picture->SetMaterial(nullptr);
        }
        if (engine::Image* i = _lockImage.Get()) i->SetSprite(Params.ImageLock);
        if (background) {
            background->SetColor(_collectedBackgroundColor);
            background->SetMaterial(_collectedBackgroundMaterial);
        }
        if (border) border->SetColor(_collectedBorderColor);
        if (engine::Text* t = _collectedCountText.Get()) t->SetText(std::to_string(count));
        // Zero still shows, as "0"; a negative count such as -1 hides the counter.
        if (engine::SceneObject* c = _collectedCountContainer.Get()) c->SetActive(count >= 0);
    } else {
        if (picture) {
            if (UncollectedImage) picture->SetSprite(UncollectedImage);
            picture->SetMaterial(_uncollectedMaterial);
        }
        if (engine::Image* i = _lockImage.Get()) i->SetSprite(_lock);
        if (background) {
            background->SetColor(_uncollectedBackgroundColor);
            background->SetMaterial(_uncollectedBackgroundMaterial);
        }
        if (border) border->SetColor(_uncollectedBorderColor);
        if (engine::SceneObject* c = _collectedCountContainer.Get()) c->SetActive(false);
    }
    // All four groups are set on each call, so the result does not depend on the previous state.
    // Should an object be in two groups, the later call decides.
    SetGroup(_forcedLockedActive, false);
    SetGroup(_unlockedActive, collected);
    SetGroup(_lockedActive, !collected);
    SetGroup(_forcedLockedInactive, true);
}

// Keeps the stored count but hides the counter. The play button is not touched, so it stays as the
// last SetCollected left it: after Init with a Locked state it is off.
void JournalCollectibleUI::SetLocked() {
    Params.State = ItemState::Locked;
    SetGroup(_forcedLockedActive, true);
    SetGroup(_forcedLockedInactive, false);
    SetGroup(_unlockedActive, false);
    SetGroup(_lockedActive, false);
    if (engine::Image* i = _collectibleImage.Get()) i->SetMaterial(_uncollectedMaterial);
    if (engine::Image* i = _frameBackground.Get()) i->SetColor(_uncollectedBackgroundColor);
    if (engine::Image* i = _frameBorder.Get()) i->SetColor(_uncollectedBorderColor);
    if (engine::SceneObject* c = _collectedCountContainer.Get()) c->SetActive(false);
}

// Exactly one view is meant to show at a time. Neither SetCollected nor SetLocked touches these
// containers, so the mode survives a change of state.
void JournalCollectibleUI::ToggleRecordMode(bool on) {
    if (engine::SceneObject* o = _recordModeContainer.Get()) o->SetActive(on);
    if (engine::SceneObject* o = _nonRecordModeContainer.Get()) o->SetActive(!on);
}

// Raised in each state, locked included; a listener that treats them differently has to look at
// Params.State.
void JournalCollectibleUI::OnPointerClick(engine::PointerEventData&) {
    if (OnSelected) OnSelected(this);
}

}  // namespace meta
