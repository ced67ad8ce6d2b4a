#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/PayloadAvatarItem.h"
#include "engine/json/JsonField.h"

namespace engine {
class Transform;
}
namespace backend {
struct PayloadAvatar;
}

namespace avatar {

class AvatarCollection;
class ICategoryCollection;
class IAvatarPart;
class IWornParts;

// A complete outfit: one part reference per wearable area. Outfits and costumes are kept in Top.
// Equals and the hash follow identity (containers key presets by object); == compares values.
class FullAvatarPreset {
public:
    struct PartReference {
        std::string Id;
        std::string _subId;
        float Value = 0;

        PartReference() = default;
        explicit PartReference(const std::optional<backend::PayloadAvatarItem>& item);
        backend::PayloadAvatarItem ToPayloadItem() const;
        // _subId when set, else Id.
        const std::string& SubId() const { return _subId.empty() ? Id : _subId; }
        void SetSubId(std::string subId) { _subId = std::move(subId); }
        bool HasSubPart() const { return !Id.empty(); }
        // For full-preset equality only: 0 when equal, never a sort order.
        int CompareTo(const PartReference* other) const;
        bool GetIsValid(const AvatarCollection& catalogue) const;

        static constexpr auto JsonFields() {
            return std::tuple{engine::json::Field("id", &PartReference::Id),
                              engine::json::Field("subId", &PartReference::_subId),
                              engine::json::Field("value", &PartReference::Value)};
        }
    };
    using Reference = std::optional<PartReference>;

    Reference Body, BodyArt, Top, Bottom, Eyes, Eyewear, Eyebrows, Hair, FacialHair, Accessories, Shoes;

    std::shared_ptr<backend::PayloadAvatar> ToPayloadAvatar() const;
    static bool GetIsValid(const backend::PayloadAvatar& payload, const AvatarCollection& catalogue);
    bool GetIsValid(const AvatarCollection& catalogue) const;
    static bool GetIsValid(const Reference& reference, const AvatarCollection& catalogue, bool allowNull);

    static std::shared_ptr<FullAvatarPreset> CopyCurrentWardrobe(const IWornParts& wardrobe);
    void CopyCurrentPlayerWardrobe(const IWornParts& wardrobe);
    void CopyPart(IAvatarPart* part);
    static void CopyPartToSlot(IAvatarPart* part, Reference& reference);
    static void CopySubPartToSlot(IAvatarPart* part, Reference& reference, bool isBodyOrBodyArt);

    void ApplyFullPreset(AvatarCollection& catalogue, engine::Transform* avatarRoot, bool isOnScreen) const;
    static void EquipPart(AvatarCollection& catalogue, ICategoryCollection* category, engine::Transform* avatarRoot,
                          Reference reference, bool isOnScreen, bool forceFallback);
    // The parts that ApplyFullPreset puts on (fallbacks included), in its order.
    std::vector<IAvatarPart*> PartsToWear(const AvatarCollection& catalogue) const;

    int CompareTo(const FullAvatarPreset* other) const;
    static bool ComparePartReference(const Reference& left, const Reference& right, int& compareToResult);
    friend bool operator==(const FullAvatarPreset& a, const FullAvatarPreset& b) { return a.CompareTo(&b) == 0; }
    friend bool operator!=(const FullAvatarPreset& a, const FullAvatarPreset& b) { return !(a == b); }
    // Whether both dress the avatar alike: as ==, except that a slot that always holds a part
    // (eyewear, body, body art) and is left out counts as the part ApplyFullPreset puts there, the
    // category's fallback. A copy of the avatar as it was loaded and the same avatar after that copy
    // was applied (an undo back to the start) differ only so.
    bool WearsSameAs(const FullAvatarPreset& other, const AvatarCollection& catalogue) const;
    // Identity.
    bool Equals(const FullAvatarPreset* other) const { return other == this; }
    int32_t GetHashCode() const;
    std::string ToString() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    static constexpr auto JsonFields() {
        using T = FullAvatarPreset;
        return std::tuple{engine::json::Field("name", &T::_name), engine::json::Field("body", &T::Body),
                          engine::json::Field("bodyArt", &T::BodyArt), engine::json::Field("top", &T::Top),
                          engine::json::Field("bottom", &T::Bottom), engine::json::Field("eyes", &T::Eyes),
                          engine::json::Field("eyewear", &T::Eyewear), engine::json::Field("eyebrows", &T::Eyebrows),
                          engine::json::Field("hair", &T::Hair), engine::json::Field("facialHair", &T::FacialHair),
                          engine::json::Field("accessories", &T::Accessories),
                          engine::json::Field("shoes", &T::Shoes)};
    }

private:
    std::string _name;

    struct WearStep {
        const Reference* reference;
        ICategoryCollection* category;
        bool forceFallback;
    };
    // The eleven steps of ApplyFullPreset, in order.
    std::vector<WearStep> WearSteps(const AvatarCollection& catalogue) const;
    // The part a step puts on: the reference's part, else the category's fallback; none when the
    // step puts nothing on.
    static IAvatarPart* PartForStep(const AvatarCollection& catalogue, ICategoryCollection* category,
                                    const Reference& reference, bool forceFallback);
    // The reference as EquipPart puts `part` on for it: itself, or for none the part with its
    // sub-part (and the sub-part's range position).
    static Reference WornReference(const Reference& reference, IAvatarPart* part);
};

}  // namespace avatar
