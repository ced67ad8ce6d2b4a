/*
 * Keeps the list of background presets and shows one of them at a time. Setup collects the
 * catalogue's background parts and sorts them. Stepping, suspending, restoring and choosing a
 * custom preset then all go through UpdateBackground, which swaps the equipped part and moves the
 * current index. Setup itself equips nothing.
 */
#include "avatar/creator/AvatarBackground.h"

#include <algorithm>

#include "avatar/parts/AvatarAnimationPreset.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartSlot.h"
#include "engine/core/Log.h"

namespace avatar {

void AvatarBackground::Setup() {
    core::TweenFadeUI::Setup();
    _backgrounds.clear();
    if (avatarCollection)
        for (IAvatarPart* part : avatarCollection->AllParts())
            if (part && part->CategorySlot() == AvatarPartSlot::Background) _backgrounds.push_back(part);
    SortBackgrounds();
    _currentBackgroundIndex = 0;
}

void AvatarBackground::Cleanup() { core::TweenFadeUI::Cleanup(); }

// The comparison dereferences both parts, which works because Setup and SetCustomBackground keep
// null out of the list. The sort is stable, so parts that compare equal keep their existing order.
void AvatarBackground::SortBackgrounds() {
    std::stable_sort(_backgrounds.begin(), _backgrounds.end(),
                     [](const IAvatarPart* a, const IAvatarPart* b) { return a->CompareTo(*b) < 0; });
}

std::string AvatarBackground::GetBackgroundId(int index) const {
    const int count = static_cast<int>(_backgrounds.size());
    if (count == 0) return "";
    // Wraps out-of-range indices, negative ones included: with 5 backgrounds, 7 gives 2 and -1
    // gives 4.
    const int at = ((index % count) + count) % count;
    return _backgrounds[at] ? _backgrounds[at]->Id() : "";
}

int AvatarBackground::GetPlainBackgroundIndex() const {
    for (size_t i = 0; i < _backgrounds.size(); ++i)
        if (_backgrounds[i] && _backgrounds[i]->Name() == PlainName) return static_cast<int>(i);
    return -1;
}

void AvatarBackground::NextBackground() {
    const int count = static_cast<int>(_backgrounds.size());
    if (count == 0) return;
    UpdateBackground((_currentBackgroundIndex + 1) % count);
}

void AvatarBackground::PreviousBackground() {
    const int count = static_cast<int>(_backgrounds.size());
    if (count == 0) return;
    // % keeps the sign of a negative dividend, so count is added before the second %: from index 0
    // of 4, -1 becomes 3.
    UpdateBackground(((_currentBackgroundIndex - 1) % count + count) % count);
}

void AvatarBackground::SuspendBackground() {
    const int plain = GetPlainBackgroundIndex();
    // If plain is already current, the remembered index stays, so suspending twice does not
    // overwrite it with plain.
    if (_currentBackgroundIndex != plain) _suspendIndex = _currentBackgroundIndex;
    // Without a plain preset there is nothing to fall back to; only the index is remembered.
    if (plain >= 0) UpdateBackground(plain);
}

void AvatarBackground::RestoreBackground() {
    const int plain = GetPlainBackgroundIndex();
    if (plain < 0 || plain != static_cast<int>(_backgrounds.size()) - 1) SortBackgrounds();
    if (_suspendIndex >= 0)
        UpdateBackground(_suspendIndex);
    else
        NextBackground();
}

void AvatarBackground::SetCustomBackground(IAvatarPart* preset) {
    if (!preset) return;
    if (std::find(_backgrounds.begin(), _backgrounds.end(), preset) == _backgrounds.end())
        _backgrounds.insert(_backgrounds.begin(), preset);
    UpdateBackground(0);
}

void AvatarBackground::UpdateBackground(int index) {
    if (avatarCollection) avatarCollection->ActiveCategory = AvatarPartSlot::Animation;
    if (index < 0 || index >= static_cast<int>(_backgrounds.size())) return;
    IAvatarPart* next = _backgrounds[index];
    // A preset whose bundles are not loaded is refused before anything changes: the current one
    // stays equipped and the index does not move.
    if (!next || !next->IsAssetBundlesLoaded()) return;
    if (_currentBackgroundIndex >= 0 && _currentBackgroundIndex < static_cast<int>(_backgrounds.size()))
        if (IAvatarPart* current = _backgrounds[_currentBackgroundIndex]) current->Unequip();
    _currentBackgroundIndex = index;
    engine::RawImage* panel = _backgroundPanel.Get();
    if (panel) panel->GetSceneObject()->SetActive(false);
    // The cast gives null for a preset of another type, which switches the glow off.
    auto* flat = dynamic_cast<AvatarBackgroundPreset2D*>(next);
    if (engine::SceneObject* glow = _backglowQuad.Get()) glow->SetActive(flat && flat->UsesGlow);
    next->Equip(panel ? panel->GetTransform() : nullptr);
}

}  // namespace avatar
