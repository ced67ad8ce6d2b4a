/*
 * Answers fixed questions about a slot from its number alone: its place in the equip order, its
 * main slot, its rig path and its printable name. The answers come from switch tables and small
 * arithmetic over the enumeration, with no state kept between calls. ToPhysicalPath and ToString
 * both read PhysicalPathOrNull, so a path is changed in one place. A new slot needs an entry in
 * each table that should know it, since an unlisted value takes that table's fallback.
 */
#include "avatar/parts/AvatarPartSlot.h"

#include <limits>

#include "engine/core/Log.h"

namespace avatar {

using S = AvatarPartSlot;

// The numbers leave gaps for slots in between: Eyewear at 3250 falls between Eyes at 3000 and
// Eyes_Sub at 3500. A slot without a case gets the largest int32_t, behind all listed ones.
int32_t AvatarPartSlot::GetEquipOrder(AsEnum slot) {
    switch (slot) {
        case Bottom: return 1000;
        case Bottom_Sub: return 1500;
        case Top: return 2000;
        case Top_Sub: return 2500;
        case Eyes:
        case EyeShape: return 3000;
        case Eyewear: return 3250;
        case Eyes_Sub:
        case EyeShape_Sub: return 3500;
        case Eyewear_Sub: return 3750;
        case Eyebrows: return 4000;
        case Eyebrows_Sub: return 4500;
        case Hair: return 5000;
        case Hair_Sub: return 5500;
        case FacialHair: return 6000;
        case FacialHair_Sub: return 6500;
        case Accessory: return 7000;
        case Accessory_Sub: return 7500;
        case Shoes: return 8000;
        case Shoes_Sub: return 8500;
        case Body: return 9000;
        case Body_Sub: return 9500;
        case BodyArt: return 9550;
        case BodyArt_Sub: return 9560;
        default: return std::numeric_limits<int32_t>::max();
    }
}

AvatarPartSlot::AsEnum AvatarPartSlot::ToBaseCategory(AsEnum slot) {
    // Standard slots are numbered in even and odd pairs, so clearing the lowest bit gives the main
    // slot: Hair_Sub 11 becomes Hair 10.
    if (slot >= 0 && slot <= Eyewear_Sub) return static_cast<AsEnum>(slot & ~1);
    if (slot >= Animation && slot <= Outfit_Sub) {
        // The bit mask would fail here, because the two sticker slots share one sub-slot and shift
        // the parity after them: FacialHair_Sub 1016 would become 1014 instead of 1015.
        // Sticker_Sub has two possible mains, so it returns itself through the default.
        switch (slot) {
            case Animation_Sub: return Animation;
            case Background_Sub: return Background;
            case Head_Sub: return Head;
            case Costume_Sub: return Costume;
            case EyeShape_Sub: return EyeShape;
            case BodyShape_Sub: return BodyShape;
            case FacialHair_Sub: return FacialHair;
            case FacialJewelry_Sub: return FacialJewelry;
            case Outfit_Sub: return Outfit;
            default: return slot;
        }
    }
    // The marker values 22, 999 and 1021 end here too, as do negative numbers.
    return NONE;
}

// Slots may share a rig child: Eyes and Head both give "Head", so switching that child on or off
// affects both.
const char* AvatarPartSlot::PhysicalPathOrNull(AsEnum slot) {
    switch (slot) {
        case Accessory:
        case Accessory_Sub: return PathAccessories;
        case Bottom:
        case Bottom_Sub: return PathBottom;
        case Eyebrows:
        case Eyebrows_Sub: return PathEyebrows;
        case Eyes:
        case Eyes_Sub:
        case Head:
        case Head_Sub: return PathHead;
        case Hair:
        case Hair_Sub: return PathHair;
        case Face:
        case Face_Sub: return PathFacialHair;
        case Shoes:
        case Shoes_Sub: return PathShoes;
        case Top:
        case Top_Sub: return PathTop;
        case Eyewear:
        case Eyewear_Sub: return PathEyewear;
        default: return nullptr;
    }
}

std::optional<std::string> AvatarPartSlot::ToPhysicalPath(AsEnum slot) {
    if (const char* path = PhysicalPathOrNull(slot)) return std::string(path);
    engine::Debug::LogError("No physical path for :" + Name(slot));
    return std::nullopt;
}

bool AvatarPartSlot::IsRangeSlot(AsEnum slot) {
    return slot == Body_Sub || slot == Eyebrows_Sub || slot == BodyArt_Sub;
}

std::vector<AvatarPartSlot> AvatarPartSlot::FromEnums(const std::vector<AsEnum>& slots) {
    std::vector<AvatarPartSlot> result;
    result.reserve(slots.size());
    for (AsEnum s : slots) result.emplace_back(s);
    return result;
}

std::string AvatarPartSlot::Name(AsEnum slot) {
    switch (slot) {
// The macro builds the text from the enumerator itself, so a renamed slot cannot keep an old name
// here.
#define AVATAR_SLOT_NAME(n) \
    case n: return #n;
        AVATAR_SLOT_NAME(Accessory)
        AVATAR_SLOT_NAME(Accessory_Sub)
        AVATAR_SLOT_NAME(Body)
        AVATAR_SLOT_NAME(Body_Sub)
        AVATAR_SLOT_NAME(Bottom)
        AVATAR_SLOT_NAME(Bottom_Sub)
        AVATAR_SLOT_NAME(Eyebrows)
        AVATAR_SLOT_NAME(Eyebrows_Sub)
        AVATAR_SLOT_NAME(Eyes)
        AVATAR_SLOT_NAME(Eyes_Sub)
        AVATAR_SLOT_NAME(Hair)
        AVATAR_SLOT_NAME(Hair_Sub)
        AVATAR_SLOT_NAME(Face)
        AVATAR_SLOT_NAME(Face_Sub)
        AVATAR_SLOT_NAME(Shoes)
        AVATAR_SLOT_NAME(Shoes_Sub)
        AVATAR_SLOT_NAME(Top)
        AVATAR_SLOT_NAME(Top_Sub)
        AVATAR_SLOT_NAME(BodyArt)
        AVATAR_SLOT_NAME(BodyArt_Sub)
        AVATAR_SLOT_NAME(Eyewear)
        AVATAR_SLOT_NAME(Eyewear_Sub)
        AVATAR_SLOT_NAME(STANDARD_SLOTS_COUNT)
        AVATAR_SLOT_NAME(EXPANSION_SLOTS_START)
        AVATAR_SLOT_NAME(Animation)
        AVATAR_SLOT_NAME(Animation_Sub)
        AVATAR_SLOT_NAME(Background)
        AVATAR_SLOT_NAME(Background_Sub)
        AVATAR_SLOT_NAME(Head)
        AVATAR_SLOT_NAME(Head_Sub)
        AVATAR_SLOT_NAME(Costume)
        AVATAR_SLOT_NAME(Costume_Sub)
        AVATAR_SLOT_NAME(EyeShape)
        AVATAR_SLOT_NAME(EyeShape_Sub)
        AVATAR_SLOT_NAME(StickerFullShot)
        AVATAR_SLOT_NAME(StickerHalfShot)
        AVATAR_SLOT_NAME(Sticker_Sub)
        AVATAR_SLOT_NAME(BodyShape)
        AVATAR_SLOT_NAME(BodyShape_Sub)
        AVATAR_SLOT_NAME(FacialHair)
        AVATAR_SLOT_NAME(FacialHair_Sub)
        AVATAR_SLOT_NAME(FacialJewelry)
        AVATAR_SLOT_NAME(FacialJewelry_Sub)
        AVATAR_SLOT_NAME(Outfit)
        AVATAR_SLOT_NAME(Outfit_Sub)
        AVATAR_SLOT_NAME(EXPANSION_SLOTS_END)
        AVATAR_SLOT_NAME(NONE)
#undef AVATAR_SLOT_NAME
    }
    // The switch has no default, so a number cast by FromInt that matches no enumerator lands
    // here: 500 gives "500".
    return std::to_string(static_cast<int32_t>(slot));
}

std::string AvatarPartSlot::ToString() const {
    const char* path = PhysicalPathOrNull(_slot);
    return path ? path : "";
}

// Orders by slot number, not by equip order: Shoes 14 comes before Top 16, although GetEquipOrder
// gives Top the smaller value. The == and < operators rest on this result.
int AvatarPartSlot::CompareTo(const AvatarPartSlot& other) const {
    return _slot < other._slot ? -1 : (_slot > other._slot ? 1 : 0);
}

int32_t AvatarPartSlot::GetHashCode() const {
    // The sum is made unsigned because signed overflow is undefined in C++; Hair 10 gives
    // 1227147075.
    return static_cast<int32_t>(static_cast<uint32_t>(_slot) + 1227147065u);
}

}  // namespace avatar
