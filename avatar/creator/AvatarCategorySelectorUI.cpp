/*
 * Shows avatar categories as a grid of tiles and lets the player move down into subcategories and
 * back up. LoadCategories builds the top level and LoadCategory one level below it; both destroy
 * the old tiles, build new ones and show the selector. The list of loaded ids serves as the path
 * from the top, and the close button walks back along it. Tiles can be built and cleared only
 * between Setup and Cleanup, and a catalogue must be set before either load does anything.
 */
#include "avatar/creator/AvatarCategorySelectorUI.h"

#include "avatar/creator/AvatarSelectorTileUI.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/CategoryCollection.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace avatar {

namespace {
// The title keys looked up whenever the top level is built (the tiles show the categories' own
// names).
constexpr std::pair<const char*, const char*> TitleKeys[] = {
    {"AVATAR_COMINGSOON", "coming soon"}, {"AVATAR_BODY", "body"},
    {"AVATAR_EYES", "eyes"},              {"AVATAR_EYEBROWS", "eyebrows"},
    {"AVATAR_HAIR", "hair"},              {"AVATAR_TOP", "top"},
    {"AVATAR_BOTTOM", "bottom"},          {"AVATAR_DESI", "desi"},
    {"AVATAR_COSTUME", "costume"},        {"AVATAR_SHOES", "shoes"},
    {"AVATAR_FACIAL_HAIR", "facial hair"}, {"AVATAR_ACCESSORIES", "accessories"},
};
}  // namespace

void AvatarCategorySelectorUI::Setup() {
    AvatarSelectorUI::Setup();
    _loadedCategories.clear();
    _tiles.clear();
    // Means that tiles may be cleared, not that there are some: it is true from Setup on, even
    // with an empty list.
    _hasTiles = true;
    if (engine::Button* close = _buttonClose.Get())
        engine::AddOnce(close->onClick, engine::Bind(this, &AvatarCategorySelectorUI::DoCloseButtonClicked));
}

void AvatarCategorySelectorUI::Cleanup() {
    AvatarSelectorUI::Cleanup();
    CleanupTiles();
    CleanupCloseButton();
}

void AvatarCategorySelectorUI::CleanupTiles() {
    // Has to come before the flag is lowered, since ClearTiles does nothing once it is false.
    ClearTiles();
    _hasTiles = false;
}

void AvatarCategorySelectorUI::CleanupCloseButton() {
    // Assigning an empty delegate removes all handlers from the button, not just the one added in
    // Setup.
    if (engine::Button* close = _buttonClose.Get()) close->onClick = {};
}

void AvatarCategorySelectorUI::LoadCategories(engine::Delegate<void()> onComplete) {
    AvatarCollection* catalogue = _avatarCollection;
    // Without a catalogue the method returns early, and onComplete is not called.
    if (!catalogue) return;
    ClearTiles();
    if (engine::Button* close = _buttonClose.Get()) close->GetSceneObject()->SetActive(false);
    // An empty path stands for the top level, where there is nothing to go back to, so the close
    // button is hidden as well.
    _loadedCategories.clear();
    for (const auto& [key, english] : TitleKeys) (void)host::LocDictionary::GetTranslation(key, english);
    for (CategoryCollection* category :
         {catalogue->Body.get(), catalogue->Eyes.get(), catalogue->Eyebrows.get(), catalogue->Hair.get(),
          catalogue->Face.get(), catalogue->Costume.get(), catalogue->Outfit.get(), catalogue->Top.get(),
          catalogue->Bottom.get(), catalogue->Shoes.get(), catalogue->Accessories.get()})
        if (category) AddCategorySelectorTile(category);
    _isShowingSubCategories = false;
    // Both callbacks run when the tiles exist but before the selector is shown.
    if (onComplete) onComplete();
    if (OnShowingAllCategories) OnShowingAllCategories();
    Show();
}

void AvatarCategorySelectorUI::LoadCategory(const std::string& id, engine::Delegate<void()> onComplete) {
    AvatarCollection* catalogue = _avatarCollection;
    if (!catalogue) return;
    ClearTiles();
    if (engine::Button* close = _buttonClose.Get()) close->GetSceneObject()->SetActive(true);
    // The id is added to the path even if the catalogue does not know it; the result is then an
    // empty level that the close button can leave.
    _loadedCategories.push_back(id);
    if (ICategoryCollection* category = catalogue->GetCategory(id))
        for (ICategoryCollection* sub : category->SubCategories()) AddCategorySelectorTile(sub);
    _isShowingSubCategories = true;
    if (onComplete) onComplete();
    Show();
}

void AvatarCategorySelectorUI::AddCategorySelectorTile(ICategoryCollection* category) {
    if (!category) return;
    AvatarSelectorTileUI* tile = InstantiateSelectorTile();
    if (!tile) return;
    // Named after the category, so a tile is found (and tapped) by its path.
    tile->GetSceneObject()->SetName(category->Id());
    tile->_onClick += engine::Bind(this, &AvatarCategorySelectorUI::DoClickTile);
    tile->SetTile(category->Id(), category->Image(), false, category->Name());
    // Kept so that EnterCategory can find the tile and ClearTiles can destroy it.
    _tiles.push_back(tile);
}

void AvatarCategorySelectorUI::AddComingSoonCategorySelectorTile(const std::string& id,
                                                                 std::shared_ptr<engine::Texture2D> texture,
                                                                 const std::string& text) {
    AvatarSelectorTileUI* tile = InstantiateSelectorTile();
    if (!tile) return;
    tile->GetSceneObject()->SetName(id);
    // Bound to its own handler, so a tap is only reported and the tile does not become the
    // selected one.
    tile->_onClick += engine::Bind(this, &AvatarCategorySelectorUI::DoClickComingSoonTile);
    tile->SetTile(id, std::move(texture), false, text);
    _tiles.push_back(tile);
}

void AvatarCategorySelectorUI::DoClickTile(const std::string& id, AvatarSelectorTileUI* tile) {
    AvatarSelectorUI::DoClickTile(id, tile);
    // The old tile is unselected before the new one is selected, so tapping the same tile twice
    // leaves it selected.
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->UnSelect();
    _lastSelectedTile = tile;
    if (tile) tile->Select();
}

void AvatarCategorySelectorUI::DoClickComingSoonTile(const std::string& id, AvatarSelectorTileUI*) {
    if (OnClickComingSoon) OnClickComingSoon(id);
}

// Goes up one level. With the path A, B the first pop leaves A; A is then removed as well, because
// LoadCategory adds it again, and the path ends as A. With only A the path becomes empty and the
// top level is loaded.
void AvatarCategorySelectorUI::DoCloseButtonClicked() {
    if (!_loadedCategories.empty()) _loadedCategories.pop_back();
    if (_loadedCategories.empty()) {
        LoadCategories();
        return;
    }
    // A copy, since pop_back destroys the string in the list.
    const std::string below = _loadedCategories.back();
    _loadedCategories.pop_back();
    LoadCategory(below);
}

// Opens a category from code through the same handler as a tap, so selection and notification
// match. Nothing happens if no current tile has its id.
void AvatarCategorySelectorUI::EnterCategory(ICategoryCollection* category) {
    if (!category) return;
    for (const auto& ref : _tiles)
        if (AvatarSelectorTileUI* tile = ref.Get(); tile && tile->Id() == category->Id()) {
            DoClickTile(tile->Id(), tile);
            return;
        }
}

void AvatarCategorySelectorUI::SelectLastTile() {
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->Select();
}

void AvatarCategorySelectorUI::UnSelectLastTile() {
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->UnSelect();
}

void AvatarCategorySelectorUI::ClearTiles() {
    // Before Setup and after CleanupTiles there is nothing to destroy, so the call is ignored.
    if (!_hasTiles) return;
    DestroyTiles(_tiles);
}

}  // namespace avatar
