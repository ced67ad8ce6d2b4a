/*
 * Gives avatar parts their shared behaviour: the slots they take, how they sort, which slots clash
 * with another part's, and how they bind to a rig. The authored slot lists are enums, which the
 * getters turn into AvatarPartSlot values on first use and keep in mutable caches until a slot
 * setter drops them. SetRoot looks up the rig children, hands them to the sub-class through
 * SetParts and then binds a separate sub-part; the one-argument ToggleTransformsToHide does
 * nothing before that. The caches are filled inside const getters without a lock, so first calls
 * from two threads must not overlap.
 */
#include "avatar/parts/AvatarPart.h"

#include <algorithm>

#include "avatar/parts/AvatarMeshPreset.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace avatar {

const AvatarPart::EquipSortComparer AvatarPart::EquipSorter{};

namespace {

const std::vector<AvatarPartSlot>* Cached(
    std::optional<std::optional<std::vector<AvatarPartSlot>>>& cache,
    const std::optional<std::vector<AvatarPartSlot::AsEnum>>& authored) {
    // The outer optional says whether the list was converted yet, the inner one whether a list was
    // authored. A missing list is thus remembered as missing, while an authored empty list gives a
    // pointer to an empty vector. The pointer leads into the cache and dies with the next
    // ResetCaches.
    if (!cache) cache = authored ? std::optional(AvatarPartSlot::FromEnums(*authored)) : std::nullopt;
    return *cache ? &**cache : nullptr;
}

bool Contains(const std::vector<AvatarPartSlot>& slots, const AvatarPartSlot& slot) {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

bool HasPhysicalSlots(const IAvatarPart* part) {
    const auto* slots = part->PhysicalSlots();
    return slots && !slots->empty();
}

}  // namespace

std::optional<std::string> AvatarPart::LockStates::FromInt(int32_t value) {
    switch (value) {
        case Unlocked: return UnlockedText;
        case CodeRedemption: return CodeRedemptionText;
        case Challenge: return ChallengeText;
        case Seasonal: return SeasonalText;
        default: return std::nullopt;
    }
}

int AvatarPart::EquipSortComparer::Compare(const IAvatarPart* x, const IAvatarPart* y) const {
    const bool xBlend = dynamic_cast<const AvatarBlendShapePreset*>(x) != nullptr;
    const bool yBlend = dynamic_cast<const AvatarBlendShapePreset*>(y) != nullptr;
    // The blend-shape test comes first, so it outweighs the slots: a blend-shape preset without
    // physical slots still sorts after a part that has them.
    if (xBlend != yBlend) return xBlend ? 1 : -1;
    const bool xPhysical = HasPhysicalSlots(x);
    const bool yPhysical = HasPhysicalSlots(y);
    if (!xPhysical || !yPhysical) {
        // Two parts without physical slots count as equal, whatever their category, so their
        // relative order is up to the sort used.
        if (xPhysical == yPhysical) return 0;
        return xPhysical ? 1 : -1;
    }
    const auto xs = x->CategorySlot();
    const auto ys = y->CategorySlot();
    return xs < ys ? -1 : (xs > ys ? 1 : 0);
}

void AvatarPart::OnLoaded(const engine::content::AsyncOperationHandle<std::shared_ptr<AvatarPart>>& operation) {
    _loader = operation;
}

std::string AvatarPart::Name() const {
    return _name.empty() ? _assetName : _name;
}

IAvatarPart* AvatarPart::SubPart() const {
    // The self case is a flag because a shared_ptr to the part itself would keep it alive for
    // ever. Callers that walk down sub-parts must check for this answer or they loop.
    if (_subPartIsSelf) return const_cast<AvatarPart*>(this);
    return _subPart.get();
}

void AvatarPart::Cleanup() {
    if (_loader.IsValid()) engine::content::Content().Release(_loader);
    // Clearing the handle keeps a second Cleanup from releasing it again.
    _loader = {};
    _isAssetBundlesLoaded = false;
}

const std::vector<AvatarPartSlot>* AvatarPart::PhysicalSlots() const {
    return Cached(_physicalPartSlots, _physicalSlots);
}

const std::vector<AvatarPartSlot>* AvatarPart::PhysicalSlotsToHide() const {
    return Cached(_physicalPartSlotsToHide, _physicalSlotsToHide);
}

const std::vector<AvatarPartSlot>* AvatarPart::SlotsToUnequip() const {
    return Cached(_partSlotsToUnequip, _slotsToUnequip);
}

const std::vector<AvatarPartSlot>& AvatarPart::LogicalSlots() const {
    // Unlike the other three lists, a missing one becomes empty here, so callers get a reference
    // and need no null check.
    if (!_partSlots) _partSlots = _slots ? AvatarPartSlot::FromEnums(*_slots) : std::vector<AvatarPartSlot>{};
    return *_partSlots;
}

std::optional<AvatarPartSlot> AvatarPart::PrimarySlot() const {
    const auto& slots = LogicalSlots();
    if (slots.empty()) return std::nullopt;
    // The first standard slot wins even when a non-standard one is listed before it; CategorySlot
    // takes the front entry regardless, so the two can differ.
    for (const AvatarPartSlot& s : slots)
        if (s.Slot() < AvatarPartSlot::STANDARD_SLOTS_COUNT) return s;
    return slots.front();
}

AvatarPartSlot::AsEnum AvatarPart::CategorySlot() const {
    const auto& slots = LogicalSlots();
    return slots.empty() ? AvatarPartSlot::STANDARD_SLOTS_COUNT : slots.front().Slot();
}

int32_t AvatarPart::SortOrder() const {
    // 32-bit wrap-around, as the stored orders were computed.
    uint32_t order = static_cast<uint32_t>(_sortOrder);
    order += IsAssetBundlesLoaded() ? 0u : 10000u;
    order += _isNew ? 0u : 100000u;
    // Lower sorts first, so new and loaded parts lead. With a stored order of 5, a loaded, not new
    // Seasonal part gets 5 + 100000 + 3000 = 103005, and a loaded, new CodeRedemption part gets 5
    // - 1000000 = -999995.
    order += static_cast<uint32_t>(LockStates::GetSortOrder(LockStateValue()) * 1000);
    return static_cast<int32_t>(order);
}

int AvatarPart::CompareTo(const IAvatarPart& other) const {
    const int32_t a = SortOrder();
    const int32_t b = other.SortOrder();
    if (a != b) return a < b ? -1 : 1;
    const int c = Name().compare(other.Name());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

SlotSet AvatarPart::GetConflictsWith(const IAvatarPart& other) const {
    SlotSet result;
    const auto mine = CategorySlot();
    const auto theirs = other.CategorySlot();
    // Parts of the same category report no conflict, nor do two parts whose categories are both
    // 1000 or above. Two parts without logical slots share the fallback category and end here too.
    if (mine == theirs || (mine >= 1000 && theirs >= 1000)) return result;
    const auto& myLogical = LogicalSlots();
    const auto& otherLogical = other.LogicalSlots();
    bool shared = false;
    for (const auto& s : myLogical) shared = shared || Contains(otherLogical, s);
    for (const auto& s : otherLogical) shared = shared || Contains(myLogical, s);
    // One common slot brings in the slots of both parts: {1, 2} against {2, 3} gives {1, 2, 3}.
    if (shared) {
        result.insert(myLogical.begin(), myLogical.end());
        result.insert(otherLogical.begin(), otherLogical.end());
    }
    // Looks just at what this part hides, so the result can depend on which part is asked. If this
    // part hides 3 and the other takes {3, 4}, both 3 and 4 are added.
    if (const auto* hide = PhysicalSlotsToHide())
        for (const auto& s : *hide)
            if (Contains(otherLogical, s)) result.insert(otherLogical.begin(), otherLogical.end());
    return result;
}

std::vector<engine::Transform*> AvatarPart::FindPhysicalChildren(engine::Transform* root) const {
    std::vector<engine::Transform*> children;
    if (const auto* slots = PhysicalSlots()) {
        children.reserve(slots->size());
        for (const AvatarPartSlot& slot : *slots) {
            const auto path = AvatarPartSlot::ToPhysicalPath(slot.Slot());
            // A null is stored rather than skipped, so that index i of the result still belongs to
            // slot i of PhysicalSlots.
            children.push_back(root && path ? root->Find(*path) : nullptr);
        }
    }
    return children;
}

void AvatarPart::SetRoot(engine::Transform* root) {
    _root = root;
    SetParts(FindPhysicalChildren(root));
    IAvatarPart* sub = SubPart();
    // The sub-part searches the rig with its own physical slots. Without the check against this, a
    // part that is its own sub-part would recurse without end.
    if (sub && sub != this) sub->SetRoot(root);
}

engine::Transform* AvatarPart::Root() const {
    return _root.Get();
}

void AvatarPart::ToggleTransformsToHide(bool isVisible) {
    ToggleTransformsToHide(_root.Get(), isVisible);
}

void AvatarPart::ToggleTransformsToHide(engine::Transform* root, bool isVisible) {
    const auto* hide = PhysicalSlotsToHide();
    if (!root || !hide) return;
    for (const AvatarPartSlot& slot : *hide) {
        const char* path = AvatarPartSlot::PhysicalPathOrNull(slot.Slot());
        engine::Transform* child = path ? root->Find(path) : nullptr;
        if (child) child->GetSceneObject()->SetActive(isVisible);
    }
}

void AvatarPart::LoadAssetBundles(PartCallback onDone, PartErrorCallback) {
    // The base has no bundle to wait for, so it reports success at once, before returning.
    if (onDone) onDone();
}

void AvatarPart::LogLoadFailure(const std::string& assetBundleName, std::exception_ptr error) {
    engine::Debug::LogWarning("Error loading assets for: " + assetBundleName);
    // Each error and its inner errors in turn: message, newline, trace (none is kept here).
    std::exception_ptr current = error;
    while (current) {
        std::exception_ptr inner;
        try {
            std::rethrow_exception(current);
        } catch (const std::nested_exception& nested) {
            // Exceptions made with std::throw_with_nested are both the thrown type and
            // std::nested_exception. This handler must stand before the std::exception one, which
            // would otherwise catch them and lose the inner error.
            inner = nested.nested_ptr();
            try {
                // std::nested_exception has no what(), so the same error is thrown again to reach
                // its message.
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string(e.what()) + "\n");
            } catch (...) {
            }
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string(e.what()) + "\n");
        } catch (...) {
            engine::Debug::LogWarning("unknown error\n");
        }
        // A null inner pointer ends the walk.
        current = inner;
    }
}

void AvatarPart::SetSlots(std::vector<AvatarPartSlot::AsEnum> slots) {
    _slots = std::move(slots);
    ResetCaches();
}

void AvatarPart::SetPhysicalSlots(std::optional<std::vector<AvatarPartSlot::AsEnum>> slots) {
    _physicalSlots = std::move(slots);
    ResetCaches();
}

void AvatarPart::SetPhysicalSlotsToHide(std::optional<std::vector<AvatarPartSlot::AsEnum>> slots) {
    _physicalSlotsToHide = std::move(slots);
    ResetCaches();
}

void AvatarPart::SetSlotsToUnequip(std::optional<std::vector<AvatarPartSlot::AsEnum>> slots) {
    _slotsToUnequip = std::move(slots);
    ResetCaches();
}

void AvatarPart::ResetCaches() {
    // Must follow each change to an authored list, since a filled cache is not compared with its
    // source. Pointers and references handed out by the slot getters are invalid afterwards.
    _physicalPartSlots.reset();
    _physicalPartSlotsToHide.reset();
    _partSlotsToUnequip.reset();
    _partSlots.reset();
}

}  // namespace avatar
