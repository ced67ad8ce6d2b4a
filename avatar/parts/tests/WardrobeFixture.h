/*
 * Sets up a wardrobe with an engine, a catalogue, an on-screen and an off-screen avatar and the
 * cameras, using parts that write to a log instead of changing meshes. The constructor fills the
 * catalogue, creates the scene objects, assigns the wardrobe's fields and calls Setup last, when
 * everything it may need is in place. The parts map owns the parts, while the catalogue and its
 * categories are handed plain pointers. Tests change a part's flags, step the engine and compare
 * the log.
 */
#pragma once
// A wardrobe on its own scene objects, with a small catalogue of parts that record what is put on
// and taken off the avatars.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPartCam.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/AvatarWardrobeCam.h"
#include "avatar/parts/tests/TestParts.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "avatar/parts/AvatarRig.h"

namespace avatar::test {

// Writes "on ID@ROOT", "off ID@ROOT" and "unequip ID" to a shared log.
class RecordingPart : public AvatarMeshPreset {
public:
    // Borrowed from the fixture, which sets it in Add. While it is null, nothing is recorded.
    std::vector<std::string>* log = nullptr;
    // Tests change these two flags between engine steps to hold a part back or make it fail; the
    // code under test sees them through the overrides below.
    bool loaded = true;
    bool failed = false;

    // None of these overrides calls the base class, so no renderer is touched and the log alone
    // tells what was put on or taken off.
    void Equip(engine::Transform* root) override { Write("on " + Id() + At(root)); }
    void Unequip(engine::Transform* root) override { Write("off " + Id() + At(root)); }
    void Unequip() override { Write("unequip " + Id()); }
    bool IsAssetBundlesLoaded() const override { return loaded; }
    bool IsAssetBundlesFailed() const override { return failed; }

private:
    static std::string At(engine::Transform* root) { return root ? "@" + root->GetSceneObject()->Name() : "@none"; }
    void Write(const std::string& line) {
        if (log) log->push_back(line);
    }
};

struct WardrobeFixture {
    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::Engine engine{engine::test::QuietOptions()};
    std::shared_ptr<AvatarCollection> catalogue = std::make_shared<AvatarCollection>();
    // Keyed by id. Adding an id a second time frees the earlier part, whose plain pointer the
    // catalogue was given, so ids must be unique within a fixture.
    std::map<std::string, std::shared_ptr<RecordingPart>> parts;
    std::vector<std::string> log;
    // This and the pointers below refer to components and transforms of scene objects made in the
    // constructor. The fixture does not delete them.
    AvatarWardrobe* wardrobe = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* offScreen = nullptr;
    std::vector<AvatarWardrobeCam*> thumbnailCams;
    AvatarPartCam* partCam = nullptr;

    // Thumbnail cameras named "cam256a", "cam256b", "cam512" unless told otherwise.
    explicit WardrobeFixture(std::vector<int> resolutions = {256, 256, 512}) {
        AddCategories(*catalogue);
        Add("top_tee", {S::Top}, catalogue->Top.get())->SetSubPart(MakeColours(S::Top_Sub, {"tee_red", "tee_blue"}));
        Add("top_polo", {S::Top}, catalogue->Top.get());
        Add("bottom_jeans", {S::Bottom}, catalogue->Bottom.get());
        Add("bottom_shorts", {S::Bottom}, catalogue->Bottom.get());
        Add("hair_short", {S::Hair}, catalogue->Hair.get());
        Add("hair_long", {S::Hair}, catalogue->Hair.get());
        // Parts with several slots create conflicts on purpose: outfit_suit lists Top and Bottom
        // besides Outfit, and so competes with top_tee and bottom_jeans.
        Add("outfit_suit", {S::Outfit, S::Top, S::Bottom}, catalogue->Outfit.get());
        Add("costume_robot", {S::Costume, S::Top, S::Hair}, catalogue->Costume.get());
        Add("belt", {S::Accessory, S::Bottom}, catalogue->Accessories.get());
        Add("glasses", {S::Eyewear}, nullptr);
        Add("visor", {S::Eyewear, S::Hair}, nullptr);
        // The hood lists only Hair but asks for Eyewear to be unequipped, whereas the visor above
        // lists both slots.
        Add("hood", {S::Hair}, catalogue->Hair.get())->SetSlotsToUnequip(std::vector<S::AsEnum>{S::Eyewear});
        Add("body", {S::Body}, catalogue->Body.get());
        Add("idle", {S::Animation}, catalogue->Animations.get());
        Add("dance", {S::Animation}, catalogue->Animations.get());
        Add("sticker_wave", {S::StickerFullShot}, catalogue->StickersFullShot.get());

        engine::SceneObject* onScreen = engine::SceneObject::Create("OnScreen");
        animator = onScreen->AddComponent<engine::Animator>();
        // If the JSON yields no controller, the animator simply stays without one and the setup
        // goes on.
        if (auto controller = engine::AnimatorController::FromJson(AvatarRigTemplates::ControllerJson))
            animator->SetController(*controller);
        offScreen = engine::SceneObject::Create("OffScreen")->GetTransform();

        wardrobe = engine::SceneObject::Create("Wardrobe")->AddComponent<AvatarWardrobe>();
        wardrobe->_animatorOnScreenAvatar = animator;
        wardrobe->_transOffScreenAvatar = offScreen;
        // Names go by position, not by size: with {512} the only camera is cam256a at 512. From
        // the fourth on, cameras are all called "cam".
        const char* names[] = {"cam256a", "cam256b", "cam512"};
        for (size_t i = 0; i < resolutions.size(); ++i) {
            engine::SceneObject* o = engine::SceneObject::Create(std::string("Thumb") + std::to_string(i));
            o->AddComponent<engine::Camera>();
            auto* cam = o->AddComponent<AvatarWardrobeCam>();
            // The thumbnail cameras dress the off-screen avatar, which is why their work appears
            // in the log as "@OffScreen".
            cam->_wardrobeAvatarRoot = offScreen;
            thumbnailCams.push_back(cam);
            wardrobe->_thumbnailCameras.push_back({i < 3 ? names[i] : "cam", cam, resolutions[i]});
        }
        engine::SceneObject* partObject = engine::SceneObject::Create("PartCam");
        partObject->AddComponent<engine::Camera>();
        partCam = partObject->AddComponent<AvatarPartCam>();
        wardrobe->_partCamera = partCam;
        wardrobe->SetAvatarCollection(catalogue);
        wardrobe->Setup();
    }

    // Registers a new recording part in the map, in the category if one is given, and in the
    // catalogue. The returned pointer is valid while the map holds the part, and tests use it to
    // change the flags.
    RecordingPart* Add(const std::string& id, std::vector<S::AsEnum> slots, CategoryCollection* category) {
        auto part = MakePart<RecordingPart>(id, std::move(slots));
        part->log = &log;
        parts[id] = part;
        if (category) category->Parts()[id] = part.get();
        catalogue->AddPart(part.get());
        return part.get();
    }

    // Searches the recording parts first, then the colour lists below them: "top_tee" is found in
    // the map, "tee_red_list" and "tee_red" through top_tee's sub-part. An empty or unknown id
    // gives null.
    IAvatarPart* P(const std::string& id) const {
        if (id.empty()) return nullptr;
        if (auto it = parts.find(id); it != parts.end()) return it->second.get();
        // A part without a sub-part is passed over, because dynamic_cast of a null pointer gives
        // null.
        for (const auto& [key, part] : parts)
            if (auto* colours = dynamic_cast<AvatarMaterialPresets*>(part->SubPart())) {
                if (colours->Id() == id) return colours;
                for (const auto& preset : colours->PresetList())
                    if (preset->Id() == id) return preset.get();
            }
        return nullptr;
    }

    // The id in a slot of a map ("" for none).
    static std::string IdIn(const AvatarWardrobe::SlotMap& map, S::AsEnum slot) {
        // A slot that is present but holds null counts as empty, just like a slot that is absent.
        auto it = map.find(slot);
        return it == map.end() || !it->second ? std::string() : it->second->Id();
    }
};

}  // namespace avatar::test
