/*
 * Builds parts, a rig and a catalogue's categories in code, so that tests need no authored
 * content. MakePart and MakeColours make parts that are not yet bound to anything, and MakeRig
 * makes the scene hierarchy whose renderers they can be bound to. AddCategories fills a catalogue
 * with empty categories that name their fallback parts by id only; a test adds the parts
 * themselves. MakeRig creates scene objects, and the tests that call it create an engine
 * beforehand.
 */
#pragma once
// Small parts built in code, as content would author them.
#include <memory>
#include <string>
#include <vector>

#include "avatar/parts/AvatarMaterialPreset.h"
#include "avatar/parts/AvatarMeshPreset.h"
#include "avatar/parts/AvatarWardrobe.h"

namespace avatar::test {

using S = AvatarPartSlot;

// The caller holds the only reference to the new part. Physical slots left out are passed on as
// nullopt and not as an empty list, so "not given" stays distinct from "none".
template <class T = AvatarMeshPreset>
std::shared_ptr<T> MakePart(std::string id, std::vector<S::AsEnum> slots,
                            std::optional<std::vector<S::AsEnum>> physical = std::nullopt) {
    auto part = std::make_shared<T>();
    part->SetId(std::move(id));
    part->SetSlots(std::move(slots));
    part->SetPhysicalSlots(std::move(physical));
    return part;
}

// A colour list of the given preset ids in the part's sub slot.
inline std::shared_ptr<AvatarMaterialPresets> MakeColours(S::AsEnum subSlot, std::vector<std::string> ids) {
    // The list's id comes from its first preset: tee_red and tee_blue give "tee_red_list". The
    // empty case needs its own id because front() must not be called on an empty vector.
    auto list = MakePart<AvatarMaterialPresets>(ids.empty() ? "colours" : ids.front() + "_list", {subSlot});
    std::vector<std::shared_ptr<AvatarMaterialPreset>> presets;
    for (auto& id : ids) presets.push_back(MakePart<AvatarMaterialPreset>(id, {subSlot}));
    list->SetPresets(std::move(presets));
    return list;
}

// The worn parts of a wardrobe, as a map.
class FakeWornParts : public IWornParts {
public:
    // A vector, so WornParts returns the entries in the order the test wrote them. If a slot is
    // listed twice, GetWornPart returns the first entry; a slot not listed gives null. The parts
    // are not owned and must outlive their use here.
    std::vector<std::pair<S::AsEnum, IAvatarPart*>> slots;
    IAvatarPart* GetWornPart(S::AsEnum slot) const override {
        for (const auto& [s, p] : slots)
            if (s == slot) return p;
        return nullptr;
    }
    std::vector<std::pair<S::AsEnum, IAvatarPart*>> WornParts() const override { return slots; }
};

}  // namespace avatar::test

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace avatar::test {

// A rig with the physical slot children, each with a renderer of one material named like its
// path's last part.
inline engine::Transform* MakeRig(const std::string& name = "Rig") {
    engine::SceneObject* root = engine::SceneObject::Create(name);
    // Walks the path from the root and creates only the steps that do not exist yet, so
    // "Clothes/Top" and "Clothes/Bottom" share one Clothes object. The renderer goes on the last
    // object of the path.
    auto child = [&](const std::string& path, bool skinned) {
        engine::Transform* parent = root->GetTransform();
        size_t start = 0;
        while (true) {
            const size_t slash = path.find('/', start);
            // For "Clothes/Top" the first slash is at 7, which gives "Clothes" and moves start to
            // 8. The next search finds no slash, so the rest, "Top", is the last step and the loop
            // ends.
            const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::Transform* next = parent->Find(part);
            if (!next) {
                engine::SceneObject* o = engine::SceneObject::Create(part);
                o->GetTransform()->SetParent(parent, false);
                next = o->GetTransform();
            }
            parent = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        engine::SceneObject* o = parent->GetSceneObject();
        engine::Renderer* r = nullptr;
        if (skinned) {
            auto* s = o->AddComponent<engine::SkinnedMeshRenderer>();
            // The order fixes the indices that tests rely on: Thin is 0 and Wide is 1.
            s->SetBlendShapeNames({"Thin", "Wide"});
            s->SetSharedMesh(engine::Mesh::CreateQuad());
            r = s;
        } else {
            o->AddComponent<engine::MeshFilter>();
            r = o->AddComponent<engine::MeshRenderer>();
        }
        // Each renderer gets a new material, so painting one child does not change another. The
        // common name Cloth is what tests look for in the names of instances.
        auto m = engine::Material::Create("Avatar/Standard");
        m->SetName("Cloth");
        r->SetSharedMaterials({m});
    };
    for (const char* p : {"Clothes/Top", "Clothes/Bottom", "Clothes/HeadCover", "Clothes/Shoes", "Clothes/Accessories",
                          "Clothes/Eyewear", "Clothes/Face_Accessories"})
        child(p, false);
    // These two are the only skinned children, so blend shape weights can be read from them alone.
    child("Head", true);
    child("Brows", true);
    return root->GetTransform();
}

}  // namespace avatar::test

#include "avatar/parts/AvatarCollection.h"

namespace avatar::test {

// The fallback is stored as an id, and nothing here checks that a part with that id exists. Left
// out, it is an empty string.
inline std::shared_ptr<CategoryCollection> MakeCategory(std::string id, S::AsEnum slot, std::string fallback = "") {
    auto c = std::make_shared<CategoryCollection>();
    c->SetId(std::move(id));
    c->SetPrimarySlot(slot);
    c->SetFallbackPart(std::move(fallback));
    return c;
}

// The sixteen categories with the eye and body sub-categories.
inline void AddCategories(AvatarCollection& catalogue) {
    catalogue.ComingSoon = MakeCategory("coming_soon", S::NONE);
    catalogue.Body = MakeCategory("body", S::Body);
    // Sub-categories are added to the object assigned just above, so that assignment has to come
    // first. The body category has no fallback of its own, but each of its sub-categories does.
    catalogue.Body->AddSubCategory(MakeCategory("body_shape", S::BodyShape, "body_range"));
    catalogue.Body->AddSubCategory(MakeCategory("body_art", S::BodyArt, "body_art_none"));
    catalogue.Top = MakeCategory("top", S::Top, "top_tee");
    catalogue.Bottom = MakeCategory("bottom", S::Bottom, "bottom_jeans");
    catalogue.Outfit = MakeCategory("outfit", S::Outfit);
    catalogue.Costume = MakeCategory("costume", S::Costume);
    catalogue.Hair = MakeCategory("hair", S::Hair, "hair_short");
    catalogue.Eyes = MakeCategory("eyes", S::Eyes);
    catalogue.Eyes->AddSubCategory(MakeCategory("eye_shape", S::EyeShape, "eyes_round"));
    catalogue.Eyes->AddSubCategory(MakeCategory("eyewear", S::Eyewear, "eyewear_none"));
    catalogue.Eyebrows = MakeCategory("eyebrows", S::Eyebrows, "brows_soft");
    catalogue.Face = MakeCategory("face", S::FacialHair, "face_none");
    catalogue.Accessories = MakeCategory("accessories", S::Accessory, "accessory_none");
    catalogue.Shoes = MakeCategory("shoes", S::Shoes, "shoes_sneaker");
    catalogue.Animations = MakeCategory("animations", S::Animation, AvatarConstants::Ids::Animations::Idle);
    catalogue.StickersFullShot = MakeCategory("stickers_full", S::StickerFullShot);
    catalogue.StickersHalfShot = MakeCategory("stickers_half", S::StickerHalfShot);
    catalogue.Backgrounds = MakeCategory("backgrounds", S::Background, "plain");
}

}  // namespace avatar::test
