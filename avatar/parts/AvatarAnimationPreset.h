/*
 * Describes emotes, sticker poses, 3D surroundings and flat background pictures as parts an avatar
 * can wear. Content reaches these types through their JsonFields tables, where a derived table
 * adds its keys to those of its base; the Ref members are left out of the tables and hold scene
 * objects at run time. Wearing goes through the Equip and Unequip overloads, some with a root
 * transform and some without, and the presets differ in which form does the work.
 * AvatarStickerPreset builds on the emote, while the two background types stand on their own.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/parts/AvatarPart.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "host/localization/LocKeyLookup.h"

namespace engine {
class AnimatorController;
class AudioClip;
class AudioSource;
class Material;
class SceneObject;
class Texture2D;
class RawImage;
}  // namespace engine

namespace avatar {

// An emote: the controllers used on screen and on other rigs, its sound and its props.
struct AvatarAnimatorControllerSettings {
    // A prop attached to a rig child while the emote is worn.
    struct PropSetting {
        std::string PropTemplate;  // template key; the instance carries the template's name
        std::string PathToAttach;
        engine::Vector3 LocalPosition;
        engine::Vector3 LocalRotation;  // Euler degrees
        // Starts at one on each axis, because a zero scale would collapse the prop to a point.
        engine::Vector3 LocalScale{1, 1, 1};

        // A path that names no descendant is logged and nothing is attached.
        void Equip(engine::Transform* root) const;
        void Unequip(engine::Transform* root) const;

        // The quoted keys are the stored format: a member can be renamed freely, but a changed key
        // no longer matches existing records.
        static constexpr auto JsonFields() {
            return std::tuple{engine::json::Field("propTemplate", &PropSetting::PropTemplate),
                              engine::json::Field("pathToAttach", &PropSetting::PathToAttach),
                              engine::json::Field("localPosition", &PropSetting::LocalPosition),
                              engine::json::Field("localRotation", &PropSetting::LocalRotation),
                              engine::json::Field("localScale", &PropSetting::LocalScale)};
        }
    };

    // Controllers by name ("AOC_Player_<emote>"): they run the rig's parameters.
    std::string ControllerAnimated;
    std::string ControllerStill;
    // Not in the JSON table below, so reading a record through that table leaves it unset.
    std::shared_ptr<engine::AudioClip> AudioClip;
    std::vector<PropSetting> Props;

    // Unlike Unequip, this is not const: wearing the emote may change the settings object, which
    // matters when several presets share one instance.
    void Equip(engine::Animator* animator, bool isOffscreen);
    void Unequip(engine::Animator* animator) const;

    static constexpr auto JsonFields() {
        using T = AvatarAnimatorControllerSettings;
        return std::tuple{engine::json::Field("controllerAnimated", &T::ControllerAnimated),
                          engine::json::Field("controllerStill", &T::ControllerStill),
                          engine::json::Field("props", &T::Props)};
    }

private:
    std::shared_ptr<const engine::AnimatorController> Controller(const std::string& name);
    // Kept beside the two names and out of the JSON table: these are run-time objects, and a
    // record supplies names alone for them.
    std::shared_ptr<const engine::AnimatorController> _animated, _still;
};

// Sets its trigger on its own object's animator when it starts: props animate once attached.
class TriggeredAnimationProp : public engine::Component {
public:
    std::string _triggerOnStart;
    void WhenStarted() override;
};

// An emote of the avatar.
class AvatarAnimationPreset : public AvatarPart, public IAvatarPartPreset {
public:
    // Shared, not copied: presets holding the same pointer see one another's changes. A record can
    // carry the settings inline under their own key, next to the bundle name below.
    std::shared_ptr<AvatarAnimatorControllerSettings> AnimationSettings;
    std::string AnimationSettingsAssetBundleName;

    std::string Name() const override;
    std::string AssetBundleName() const override { return AnimationSettingsAssetBundleName; }
    bool IsAssetBundlesLoaded() const override;
    // An emote has no use for the list of part transforms, so the call is accepted and ignored.
    void SetParts(const std::vector<engine::Transform*>&) override {}
    void SetRoot(engine::Transform* root) override;
    void Equip() override;
    void Unequip() override;
    void Equip(engine::Transform* root) override;
    void Unequip(engine::Transform* root) override;
    void LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) override;
    void Cleanup() override;

    // Adds three keys to those of AvatarPart. The table sits inside the class because it takes the
    // address of the protected _localizedName.
    static constexpr auto JsonFields() {
        using T = AvatarAnimationPreset;
        return engine::json::Fields<AvatarPart>(
            engine::json::Field("localizedName", &T::_localizedName),
            engine::json::Field("animationSettings", &T::AnimationSettings),
            engine::json::Field("animationSettingsAssetBundleName", &T::AnimationSettingsAssetBundleName));
    }

protected:
    host::LocKeyLookup _localizedName;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::AudioSource> _audioSource;
};

// A sticker pose: an emote with a background, a foreground and a watermark around the avatar.
class AvatarStickerPreset : public AvatarAnimationPreset {
public:
    struct Layer {
        std::shared_ptr<engine::Texture2D> Texture;
        engine::Vector3 Position;
        engine::Vector3 Scale{1, 1, 1};
        static constexpr auto JsonFields() {
            return std::tuple{engine::json::Field("texture", &Layer::Texture),
                              engine::json::Field("position", &Layer::Position),
                              engine::json::Field("scale", &Layer::Scale)};
        }
    };

    // Overriding the forms with a root hides the inherited forms without one for calls made on
    // this type; those can still be reached through a reference to AvatarAnimationPreset.
    void Equip(engine::Transform* root) override;
    void Unequip(engine::Transform* root) override;
    int PlacedLayerCount() const;

    // Chains through AvatarAnimationPreset, so a sticker record accepts the AvatarPart keys, the
    // emote keys and these four.
    static constexpr auto JsonFields() {
        using T = AvatarStickerPreset;
        return engine::json::Fields<AvatarAnimationPreset>(engine::json::Field("graphicTemplate", &T::_graphicTemplate),
                                                           engine::json::Field("background", &T::_background),
                                                           engine::json::Field("foreground", &T::_foreground),
                                                           engine::json::Field("watermark", &T::_watermark));
    }

private:
    std::string _graphicTemplate;
    Layer _background, _foreground, _watermark;
    // One for each layer above. Being outside the JSON table, they are scene state and not
    // content, and a freshly read record leaves them empty.
    engine::Ref<engine::Transform> _backgroundTransform, _foregroundTransform, _watermarkTransform;
};

// Surroundings of the avatar: a skybox and an optional 3D environment.
class AvatarBackgroundPreset : public AvatarPart, public IAvatarPartPreset {
public:
    struct Background {
        std::shared_ptr<engine::Material> skybox;
        std::string environment;  // template key, or none
        float FarClipOverride = 0;
        static constexpr auto JsonFields() {
            return std::tuple{engine::json::Field("skybox", &Background::skybox),
                              engine::json::Field("environment", &Background::environment),
                              engine::json::Field("farClipOverride", &Background::FarClipOverride)};
        }
    };

    float FarClipOverride() const { return _background.FarClipOverride; }
    void SetParts(const std::vector<engine::Transform*>&) override {}
    void Equip() override;
    // The root plays no part here: both forms do the same work, so it may be null.
    void Equip(engine::Transform*) override { Equip(); }
    void Unequip() override;
    engine::SceneObject* SpawnedEnvironment() const { return _spawnedEnvironment.Get(); }

    static constexpr auto JsonFields() {
        return engine::json::Fields<AvatarPart>(engine::json::Field("background", &AvatarBackgroundPreset::_background));
    }

private:
    Background _background;
    engine::Ref<engine::SceneObject> _spawnedEnvironment;
};

// A flat picture behind the avatar (capture backgrounds).
class AvatarBackgroundPreset2D : public AvatarPart, public IAvatarPartPreset {
public:
    bool UsesGlow = false;
    std::string ImageAddress;

    // The image address doubles as the bundle name, so whoever asks for this part's bundle gets
    // the picture's key.
    std::string AssetBundleName() const override { return ImageAddress; }
    bool IsAssetBundlesLoaded() const override;
    void SetParts(const std::vector<engine::Transform*>&) override {}
    // Does nothing without a root, the reverse of AvatarBackgroundPreset: callers must use the
    // form below to show the picture.
    void Equip() override {}
    void Equip(engine::Transform* root) override;
    void Unequip() override;
    void LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) override;
    void Cleanup() override;

    static constexpr auto JsonFields() {
        using T = AvatarBackgroundPreset2D;
        return engine::json::Fields<AvatarPart>(engine::json::Field("usesGlow", &T::UsesGlow),
                                                engine::json::Field("color", &T::_color),
                                                engine::json::Field("imageAddress", &T::ImageAddress));
    }

private:
    engine::Color _color{1, 1, 1, 1};
    engine::Ref<engine::RawImage> _rawImage;
    // Not part of the record, so it describes the state of this instance and starts false with
    // each new one.
    bool _imageFromBundle = false;
};

}  // namespace avatar
