/*
 * Puts emotes, stickers and backgrounds on an avatar and takes them off again. An emote's settings
 * switch the animator's controller and hang props at named places under the root; a sticker adds
 * up to three textured layers, and a background changes the skybox or fills a raw image. Presets
 * with bundled assets need LoadAssetBundles first, since equipping an emote without settings
 * changes nothing on the avatar. For emotes, Equip() works on the root given to SetRoot and
 * reports to the wardrobe, while Equip(root) serves any other root and does not report.
 */
#include "avatar/parts/AvatarAnimationPreset.h"

#include "avatar/parts/AvatarPartLoad.h"
#include "avatar/parts/AvatarRig.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"

namespace avatar {

namespace {
constexpr size_t kControllerPrefixLength = 11;  // "AOC_Player_"
}  // namespace

// --- controller settings ------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> AvatarAnimatorControllerSettings::Controller(const std::string& name) {
    // One slot for the animated controller and one for the still one. The name is compared as
    // well, so a changed controller name builds a new controller instead of returning the old one.
    // Both come from the same JSON and differ only in name.
    auto& cached = name == ControllerAnimated ? _animated : _still;
    if (cached && cached->name == name) return cached;
    auto controller = engine::AnimatorController::FromJson(AvatarRigTemplates::ControllerJson);
    if (!controller) return nullptr;
    controller->name = name;
    cached = std::make_shared<const engine::AnimatorController>(std::move(*controller));
    return cached;
}

void AvatarAnimatorControllerSettings::Equip(engine::Animator* animator, bool isOffscreen) {
    if (!animator) return;
    auto controller = Controller(isOffscreen ? ControllerStill : ControllerAnimated);
    // Equipping the controller that is already in place must not restart the emote, so it is set
    // and played from the beginning only when the name differs.
    if (controller && animator->ControllerName() != controller->name) {
        animator->SetController(controller);
        animator->Play("Emote", -1, 0);
    }
    // Looks at what follows the prefix: "AOC_Player_Idle" gives "Idle". The size check comes first
    // because substr throws when its start lies beyond the end of a shorter name.
    const bool idle = ControllerAnimated.size() >= kControllerPrefixLength &&
                      ControllerAnimated.substr(kControllerPrefixLength) == "Idle";
    if (idle) {
        animator->SetBool("Emote", false);
        animator->SetTrigger("Idle");
    } else {
        animator->SetBool("Emote", true);
    }
}

void AvatarAnimatorControllerSettings::Unequip(engine::Animator* animator) const {
    if (animator) animator->SetBool("Emote", false);
}

void AvatarAnimatorControllerSettings::PropSetting::Equip(engine::Transform* root) const {
    if (!root) return;
    // The path is relative to the root. A rig without that place gets an error in the log and no
    // prop, while the other props are still tried.
    engine::Transform* parent = root->Find(PathToAttach);
    if (!parent) {
        engine::Debug::LogError("The prop [" + PropTemplate + "] has no place at " + PathToAttach + " under " +
                                root->GetSceneObject()->Name() + "; it is not attached.");
        return;
    }
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    engine::SceneObject* prop = templates.Has(PropTemplate) ? templates.Instantiate(PropTemplate, parent) : nullptr;
    if (!prop) {
        engine::Debug::LogError("Unknown prop template [" + PropTemplate + "]");
        return;
    }
    // The prop takes the avatar's layer, so it is drawn along with the avatar it hangs on.
    prop->SetLayerRecursively(root->GetSceneObject()->Layer());
    // Unequip finds the prop by this name, so it has to stay equal to the template key.
    prop->SetName(PropTemplate);
    prop->GetTransform()->SetLocalPosition(LocalPosition);
    prop->GetTransform()->SetLocalEulerAngles(LocalRotation);
    prop->GetTransform()->SetLocalScale(LocalScale);
}

void AvatarAnimatorControllerSettings::PropSetting::Unequip(engine::Transform* root) const {
    if (!root) return;
    // Rebuilds the path that Equip created: a prop "Mic" attached at "Rig/Hand" is looked up as
    // "Rig/Hand/Mic".
    if (engine::Transform* prop = root->Find(PathToAttach + "/" + PropTemplate)) {
        engine::Destroy(prop->GetSceneObject());
        return;
    }
    engine::Debug::LogError("Failed to unequip a [" + PropTemplate + "] from " + root->GetSceneObject()->Name());
}

void TriggeredAnimationProp::WhenStarted() {
    // The trigger goes to an animator on the prop's own object; a prop without one simply stays
    // still.
    if (auto* animator = GetSceneObject()->GetComponent<engine::Animator>()) animator->SetTrigger(_triggerOnStart);
}

// --- emotes -------------------------------------------------------------------------------------

std::string AvatarAnimationPreset::Name() const {
    return _localizedName.KeyIsValid() ? _localizedName.LocalizedString() : AvatarPart::Name();
}

bool AvatarAnimationPreset::IsAssetBundlesLoaded() const {
    // A preset that has no bundled assets counts as loaded from the start.
    return !HasAssetBundleAssets() || _isAssetBundlesLoaded;
}

// Looks up the animator and audio source once, for Equip() to use later. A null root, or one
// without these components, leaves them null, and Equip() then skips that part.
void AvatarAnimationPreset::SetRoot(engine::Transform* root) {
    AvatarPart::SetRoot(root);
    engine::SceneObject* o = root ? root->GetSceneObject() : nullptr;
    _animator = o ? o->GetComponent<engine::Animator>() : nullptr;
    _audioSource = o ? o->GetComponent<engine::AudioSource>() : nullptr;
}

void AvatarAnimationPreset::Equip() {
    if (AnimationSettings) {
        AnimationSettings->Equip(_animator.Get(), false);
        if (engine::AudioSource* audio = _audioSource.Get()) {
            if (AnimationSettings->AudioClip) {
                audio->SetClip(AnimationSettings->AudioClip);
                audio->Play();
            } else {
                // An emote without a clip silences whatever the previous one was playing.
                audio->Stop();
            }
        }
        for (const auto& prop : AnimationSettings->Props) prop.Equip(Root());
    }
    // Reported even when there are no settings, so the wardrobe learns of the choice either way.
    AvatarWardrobe::PartEquipped(this);
}

void AvatarAnimationPreset::Equip(engine::Transform* root) {
    if (!AnimationSettings || !root) return;
    // Asks the given root for its animator instead of using the stored one, and picks the still
    // controller. No sound is played on this path.
    AnimationSettings->Equip(root->GetSceneObject()->GetComponent<engine::Animator>(), true);
    for (const auto& prop : AnimationSettings->Props) prop.Equip(root);
}

void AvatarAnimationPreset::Unequip() {
    Unequip(Root());
}

void AvatarAnimationPreset::Unequip(engine::Transform* root) {
    if (!AnimationSettings || !root) return;
    // Only the props are removed; the animator keeps its controller and state until another emote
    // is equipped.
    for (const auto& prop : AnimationSettings->Props) prop.Unequip(root);
}

void AvatarAnimationPreset::LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) {
    if (IsAssetBundlesLoaded()) {
        if (onDone) onDone();
        return;
    }
    // The preset may be gone by the time the bundle arrives. A weak pointer does not keep it alive
    // for the load: the settings are then dropped, but onDone still runs so that the caller is not
    // left waiting.
    std::weak_ptr<AvatarPart> self = weak_from_this();
    AvatarPart::LoadAssetBundles<AvatarAnimatorControllerSettings>(
        [self, onDone](const std::shared_ptr<AvatarAnimatorControllerSettings>& settings) {
            if (auto part = std::dynamic_pointer_cast<AvatarAnimationPreset>(self.lock()))
                part->AnimationSettings = settings;
            if (onDone) onDone();
        },
        std::move(onError));
}

// Settings that did not come from a bundle are kept, because LoadAssetBundles would never bring
// them back.
void AvatarAnimationPreset::Cleanup() {
    // The loaded state is read before the base clears it.
    if (HasAssetBundleAssets() && _isAssetBundlesLoaded) AnimationSettings.reset();
    AvatarPart::Cleanup();
}

// --- stickers -----------------------------------------------------------------------------------

void AvatarStickerPreset::Equip(engine::Transform* root) {
    AvatarAnimationPreset::Equip(root);
    // The base returns early on a null root but cannot stop this method, so the root is tested
    // again. A sticker without animation settings still gets its layers.
    if (!root) return;
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // Pairs each layer with the reference that remembers its quad, which Unequip needs to remove
    // it.
    for (auto [layer, placed] : {std::pair{&_background, &_backgroundTransform},
                                 std::pair{&_foreground, &_foregroundTransform},
                                 std::pair{&_watermark, &_watermarkTransform}}) {
        if (!layer->Texture) continue;
        engine::SceneObject* quad =
            templates.Has(_graphicTemplate) ? templates.Instantiate(_graphicTemplate, root) : nullptr;
        if (!quad) {
            engine::Debug::LogError("Unknown sticker graphic template [" + _graphicTemplate + "]");
            // Every layer uses the same template, so the remaining ones would fail in the same
            // way.
            return;
        }
        *placed = quad->GetTransform();
        quad->GetTransform()->SetLocalPosition(layer->Position);
        quad->GetTransform()->SetLocalScale(layer->Scale);
        if (auto* renderer = quad->GetComponent<engine::Renderer>())
            if (auto material = renderer->GetMaterial()) material->SetTexture("_MainTex", layer->Texture);
    }
}

void AvatarStickerPreset::Unequip(engine::Transform* root) {
    AvatarAnimationPreset::Unequip(root);
    // The quads are found through the stored references and not under the root, so they go even
    // when the root is null. Clearing the references makes a second call harmless.
    for (auto* placed : {&_backgroundTransform, &_foregroundTransform, &_watermarkTransform}) {
        if (engine::Transform* t = placed->Get()) engine::Destroy(t->GetSceneObject());
        *placed = nullptr;
    }
}

int AvatarStickerPreset::PlacedLayerCount() const {
    int n = 0;
    for (const auto* placed : {&_backgroundTransform, &_foregroundTransform, &_watermarkTransform})
        if (placed->Get()) ++n;
    return n;
}

// --- backgrounds --------------------------------------------------------------------------------

void AvatarBackgroundPreset::Equip() {
    engine::RenderSettings::SetFog(false);
    engine::RenderSettings::SetSkybox(_background.skybox);
    if (!_background.environment.empty()) {
        engine::Templates& templates = engine::Engine::Current().GetTemplates();
        // An unknown template leaves no environment, while the skybox set above stays.
        _spawnedEnvironment =
            templates.Has(_background.environment) ? templates.Instantiate(_background.environment) : nullptr;
    } else {
        _spawnedEnvironment = nullptr;
    }
    AvatarWardrobe::PartEquipped(this);
}

void AvatarBackgroundPreset::Unequip() {
    engine::RenderSettings::SetSkybox(nullptr);
    // A background with only a skybox has nothing spawned to destroy.
    if (engine::SceneObject* environment = _spawnedEnvironment.Get()) engine::Destroy(environment);
    _spawnedEnvironment = nullptr;
}

bool AvatarBackgroundPreset2D::IsAssetBundlesLoaded() const {
    return !HasAssetBundleAssets() || _isAssetBundlesLoaded;
}

void AvatarBackgroundPreset2D::Equip(engine::Transform* root) {
    engine::SceneObject* o = root ? root->GetSceneObject() : nullptr;
    // The raw image must sit on the root object itself; without one nothing is shown, yet the part
    // is still reported as equipped.
    auto* image = o ? o->GetComponent<engine::RawImage>() : nullptr;
    if (image) {
        // Kept because Unequip gets no root to look it up from.
        _rawImage = image;
        image->SetTexture(Image());
        image->SetColor(_color);
        o->SetActive(true);
        // The height is checked because it is the divisor: 1920 by 1080 gives a ratio of about
        // 1.78, and a height of 0 leaves the fitter as it was.
        if (Image() && Image()->Height() > 0)
            if (auto* fitter = o->GetComponent<engine::AspectRatioFitter>())
                fitter->SetAspectRatio(static_cast<float>(Image()->Width()) / static_cast<float>(Image()->Height()));
    }
    AvatarWardrobe::PartEquipped(this);
}

void AvatarBackgroundPreset2D::Unequip() {
    if (engine::RawImage* image = _rawImage.Get()) image->SetTexture(nullptr);
}

void AvatarBackgroundPreset2D::LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) {
    if (IsAssetBundlesLoaded()) {
        if (onDone) onDone();
        return;
    }
    std::weak_ptr<AvatarPart> self = weak_from_this();
    AvatarPart::LoadAssetBundles<engine::Texture2D>(
        [self, onDone](const std::shared_ptr<engine::Texture2D>& texture) {
            if (auto part = std::dynamic_pointer_cast<AvatarBackgroundPreset2D>(self.lock())) {
                part->SetImage(texture);
                // Marks the image as the bundle's, so that Cleanup can tell it from one set
                // directly.
                part->_imageFromBundle = true;
            }
            if (onDone) onDone();
        },
        std::move(onError));
}

void AvatarBackgroundPreset2D::Cleanup() {
    // Drops only an image that a bundle can supply again. This has to happen before the base
    // clean-up, which clears the loaded flag tested here.
    if (_imageFromBundle && _isAssetBundlesLoaded) {
        SetImage(nullptr);
        _imageFromBundle = false;
    }
    AvatarPart::Cleanup();
}

}  // namespace avatar
