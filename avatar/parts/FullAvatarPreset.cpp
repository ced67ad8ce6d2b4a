/*
 * Converts an outfit between three forms: parts worn in a wardrobe, optional references holding
 * Ids and a value, and backend payload items. Copying goes through CopyPart, which picks the
 * reference by the part's primary slot and fills either the main Id or the sub-part's Id and
 * value. Dressing runs the other way: WearSteps pairs each reference with a catalogue category,
 * PartForStep resolves the part or a fallback, and EquipPart sets up the sub-part and equips both.
 * An absent reference and a present one with an empty Id are distinct states and compare as
 * unequal.
 */
#include "avatar/parts/FullAvatarPreset.h"

#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarMaterialPreset.h"
#include "avatar/parts/AvatarMeshPreset.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartPresets.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "backend/payloads/PayloadAvatar.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace avatar {

using Slot = AvatarPartSlot;

namespace {

// std::string::compare promises only a sign, so the result is reduced to -1, 0 or 1.
int CompareText(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::optional<backend::PayloadAvatarItem> ToItem(const FullAvatarPreset::Reference& reference) {
    if (!reference) return std::nullopt;
    return reference->ToPayloadItem();
}

}  // namespace

// --- references -----------------------------------------------------------------------------

FullAvatarPreset::PartReference::PartReference(const std::optional<backend::PayloadAvatarItem>& item) {
    if (!item) return;
    Id = item->Id.value_or("");
    _subId = item->SubId.value_or("");
    Value = item->Value;
}

backend::PayloadAvatarItem FullAvatarPreset::PartReference::ToPayloadItem() const {
    backend::PayloadAvatarItem item;
    // Both Ids are set even when empty. The raw _subId goes out rather than SubId(), so an unset
    // sub-part Id is not turned into the main Id.
    item.Id = Id;
    item.SubId = _subId;
    item.Value = Value;
    return item;
}

int FullAvatarPreset::PartReference::CompareTo(const PartReference* other) const {
    if (!other) return -1;
    // An empty Id on the other side ends the comparison, so two references without a main Id are
    // equal whatever their _subId and Value.
    if (other->Id.empty()) return Id.empty() ? 0 : -1;
    if (int c = CompareText(Id, other->Id)) return c;
    if (int c = CompareText(SubId(), other->SubId())) return c;
    // Any difference gives the same result: 0.2 against 0.7 and 0.7 against 0.2 both return -1.
    return Value != other->Value ? -1 : 0;
}

bool FullAvatarPreset::PartReference::GetIsValid(const AvatarCollection& catalogue) const {
    // SubId() falls back to Id, so a fully empty reference passes as nothing worn, while a
    // sub-part Id without a main Id fails.
    if (Id.empty() || SubId().empty()) return Id.empty() && SubId().empty();
    IAvatarPart* part = catalogue.GetPart(Id);
    if (!part || !part->IsAssetBundlesLoaded()) {
        engine::Debug::LogWarning("Could not find part with Id: " + Id);
        return false;
    }
    if (SubId() == Id) return true;
    IAvatarPart* sub = part->SubPart();
    // The reference names a separate sub-part from here on, so a part that has none, or is its
    // own, cannot match it.
    if (!sub || sub == part) return false;
    IAvatarPart* named = catalogue.GetPart(SubId());
    if (!named) return false;
    // A named list or range stands for the preset it currently selects, so the answer depends on
    // the catalogue's present selection.
    IAvatarPart* preset = named;
    if (auto* list = dynamic_cast<IAvatarPartPresets*>(named))
        preset = list->CurrentPreset();
    else if (auto* range = dynamic_cast<IAvatarPartRange*>(named))
        preset = range->ValuePreset();
    if (auto* subList = dynamic_cast<IAvatarPartPresets*>(sub)) return subList->ContainsPart(preset);
    return true;
}

// --- payload --------------------------------------------------------------------------------

std::shared_ptr<backend::PayloadAvatar> FullAvatarPreset::ToPayloadAvatar() const {
    auto payload = std::make_shared<backend::PayloadAvatar>();
    payload->Body = ToItem(Body);
    payload->BodyArt = ToItem(BodyArt);
    payload->Top = ToItem(Top);
    payload->Bottom = ToItem(Bottom);
    payload->Eyes = ToItem(Eyes);
    payload->Eyewear = ToItem(Eyewear);
    payload->Eyebrows = ToItem(Eyebrows);
    payload->Hair = ToItem(Hair);
    payload->Face = ToItem(FacialHair);
    payload->Accessories = ToItem(Accessories);
    payload->Shoes = ToItem(Shoes);
    return payload;
}

// Each item is wrapped in a temporary PartReference, so an absent one, Top included, becomes an
// empty reference and passes. Body, body art, eyewear and eyebrows are not examined.
bool FullAvatarPreset::GetIsValid(const backend::PayloadAvatar& payload, const AvatarCollection& catalogue) {
    for (const auto* item : {&payload.Top, &payload.Bottom, &payload.Eyes, &payload.Hair, &payload.Face,
                             &payload.Shoes, &payload.Accessories})
        if (!PartReference(*item).GetIsValid(catalogue)) return false;
    return true;
}

bool FullAvatarPreset::GetIsValid(const Reference& reference, const AvatarCollection& catalogue, bool allowNull) {
    return reference ? reference->GetIsValid(catalogue) : allowNull;
}

bool FullAvatarPreset::GetIsValid(const AvatarCollection& catalogue) const {
    // Unlike in the payload check, Top must be present here; the references below may be absent.
    if (!GetIsValid(Top, catalogue, false)) return false;
    for (const Reference* r : {&Bottom, &Eyes, &Hair, &FacialHair, &Shoes, &Accessories})
        if (!GetIsValid(*r, catalogue, true)) return false;
    return true;
}

// --- copying a wardrobe ---------------------------------------------------------------------

std::shared_ptr<FullAvatarPreset> FullAvatarPreset::CopyCurrentWardrobe(const IWornParts& wardrobe) {
    auto preset = std::make_shared<FullAvatarPreset>();
    // Slots come in pairs, a main slot at an even index followed by its sub-slot: x = 0 reads
    // slots 0 and 1, x = 2 reads 2 and 3. Renumbering the slots without keeping the pairs would
    // match parts with the wrong sub-parts.
    for (int x = 0; x < Slot::STANDARD_SLOTS_COUNT; x += 2) {
        IAvatarPart* part = wardrobe.GetWornPart(Slot::FromInt(x));
        if (!part) continue;
        IAvatarPart* wornSub = wardrobe.GetWornPart(Slot::FromInt(x + 1));
        IAvatarPart* partSub = part->SubPart();
        IAvatarPart* chosen = nullptr;
        if (auto* list = dynamic_cast<IAvatarPartPresets*>(wornSub)) {
            // A worn list is recorded as its selected preset, not as the list itself.
            chosen = list->CurrentPreset();
        } else if (!wornSub || wornSub == part) {
            // Nothing separate is worn in the sub-slot, so the part's own sub-part is taken. It
            // may be null, which CopyPart ignores.
            chosen = partSub;
        } else if (auto* subList = dynamic_cast<IAvatarPartPresets*>(partSub)) {
            if (subList->ContainsPart(wornSub)) {
                // This changes the part's own list, so copying a wardrobe can alter which preset a
                // part has selected.
                subList->SetCurrentPreset(wornSub);
                chosen = wornSub;
            } else {
                // The worn sub-part is not among this part's presets, so the part's own list is
                // recorded instead.
                chosen = partSub;
            }
        } else if (!partSub || partSub == part) {
            // The part has no separate sub-part and stands for both. Copying it again repeats the
            // same Id, and SubId() returns that Id while _subId is empty.
            chosen = part;
        } else {
            chosen = wornSub;
        }
        preset->CopyPart(part);
        preset->CopyPart(chosen);
    }
    return preset;
}

// Adds to this preset instead of building a new one: references that no worn part writes to keep
// what they held.
void FullAvatarPreset::CopyCurrentPlayerWardrobe(const IWornParts& wardrobe) {
    for (const auto& [slot, part] : wardrobe.WornParts()) CopyPart(part);
}

void FullAvatarPreset::CopyPart(IAvatarPart* part) {
    if (!part) return;
    const auto primary = part->PrimarySlot();
    if (!primary) {
        // Appended, not "c" + a temporary: that makes GCC 12 warn falsely (-Wrestrict).
        engine::Debug::LogError(
            std::string("[").append(part->Name()).append(" doesn't define a primary occupying slot."));
        return;
    }
    switch (primary->Slot()) {
        case Slot::Accessory: CopyPartToSlot(part, Accessories); break;
        case Slot::Body: CopyPartToSlot(part, Body); break;
        case Slot::Bottom: CopyPartToSlot(part, Bottom); break;
        case Slot::Eyebrows: CopyPartToSlot(part, Eyebrows); break;
        case Slot::Eyes: CopyPartToSlot(part, Eyes); break;
        case Slot::Hair: CopyPartToSlot(part, Hair); break;
        case Slot::Shoes: CopyPartToSlot(part, Shoes); break;
        case Slot::Top: CopyPartToSlot(part, Top); break;
        case Slot::BodyArt: CopyPartToSlot(part, BodyArt); break;
        case Slot::Eyewear: CopyPartToSlot(part, Eyewear); break;
        case Slot::Face: CopyPartToSlot(part, FacialHair); break;
        case Slot::Accessory_Sub: CopySubPartToSlot(part, Accessories, false); break;
        // The true flag lets a material on body or body art store its gradient position; for the
        // other sub-slots a material leaves Value as it was.
        case Slot::Body_Sub: CopySubPartToSlot(part, Body, true); break;
        case Slot::Bottom_Sub: CopySubPartToSlot(part, Bottom, false); break;
        case Slot::Eyebrows_Sub: CopySubPartToSlot(part, Eyebrows, false); break;
        case Slot::Eyes_Sub: CopySubPartToSlot(part, Eyes, false); break;
        case Slot::Hair_Sub: CopySubPartToSlot(part, Hair, false); break;
        case Slot::Shoes_Sub: CopySubPartToSlot(part, Shoes, false); break;
        case Slot::Top_Sub: CopySubPartToSlot(part, Top, false); break;
        case Slot::BodyArt_Sub: CopySubPartToSlot(part, BodyArt, true); break;
        case Slot::Eyewear_Sub: CopySubPartToSlot(part, Eyewear, false); break;
        case Slot::Face_Sub: CopySubPartToSlot(part, FacialHair, false); break;
        case Slot::Costume_Sub:
        case Slot::Outfit_Sub: CopySubPartToSlot(part, Top, false); break;
        case Slot::Costume:
            // A costume also clears Bottom and Hair. Passing null leaves those references present
            // with an empty Id, which PartForStep reads as nothing to put on, with no fallback.
            CopyPartToSlot(part, Top);
            CopyPartToSlot(nullptr, Bottom);
            CopyPartToSlot(nullptr, Hair);
            break;
        case Slot::Outfit:
            // An outfit clears Bottom but, unlike a costume, leaves Hair alone.
            CopyPartToSlot(part, Top);
            CopyPartToSlot(nullptr, Bottom);
            break;
        default: break;
    }
}

// Writes only the Id. A reference that was already present keeps its _subId and Value.
void FullAvatarPreset::CopyPartToSlot(IAvatarPart* part, Reference& reference) {
    if (!reference) reference.emplace();
    reference->Id = part ? part->Id() : std::string();
}

// Leaves the main Id alone, so main part and sub-part can be copied in either order. Value changes
// only for the kinds of part handled below.
void FullAvatarPreset::CopySubPartToSlot(IAvatarPart* part, Reference& reference, bool isBodyOrBodyArt) {
    if (!reference) reference.emplace();
    reference->_subId = part ? part->Id() : std::string();
    if (!part) return;
    IAvatarPart* own = part->SubPart();
    if (dynamic_cast<AvatarBlendShapePreset*>(part)) {
        // The value comes from the nested sub-part if there is one, else from the part. A nested
        // part of another type makes the cast null, and the value becomes 0.
        auto* shape = dynamic_cast<AvatarBlendShapePreset*>(own ? own : part);
        reference->Value = shape ? shape->GetBlendShapeNormalizedValue(0) : 0.0f;
    } else if (dynamic_cast<AvatarMaterialPreset*>(part) && isBodyOrBodyArt) {
        auto* material = dynamic_cast<AvatarMaterialPreset*>(own ? own : part);
        reference->Value = material ? material->GetGradientNormalizedValue(0) : 0.5f;
    } else if (auto* list = dynamic_cast<AvatarMaterialPresets*>(part)) {
        // The selected preset's Id replaces the list's own Id written above; EquipPart later hands
        // it to SetCurrentPresetId.
        reference->_subId = list->CurrentPresetId();
    }
}

// --- applying -------------------------------------------------------------------------------

std::vector<FullAvatarPreset::WearStep> FullAvatarPreset::WearSteps(const AvatarCollection& catalogue) const {
    // A missing category is passed on as null, which PartForStep reports if that step needs a
    // fallback.
    auto sub = [&](CategoryCollection* category, Slot::AsEnum slot) {
        return category ? AvatarCollection::SlotToSubCategory(category, slot) : nullptr;
    };
    // The order here is the equip order, Bottom before Top. The true flag asks for the category's
    // fallback even when the reference is absent. Each step points into this preset, so the list
    // must not outlive it.
    return {
        {&Bottom, catalogue.GetBottomCategory(), false},
        {&Top, catalogue.GetTopCategory(), false},
        {&Eyes, sub(catalogue.GetEyesCategory(), Slot::EyeShape), false},
        {&Eyewear, sub(catalogue.GetEyesCategory(), Slot::Eyewear), true},
        {&Eyebrows, catalogue.GetEyebrowsCategory(), false},
        {&Hair, catalogue.GetHairCategory(), false},
        {&FacialHair, catalogue.GetFacialHairCategory(), false},
        {&Accessories, catalogue.GetAccessoriesCategory(), false},
        {&Shoes, catalogue.GetShoesCategory(), false},
        {&Body, sub(catalogue.GetBodyCategory(), Slot::BodyShape), true},
        {&BodyArt, sub(catalogue.GetBodyCategory(), Slot::BodyArt), true},
    };
}

// A step that resolves to no part is skipped; nothing is taken off for it here.
void FullAvatarPreset::ApplyFullPreset(AvatarCollection& catalogue, engine::Transform* avatarRoot,
                                       bool isOnScreen) const {
    for (const WearStep& step : WearSteps(catalogue))
        EquipPart(catalogue, step.category, avatarRoot, *step.reference, isOnScreen, step.forceFallback);
}

// Shares WearSteps and PartForStep with ApplyFullPreset, which keeps both in agreement. Sub-parts
// are not listed.
std::vector<IAvatarPart*> FullAvatarPreset::PartsToWear(const AvatarCollection& catalogue) const {
    std::vector<IAvatarPart*> parts;
    for (const WearStep& step : WearSteps(catalogue))
        if (IAvatarPart* part = PartForStep(catalogue, step.category, *step.reference, step.forceFallback))
            parts.push_back(part);
    return parts;
}

// An absent reference gives the fallback only with forceFallback. A present one is looked up by
// Id, and an Id the catalogue does not find gives the fallback even without that flag.
IAvatarPart* FullAvatarPreset::PartForStep(const AvatarCollection& catalogue, ICategoryCollection* category,
                                           const Reference& reference, bool forceFallback) {
    auto fallback = [&]() -> IAvatarPart* {
        if (category) return category->GetFallbackPart();
        engine::Debug::LogError("FullAvatarPreset: the catalogue has no category for this step; it is skipped.");
        return nullptr;
    };
    if (reference) {
        // An empty Id means nothing is worn, as for the Bottom cleared by an outfit; going on to
        // the lookup could put the category's fallback there.
        if (!forceFallback && reference->Id.empty()) return nullptr;
        IAvatarPart* part = catalogue.GetPart(reference->Id);
        return part ? part : fallback();
    }
    return forceFallback ? fallback() : nullptr;
}

// Builds a reference only when none was given and a part was found, so a forced fallback keeps its
// own sub-part and range position.
FullAvatarPreset::Reference FullAvatarPreset::WornReference(const Reference& reference, IAvatarPart* part) {
    if (reference || !part) return reference;
    Reference worn;
    worn.emplace();
    worn->Id = part->Id();
    IAvatarPart* sub = part->SubPart();
    worn->_subId = sub ? sub->Id() : std::string();
    auto* range = dynamic_cast<IAvatarPartRange*>(sub);
    worn->Value = range ? range->NormalizedValue() : 0.0f;
    return worn;
}

void FullAvatarPreset::EquipPart(AvatarCollection& catalogue, ICategoryCollection* category,
                                 engine::Transform* avatarRoot, Reference reference, bool isOnScreen,
                                 bool forceFallback) {
    IAvatarPart* part = PartForStep(catalogue, category, reference, forceFallback);
    if (!part) return;
    // From here the reference is present, either as given or built from the fallback, so the
    // dereferences below hold. It is a by-value copy, and the caller's stays unchanged.
    reference = WornReference(reference, part);
    IAvatarPart* sub = part->SubPart();
    IAvatarPart* subToEquip = sub;
    if (auto* range = dynamic_cast<IAvatarPartRange*>(sub)) {
        // The stored position must be set before ValuePreset is read, because that preset is what
        // gets equipped.
        range->SetNormalizedValue(reference->Value);
        subToEquip = range->ValuePreset();
    } else if (auto* list = dynamic_cast<IAvatarPartPresets*>(sub)) {
        list->SetCurrentPresetId(reference->SubId());
        subToEquip = list->CurrentPreset();
    }
    // On screen the root is set on the part first and Equip takes no argument; otherwise Equip
    // receives the root. Either way the part goes on before its sub-part.
    if (isOnScreen) {
        part->SetRoot(avatarRoot);
        part->Equip();
        if (subToEquip) subToEquip->Equip();
    } else {
        part->Equip(avatarRoot);
        if (subToEquip) subToEquip->Equip(avatarRoot);
    }
}

// --- comparison -----------------------------------------------------------------------------

bool FullAvatarPreset::ComparePartReference(const Reference& left, const Reference& right, int& compareToResult) {
    // Returns true for equal and leaves the detail in compareToResult: present against absent is
    // -1, the reverse 1, both absent 0.
    if (left && right)
        compareToResult = left->CompareTo(&*right);
    else if (left)
        compareToResult = -1;
    else if (right)
        compareToResult = 1;
    else
        compareToResult = 0;
    return compareToResult == 0;
}

// Returns the result of the first differing slot. The name is not compared, so presets with
// different names can be equal.
int FullAvatarPreset::CompareTo(const FullAvatarPreset* other) const {
    if (!other) return -1;
    // Both arrays are compared by index and must list the references in the same order; a new
    // reference has to go into both.
    const Reference* mine[] = {&Body, &BodyArt, &Top, &Bottom, &Eyes, &Eyewear,
                               &Eyebrows, &Hair, &FacialHair, &Accessories, &Shoes};
    const Reference* theirs[] = {&other->Body, &other->BodyArt, &other->Top, &other->Bottom,
                                 &other->Eyes, &other->Eyewear, &other->Eyebrows, &other->Hair,
                                 &other->FacialHair, &other->Accessories, &other->Shoes};
    for (size_t i = 0; i < std::size(mine); ++i) {
        int result = 0;
        if (!ComparePartReference(*mine[i], *theirs[i], result)) return result;
    }
    return 0;
}

bool FullAvatarPreset::WearsSameAs(const FullAvatarPreset& other, const AvatarCollection& catalogue) const {
    const std::vector<WearStep> mine = WearSteps(catalogue), theirs = other.WearSteps(catalogue);
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        auto worn = [&](const WearStep& step) {
            // Only an absent reference in a forced step is resolved to what would be worn. A
            // preset without Eyewear thus matches one that names the fallback eyewear with its own
            // sub-part and value, though == tells them apart.
            if (*step.reference || !step.forceFallback) return *step.reference;
            return WornReference(*step.reference, PartForStep(catalogue, step.category, *step.reference, true));
        };
        int result = 0;
        if (!ComparePartReference(worn(mine[i]), worn(theirs[i]), result)) return false;
    }
    return true;
}

// Hashes addresses, not contents, in line with Equals. An absent reference counts as 0, and
// unsigned arithmetic lets the product wrap. With h = 1 and rh = 2, a step gives 397 ^ 2 = 399.
int32_t FullAvatarPreset::GetHashCode() const {
    uint32_t h = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this));
    for (const Reference* r : {&Body, &BodyArt, &Top, &Bottom, &Eyes, &Eyewear, &Eyebrows, &Hair, &FacialHair,
                               &Accessories, &Shoes}) {
        const uint32_t rh = *r ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&**r)) : 0u;
        h = (h * 397u) ^ rh;
    }
    return static_cast<int32_t>(h);
}

std::string FullAvatarPreset::ToString() const {
    return engine::json::Write(*this);
}

}  // namespace avatar
