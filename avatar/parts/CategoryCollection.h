/*
 * Declares the read interface for a part category and the class that stores one. The descriptive
 * fields come from JSON through JsonFields or from the setters, and the part table is filled
 * separately through Parts() or SetParts. Initialize and Cleanup both empty that table and leave
 * the descriptive fields and sub-categories as they are.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/parts/AvatarPartSlot.h"
#include "engine/json/JsonField.h"
#include "engine/json/OrderedMap.h"
#include "host/localization/LocKeyLookup.h"

namespace engine {
class Texture2D;
}

namespace avatar {

class IAvatarPart;

class ICategoryCollection {
public:
    virtual ~ICategoryCollection() = default;
    virtual const std::string& Id() const = 0;
    virtual std::string Name() const = 0;
    virtual const std::shared_ptr<engine::Texture2D>& Image() const = 0;
    virtual const std::string& WardrobeCameraId() const = 0;
    virtual AvatarPartSlot::AsEnum PrimarySlot() const = 0;
    // A new list on every call.
    virtual std::vector<ICategoryCollection*> SubCategories() const = 0;
    using PartMap = engine::OrderedMap<std::string, IAvatarPart*>;
    // Hands out the table itself, not a copy, so a caller's additions and removals change the
    // category.
    virtual PartMap& Parts() = 0;
    virtual IAvatarPart* RandomPart() const = 0;
    virtual void Initialize(bool fromAssetBundles) = 0;
    virtual void Cleanup() = 0;
    virtual std::vector<std::shared_ptr<engine::Texture2D>> GetPartImages() const = 0;
    virtual std::vector<IAvatarPart*> GetPartPresets() const = 0;
    virtual std::vector<IAvatarPart*> GetPartRanges() const = 0;
    // Resolves to a part, and may be null; FallbackPart below gives just the stored id.
    virtual IAvatarPart* GetFallbackPart() const = 0;
    virtual const std::string& FallbackPart() const = 0;
};

// A category of parts (tops, hair, eyes, ...) with its sub-categories and fallback part. Its part
// table is filled at run time, in the order the parts were added.
class CategoryCollection : public ICategoryCollection {
public:
    const std::string& Id() const override { return _id; }
    std::string Name() const override;
    const std::shared_ptr<engine::Texture2D>& Image() const override { return _image; }
    const std::string& WardrobeCameraId() const override { return _wardrobeCameraId; }
    AvatarPartSlot::AsEnum PrimarySlot() const override { return _primarySlot; }
    std::vector<ICategoryCollection*> SubCategories() const override;
    PartMap& Parts() override { return _assetBundleParts; }
    // For reading through a const category; the interface has no such overload.
    const PartMap& Parts() const { return _assetBundleParts; }
    // Replaces the whole table; entries not in `parts` are gone.
    void SetParts(PartMap parts) { _assetBundleParts = std::move(parts); }
    IAvatarPart* RandomPart() const override;
    void Initialize(bool fromAssetBundles) override;
    void Cleanup() override;
    std::vector<std::shared_ptr<engine::Texture2D>> GetPartImages() const override;
    std::vector<IAvatarPart*> GetPartPresets() const override;
    std::vector<IAvatarPart*> GetPartRanges() const override;
    IAvatarPart* GetFallbackPart() const override;
    const std::string& FallbackPart() const override { return _fallbackPart; }
    // None, with an error, for an id the table lacks.
    IAvatarPart* GetPartById(const std::string& id) const;

    // Authoring.
    void SetId(std::string id) { _id = std::move(id); }
    void SetNameKey(host::LocKeyLookup name) { _name = std::move(name); }
    void SetFallbackName(std::string name) { _fallbackName = std::move(name); }
    void SetPrimarySlot(AvatarPartSlot::AsEnum slot) { _primarySlot = slot; }
    void SetFallbackPart(std::string id) { _fallbackPart = std::move(id); }
    void SetWardrobeCameraId(std::string id) { _wardrobeCameraId = std::move(id); }
    void SetImage(std::shared_ptr<engine::Texture2D> image) { _image = std::move(image); }
    // The sub-categories must form a tree: GetFallbackPart and RandomPart walk down without a
    // check for cycles, so a category placed under itself could keep them from returning.
    void AddSubCategory(std::shared_ptr<CategoryCollection> sub) { _subCategories.push_back(std::move(sub)); }
    // Unlike SubCategories, this gives the stored list itself, with null entries left in.
    const std::vector<std::shared_ptr<CategoryCollection>>& OwnedSubCategories() const { return _subCategories; }

    // The image and the part table are not listed, so loading from JSON leaves them to be set from
    // code.
    static constexpr auto JsonFields() {
        using T = CategoryCollection;
        return std::tuple{engine::json::Field("id", &T::_id), engine::json::Field("name", &T::_name),
                          engine::json::Field("fallbackName", &T::_fallbackName),
                          engine::json::Field("wardrobeCameraId", &T::_wardrobeCameraId),
                          engine::json::Field("primarySlot", &T::_primarySlot),
                          engine::json::Field("subCategories", &T::_subCategories),
                          engine::json::Field("fallbackPart", &T::_fallbackPart)};
    }

private:
    std::string _id;
    // Takes precedence in Name() while its key is valid; otherwise _fallbackName is shown.
    host::LocKeyLookup _name;
    std::string _fallbackName;
    std::shared_ptr<engine::Texture2D> _image;
    std::string _wardrobeCameraId;
    AvatarPartSlot::AsEnum _primarySlot = AvatarPartSlot::NONE;
    std::vector<std::shared_ptr<CategoryCollection>> _subCategories;
    // Looked up in the part table at each request, so it can be set before the parts are there.
    std::string _fallbackPart;
    // Holds plain pointers: clearing the table does not delete the parts, and whoever owns them
    // must keep them alive while they are listed.
    PartMap _assetBundleParts;
};

}  // namespace avatar
