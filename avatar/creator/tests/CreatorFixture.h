/*
 * Builds a whole creator scene in one constructor, so that a test can drive the screen by stepping
 * the engine and then look at what it did. Templates and categories come first, then two avatars,
 * the wardrobe with its cameras, and last the screen, which is handed the wardrobe and the
 * catalogue. Tests put parts into the catalogue with Add and read the wardrobe's two logs to see
 * which shots were asked for. Scene objects live in the engine, while the fixture itself holds on
 * to the parts, because the catalogue is given raw pointers.
 */
#pragma once
// The creator screen from its template on a canvas, over a wardrobe with one 512 thumbnail
// camera and a small catalogue built in code.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarCategorySelectorUI.h"
#include "avatar/creator/AvatarCreatorTemplates.h"
#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarPartSelectorUI.h"
#include "avatar/creator/AvatarSelectorTileUI.h"
#include "avatar/creator/AvatarSubSelectorUI.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarMaterialPreset.h"
#include "avatar/parts/AvatarMeshPreset.h"
#include "avatar/parts/AvatarRig.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/AvatarWardrobeCam.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace avatar::test {

using S = AvatarPartSlot;

// Remembers every thumbnail request; the shots themselves are taken as the wardrobe takes them.
class RecordingWardrobe : public AvatarWardrobe {
public:
    // Parts are stored by id rather than by pointer, so an entry stays readable whatever later
    // happens to the part.
    struct Request {
        std::string camera;
        std::vector<std::string> ids;
        int from = 0;
    };
    // Entries are in call order and nothing here clears them; a test interested in later requests
    // has to clear the list or remember its size.
    std::vector<Request> refreshes;
    std::vector<std::string> rangeShots;

    // Logs first and then forwards, so the entry is there before the base does its work. The ids
    // keep the order of the presets, and every pointer is dereferenced, so the list must not hold
    // null.
    void RefreshSnapshots(const std::string& camera, const std::vector<IAvatarPart*>& presets, int from) override {
        Request r{camera, {}, from};
        for (IAvatarPart* p : presets) r.ids.push_back(p->Id());
        refreshes.push_back(r);
        AvatarWardrobe::RefreshSnapshots(camera, presets, from);
    }
    // Only the range's id is logged; camera, value and shot count pass straight through.
    // Overriding this overload hides the base's others by name, which the using-declaration below
    // undoes.
    void TakeSnapshots(const std::string& camera, IAvatarPartRange* range, float value, int shots) override {
        rangeShots.push_back(range->Id());
        AvatarWardrobe::TakeSnapshots(camera, range, value, shots);
    }
    using AvatarWardrobe::TakeSnapshots;
};

struct CreatorFixture {
    // Declared first so that it is constructed before the members and scene objects that need it,
    // and destroyed after them.
    engine::Engine engine{engine::test::QuietOptions()};
    std::shared_ptr<AvatarCollection> catalogue = std::make_shared<AvatarCollection>();
    // Shared hold on every part made by Add, since the catalogue and the categories receive only
    // raw pointers.
    std::vector<std::shared_ptr<AvatarPart>> owned;
    // This pointer and the three below are set by the constructor and point into the scene; the
    // fixture must not delete them.
    RecordingWardrobe* wardrobe = nullptr;
    AvatarCreatorUI* screen = nullptr;
    engine::Transform* onScreen = nullptr;
    engine::Transform* offScreen = nullptr;

    CreatorFixture() {
        // Both registrations must precede the InstantiateTemplate calls below, which look the
        // templates up.
        AvatarCreatorTemplates::Register();
        RegisterAvatarRigTemplates();
        catalogue->Initialize({}, false, nullptr);
        AddCategories();

        engine::SceneObject* onScreenAvatar = engine::InstantiateTemplate(AvatarRigTemplates::InGame);
        onScreenAvatar->SetName("OnScreenAvatar");
        engine::SceneObject* offScreenAvatar = engine::InstantiateTemplate(AvatarRigTemplates::InGame);
        offScreenAvatar->SetName("OffScreenAvatar");
        // Moved 100 units along x, where the two thumbnail cameras also stand, three units in
        // front on z. That keeps the on-screen avatar away from the spot being photographed.
        offScreenAvatar->GetTransform()->SetPosition({100, 0, 0});
        onScreen = onScreenAvatar->GetTransform();
        offScreen = offScreenAvatar->GetTransform();

        engine::SceneObject* holder = engine::SceneObject::Create("Wardrobe");
        // The holder stays inactive until the cameras, avatars and points of view are assigned, so
        // code that runs on activation finds a wired wardrobe.
        holder->SetActive(false);
        wardrobe = holder->AddComponent<RecordingWardrobe>();
        engine::SceneObject* cameraObject = engine::SceneObject::Create("ThumbnailCamera");
        cameraObject->GetTransform()->SetPosition({100, 1, -3});
        cameraObject->AddComponent<engine::Camera>();
        auto* thumbnails = cameraObject->AddComponent<AvatarWardrobeCam>();
        thumbnails->_wardrobeAvatarRoot = offScreen;
        // The id must equal the one AddCategories gives to its categories, or their thumbnail
        // requests would name no camera.
        wardrobe->_thumbnailCameras.push_back({"cam", thumbnails, 512});
        // A second camera, for batches that run beside the strips' (the sticker shots).
        engine::SceneObject* stickerObject = engine::SceneObject::Create("StickerCamera");
        stickerObject->GetTransform()->SetPosition({100, 1, -3});
        stickerObject->AddComponent<engine::Camera>();
        auto* stickers = stickerObject->AddComponent<AvatarWardrobeCam>();
        stickers->_wardrobeAvatarRoot = offScreen;
        wardrobe->_thumbnailCameras.push_back({"stickers", stickers, 512});
        wardrobe->_transOffScreenAvatar = offScreen;
        // A rig without a child of this name leaves the animator unset instead of failing here.
        if (engine::Transform* rig = onScreen->Find("Rig"))
            wardrobe->_animatorOnScreenAvatar = rig->GetSceneObject()->GetComponent<engine::Animator>();
        engine::SceneObject* live = engine::SceneObject::Create("LiveCamera");
        wardrobe->_liveCamera = live->AddComponent<engine::Camera>();
        // The points of view: "Body" (the default) and the categories' "cam".
        for (const char* name : {"Body", "cam"})
            wardrobe->_avatarCameras.push_back(engine::SceneObject::Create(name)->AddComponent<engine::Camera>());
        holder->SetActive(true);

        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*canvas, 0);
        engine::SceneObject* built = engine::InstantiateTemplate(AvatarCreatorTemplates::Screen, canvas->GetTransform());
        screen = built->GetComponent<AvatarCreatorUI>();
        // The wardrobe and the live camera go in before the catalogue, so they are in place when
        // the screen receives its categories.
        AvatarCreatorTemplates::AssignScene(*screen, wardrobe, onScreen, live->GetComponent<engine::Camera>());
        screen->SetAvatarCollection(catalogue);
    }

    AvatarCategorySelectorUI* Categories() const { return screen->_avatarCategorySelectorUI.Get(); }
    AvatarPartSelectorUI* Parts() const { return screen->_avatarPartSelectorUI.Get(); }
    AvatarSubSelectorUI* Sub() const { return Parts()->SubSelector(); }

    // Fills the catalogue with twelve top-level categories and four sub-categories, all
    // photographed by the same camera.
    void AddCategories() {
        struct C {
            // A pointer to member lets one loop assign twelve different fields. That assignment is
            // what keeps the category alive, as AddCategoryCollection is given only a raw pointer.
            std::shared_ptr<CategoryCollection> AvatarCollection::*member;
            const char* id;
            S::AsEnum slot;
        };
        const C categories[] = {
            {&AvatarCollection::Body, "body", S::Body},          {&AvatarCollection::Top, "top", S::Top},
            {&AvatarCollection::Bottom, "bottom", S::Bottom},    {&AvatarCollection::Outfit, "outfit", S::Outfit},
            {&AvatarCollection::Costume, "costume", S::Costume}, {&AvatarCollection::Hair, "hair", S::Hair},
            {&AvatarCollection::Eyes, "eyes", S::Eyes},          {&AvatarCollection::Eyebrows, "eyebrows", S::Eyebrows},
            {&AvatarCollection::Face, "face", S::Face},          {&AvatarCollection::Accessories, "accessories", S::Accessory},
            {&AvatarCollection::Shoes, "shoes", S::Shoes},       {&AvatarCollection::Animations, "animations", S::Animation},
        };
        for (const C& c : categories) {
            auto category = std::make_shared<CategoryCollection>();
            category->SetId(c.id);
            category->SetFallbackName(c.id);
            category->SetPrimarySlot(c.slot);
            category->SetWardrobeCameraId("cam");
            (*catalogue).*c.member = category;
            catalogue->AddCategoryCollection(category.get());
        }
        // Has to follow the loop above, because the parents must exist: eye_shape and eyewear go
        // under Eyes, body_shape and body_art under Body.
        for (auto [id, slot] : {std::pair{"body_shape", S::BodyShape}, std::pair{"body_art", S::BodyArt},
                                std::pair{"eye_shape", S::EyeShape}, std::pair{"eyewear", S::Eyewear}}) {
            auto sub = std::make_shared<CategoryCollection>();
            sub->SetId(id);
            sub->SetFallbackName(id);
            sub->SetPrimarySlot(slot);
            sub->SetWardrobeCameraId("cam");
            (slot == S::EyeShape || slot == S::Eyewear ? catalogue->Eyes : catalogue->Body)->AddSubCategory(sub);
            catalogue->AddCategoryCollection(sub.get());
        }
    }

    // Makes a part whose id is also its display name and registers it with the catalogue. With a
    // category it is also entered in that category's parts under the same id; with null, only the
    // catalogue knows it.
    template <class T = AvatarMeshPreset>
    std::shared_ptr<T> Add(const std::string& id, S::AsEnum slot, CategoryCollection* category, int sortOrder = 0,
                           int lockState = AvatarPart::LockStates::Unlocked) {
        auto part = std::make_shared<T>();
        part->SetId(id);
        part->SetDisplayName(id);
        part->SetSlots({slot});
        part->SetSortOrderValue(sortOrder);
        part->SetLockState(lockState);
        owned.push_back(part);
        catalogue->AddPart(part.get());
        if (category) category->Parts().Insert(id, part.get());
        return part;
    }

    // A thumbnail as the wardrobe's camera would hand it over.
    static std::shared_ptr<engine::Texture2D> Thumbnail(const std::string& name) {
        // Much smaller than a real 512 shot, so tests should tell thumbnails apart by name or
        // pointer and not by size.
        auto texture = std::make_shared<engine::Texture2D>(8, 8);
        texture->SetName(name);
        return texture;
    }

    // Runs whole engine frames one after another; zero or a negative count runs none.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }
};

}  // namespace avatar::test
