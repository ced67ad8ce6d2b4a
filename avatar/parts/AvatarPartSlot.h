#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace avatar {

// The slot vocabulary of the avatar: which slots a part occupies, shows its meshes in, hides and
// clears. Slot numbers are stored in the part, category and preset records, so every value is
// part of the stored data.
class AvatarPartSlot {
public:
    enum AsEnum : int32_t {
        Accessory = 0,
        Accessory_Sub = 1,
        Body = 2,
        Body_Sub = 3,
        Bottom = 4,
        Bottom_Sub = 5,
        Eyebrows = 6,
        Eyebrows_Sub = 7,
        Eyes = 8,
        Eyes_Sub = 9,
        Hair = 10,
        Hair_Sub = 11,
        Face = 12,
        Face_Sub = 13,
        Shoes = 14,
        Shoes_Sub = 15,
        Top = 16,
        Top_Sub = 17,
        BodyArt = 18,
        BodyArt_Sub = 19,
        Eyewear = 20,
        Eyewear_Sub = 21,
        STANDARD_SLOTS_COUNT = 22,
        EXPANSION_SLOTS_START = 999,
        Animation = 1000,
        Animation_Sub = 1001,
        Background = 1002,
        Background_Sub = 1003,
        Head = 1004,
        Head_Sub = 1005,
        Costume = 1006,
        Costume_Sub = 1007,
        EyeShape = 1008,
        EyeShape_Sub = 1009,
        StickerFullShot = 1010,
        StickerHalfShot = 1011,
        Sticker_Sub = 1012,  // shared by both sticker slots
        BodyShape = 1013,
        BodyShape_Sub = 1014,
        FacialHair = 1015,
        FacialHair_Sub = 1016,
        FacialJewelry = 1017,
        FacialJewelry_Sub = 1018,
        Outfit = 1019,
        Outfit_Sub = 1020,
        EXPANSION_SLOTS_END = 1021,
        NONE = 10000,
    };

    static constexpr const char* PathAccessories = "Clothes/Accessories";
    static constexpr const char* PathBottom = "Clothes/Bottom";
    static constexpr const char* PathEyebrows = "Brows";
    static constexpr const char* PathHead = "Head";
    static constexpr const char* PathHair = "Clothes/HeadCover";
    static constexpr const char* PathFacialHair = "Clothes/Face_Accessories";
    static constexpr const char* PathShoes = "Clothes/Shoes";
    static constexpr const char* PathTop = "Clothes/Top";
    static constexpr const char* PathEyewear = "Clothes/Eyewear";

    explicit AvatarPartSlot(AsEnum slot) : _slot(slot) {}

    AsEnum Slot() const { return _slot; }
    // Below STANDARD_SLOTS_COUNT, compared as signed numbers.
    bool IsStandard() const { return _slot < STANDARD_SLOTS_COUNT; }
    int32_t GetEquipOrder() const { return GetEquipOrder(_slot); }
    static int32_t GetEquipOrder(AsEnum slot);

    // The main slot of the slot's pair; NONE outside the standard and expansion ranges.
    static AsEnum ToBaseCategory(AsEnum slot);
    // The rig child path that holds the slot's meshes; none (with a logged error) for a slot
    // without one.
    static std::optional<std::string> ToPhysicalPath(AsEnum slot);
    // The same without the error, for callers that only ask.
    static const char* PhysicalPathOrNull(AsEnum slot);
    static bool IsRangeSlot(AsEnum slot);
    static AsEnum FromInt(int32_t value) { return static_cast<AsEnum>(value); }
    // One slot per value, in order.
    static std::vector<AvatarPartSlot> FromEnums(const std::vector<AsEnum>& slots);
    // The enumeration name of a value, or its number when it has none.
    static std::string Name(AsEnum slot);

    // The physical path of the slot ("" when it has none).
    std::string ToString() const;
    int CompareTo(const AvatarPartSlot& other) const;
    // Slot + 1227147065, wrapping at 32 bits.
    int32_t GetHashCode() const;

    // A missing slot converts to STANDARD_SLOTS_COUNT.
    static AsEnum ValueOf(const AvatarPartSlot* slot) { return slot ? slot->_slot : STANDARD_SLOTS_COUNT; }

    friend bool operator==(const AvatarPartSlot& a, const AvatarPartSlot& b) { return a.CompareTo(b) == 0; }
    friend bool operator<(const AvatarPartSlot& a, const AvatarPartSlot& b) { return a.CompareTo(b) < 0; }

private:
    AsEnum _slot;
};

struct AvatarPartSlotHash {
    size_t operator()(const AvatarPartSlot& slot) const {
        return static_cast<size_t>(static_cast<uint32_t>(slot.GetHashCode()));
    }
};

// Animator parameters and ids that several parts of the avatar share.
struct AvatarConstants {
    struct AnimatorTriggers {
        static constexpr const char* Idle = "Idle";
    };
    struct AnimatorBools {
        static constexpr const char* IdleStill = "IdleStill";
        static constexpr const char* Emote = "Emote";
    };
    struct Ids {
        struct Animations {
            static constexpr const char* Idle = "ebed1e9e-4bbf-4d82-9325-ee218edab659";
        };
    };
};

}  // namespace avatar
