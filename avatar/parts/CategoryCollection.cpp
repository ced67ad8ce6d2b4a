/*
 * Answers queries on a category's part table and its tree of sub-categories. The list getters walk
 * the category's own table in order, while the fallback and random lookups go down into
 * sub-categories first and read the table of the leaf they reach.
 */
#include "avatar/parts/CategoryCollection.h"

#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartPresets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"

namespace avatar {

std::string CategoryCollection::Name() const {
    return _name.KeyIsValid() ? _name.LocalizedString() : _fallbackName;
}

std::vector<ICategoryCollection*> CategoryCollection::SubCategories() const {
    std::vector<ICategoryCollection*> list;
    list.reserve(_subCategories.size());
    for (const auto& sub : _subCategories)
        if (sub) list.push_back(sub.get());
    return list;
}

void CategoryCollection::Initialize(bool /*fromAssetBundles*/) {
    _assetBundleParts = PartMap{};
}

void CategoryCollection::Cleanup() {
    _assetBundleParts.Clear();
}

// A null part still adds a null image, so positions match the table's order.
std::vector<std::shared_ptr<engine::Texture2D>> CategoryCollection::GetPartImages() const {
    std::vector<std::shared_ptr<engine::Texture2D>> images;
    for (const auto& [id, part] : _assetBundleParts) images.push_back(part ? part->Image() : nullptr);
    return images;
}

std::vector<IAvatarPart*> CategoryCollection::GetPartPresets() const {
    std::vector<IAvatarPart*> list;
    for (const auto& [id, part] : _assetBundleParts)
        if (dynamic_cast<IAvatarPartPreset*>(part)) list.push_back(part);
    return list;
}

std::vector<IAvatarPart*> CategoryCollection::GetPartRanges() const {
    std::vector<IAvatarPart*> list;
    for (const auto& [id, part] : _assetBundleParts)
        if (dynamic_cast<IAvatarPartRange*>(part)) list.push_back(part);
    return list;
}

// Looks in this category's own table; sub-categories are not searched.
IAvatarPart* CategoryCollection::GetPartById(const std::string& id) const {
    if (IAvatarPart* const* part = _assetBundleParts.Find(id)) return *part;
    engine::Debug::LogError("GetPartById: Not found id: " + id);
    return nullptr;
}

// Follows the first sub-category down to a leaf and uses that leaf's fallback id, not this
// category's own. Gives null without logging when the id is not in the leaf's table.
IAvatarPart* CategoryCollection::GetFallbackPart() const {
    const CategoryCollection* current = this;
    while (!current->_subCategories.empty() && current->_subCategories.front())
        current = current->_subCategories.front().get();
    IAvatarPart* const* part = current->_assetBundleParts.Find(current->_fallbackPart);
    return part ? *part : nullptr;
}

// Draws a branch first, then a part, so parts are not equally likely: with two sub-categories of
// one and nine parts, the single part comes up half the time. An empty or null branch gives null
// even if its siblings have parts.
IAvatarPart* CategoryCollection::RandomPart() const {
    engine::Random& random = engine::Engine::Current().GetRandom();
    if (!_subCategories.empty()) {
        const auto& sub = _subCategories[static_cast<size_t>(random.Range(0, static_cast<int>(_subCategories.size())))];
        return sub ? sub->RandomPart() : nullptr;
    }
    if (_assetBundleParts.Empty()) return nullptr;
    auto it = _assetBundleParts.begin();
    std::advance(it, random.Range(0, static_cast<int>(_assetBundleParts.Size())));
    return it->second;
}

}  // namespace avatar
