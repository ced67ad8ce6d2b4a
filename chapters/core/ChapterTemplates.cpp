/*
 * Registers the builders that assemble the chapter core's objects from components, and offers two
 * helpers for props and HUD boxes. Registration only stores functions; the components are made
 * later, when a template is built on a fresh root. Names tie the parts together: the wardrobe
 * refers to its props, and the heroine to her speech bubble, by the names registered here. Inside
 * a builder, components are added before the ones that are given pointers to them.
 */
#include "chapters/core/ChapterTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/BubbleMessage.h"
#include "chapters/core/BubbleMessageFactory.h"
#include "chapters/core/ChapterLooks.h"
#include "chapters/core/ChapterTemplateValues.h"
#include "chapters/core/CharacterAttachmentsManager.h"
#include "chapters/core/Nira.h"
#include "chapters/core/NiraWardrobe.h"
#include "chapters/core/Player.h"
#include "chapters/core/abilities/AbilityTemplates.h"
#include "chapters/core/abilities/Shield.h"
#include "chapters/core/abilities/ShieldOffensiveFXController.h"
#include "chapters/core/abilities/ShieldProjectile.h"
#include "core/AppConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "location/core/InteractableDetector.h"

namespace chapters {

namespace {
// Parents the new object first and sets its position afterwards, so `position` is read in the
// parent's space.
engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name, engine::Vector3 position = {}) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent.GetTransform(), false);
    o->GetTransform()->SetLocalPosition(position);
    return o;
}

// The heroine's outfit pieces by chapter level: she starts in her plain outfit and gains a
// headband, a cape and at last a crown (which takes the headband's place). A piece lands on its
// point with no offset, so its look is placed in the point's space: the figure is a capsule 0.5
// wide standing 1.6 high, its head joint 0.1 below the top and its back point 0.15 behind its
// axis (0.1 inside its back).
struct OutfitPiece {
    const char* name;
    const char* point;
    const char* prop;  // nullptr: nothing attached
    std::shared_ptr<engine::Mesh> (*mesh)();
    engine::Bounds box;  // in the point's space
    engine::Color color;
};
constexpr const char* kHeadPoint = "Head";
constexpr const char* kBackPoint = "Back";
// One entry per chapter level, in level order. The boxes add up in the figure's space: the head
// joint is at 1.5, so the crown, centred 0.13 above it and 0.14 high, spans 1.56 to 1.70 around
// the figure's top at 1.6. The back point is at 1.2, so the cape reaches from 0.45 to 1.35. It is
// centred 0.28 behind the axis, just outside the back at 0.25.
const OutfitPiece kOutfitPerLevel[] = {
    {"Plain outfit", kHeadPoint, nullptr, nullptr, {}, {}},
    // A band around the head, a little wider than the head at the joint's height.
    {"Headband", kHeadPoint, "NiraOutfit_Headband", engine::Mesh::CreateCylinder, engine::Bounds({0, 0, 0}, {0.44f, 0.07f, 0.44f}),
     ChapterLooks::OutfitCloth},
    // Hangs from the shoulders to the knees just behind the back, narrower than the figure.
    {"Cape", kBackPoint, "NiraOutfit_Cape", engine::Mesh::CreateCube, engine::Bounds({0, -0.3f, -0.13f}, {0.42f, 0.9f, 0.03f}),
     ChapterLooks::OutfitCloth},
    // Sits on the crown of the head.
    {"Crown", kHeadPoint, "NiraOutfit_Crown", engine::Mesh::CreateCylinder, engine::Bounds({0, 0.13f, 0}, {0.32f, 0.14f, 0.32f}),
     ChapterLooks::OutfitProp},
};

// Creates the two points and then the wardrobe that uses them. The point names come from the same
// constants as the outfit table, so each piece finds its point.
void AddWardrobe(engine::SceneObject& root, engine::Transform* head) {
    auto* points = root.AddComponent<CharacterAttachmentsManager>();
    engine::Transform* back = Child(root, "Back", {0, 1.2f, -0.15f})->GetTransform();
    for (auto [name, at] : {std::pair{kHeadPoint, head}, std::pair{kBackPoint, back}}) {
        CharacterAttachmentsManager::AttachmentPoint& point = points->_attachmentPoints.emplace_back();
        point.Name = name;
        point.Root = at;
    }
    auto* wardrobe = root.AddComponent<NiraWardrobe>();
    wardrobe->_attachmentsManager = points;
    // The plain outfit gets an entry as well, without a template. Skipping it would shift the
    // later pieces down by one level.
    for (const OutfitPiece& piece : kOutfitPerLevel) {
        NiraWardrobe::OutfitAttachment& attachment = wardrobe->AttachmentsPerLevel.emplace_back();
        attachment.Name = piece.name;
        attachment.AttachmentPoint = piece.point;
        if (piece.prop) attachment.Template = piece.prop;
    }
}

void RegisterOutfitProps(engine::Templates& templates) {
    for (const OutfitPiece& piece : kOutfitPerLevel) {
        if (!piece.prop) continue;
        // Capturing `piece` by reference is sound because the table has static storage and
        // outlives the registered function.
        templates.Register(piece.prop, [&piece](engine::SceneObject& root) {
            auto* renderer = root.AddComponent<engine::MeshRenderer>();
            // The bounds must be set before FitToBounds, which reads them back from the renderer
            // to size the mesh.
            renderer->SetLocalBounds(piece.box);
            ChapterLooks::FitToBounds(*renderer, *piece.mesh(), piece.color);
        });
    }
}
}  // namespace

void RegisterChapterTemplates(const ChapterTemplateData& data) {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    auto graph = data.niraAnimator;
    // The graph is captured by value, so it outlives `data`. The tuned record is looked up inside
    // the builder, so one that is kept after registration but before a build still takes effect.
    templates.Register(NiraConstants::FactoryTypes::Characters::Nira, [graph](engine::SceneObject& root) {
        if (auto g = TemplateAnimator(NiraConstants::FactoryTypes::Characters::Nira, graph))
            root.AddComponent<engine::Animator>()->SetController(g);
        // Added before the Nira component, whose `_audioSource` is fetched from the root at the
        // end of this builder.
        root.AddComponent<engine::AudioSource>();
        // Her figure stands on her root and reaches up to her head joint.
        ChapterLooks::AddStandIn(root, *engine::Mesh::CreateCapsule(),
                                 engine::Bounds({0, 0.8f, 0}, {0.5f, 1.6f, 0.5f}), ChapterLooks::Heroine);
        // The figure's box is centred at 0.8 and 1.6 high, so it runs from 0 to 1.6 and the joint
        // sits 0.1 below its top. The outfit boxes rely on this height.
        engine::SceneObject* head = Child(root, Nira::HEAD_JOINT_PATH, {0, 1.5f, 0});
        AddWardrobe(root, head->GetTransform());
        engine::SceneObject* tracker = Child(root, "OffscreenTracker", {0, 1, 0});
        engine::SceneObject* detectorObject = Child(root, "InteractableDetector");
        // The layer and the trigger flag make this a sensing volume that pushes nothing. It sits
        // on its own child so that the layer does not spread to the heroine's root.
        detectorObject->SetLayer(ProximityVolumeLayer);
        detectorObject->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* detector = detectorObject->AddComponent<location::InteractableDetector>();
        // Her own shield: the bash's trigger and glow, and the ring each bash sends ahead of her.
        engine::SceneObject* shield = Child(root, "Shield", {0, 1, 0.4f});
        auto* shieldVolume = shield->AddComponent<engine::SphereCollider>();
        shieldVolume->SetIsTrigger(true);
        shieldVolume->SetRadius(0.5f);
        shield->AddComponent<ShieldOffensiveFXController>();
        auto* bash = shield->AddComponent<Shield>();
        engine::SceneObject* ring = Child(*shield, "ShieldRing");
        auto* ringVolume = ring->AddComponent<engine::SphereCollider>();
        ringVolume->SetIsTrigger(true);
        ringVolume->SetRadius(0.5f);
        // The ring held by the shield is the pattern for the ones sent out, so its volume and its
        // shot component start disabled and it stays inactive at the shield.
        ringVolume->SetEnabled(false);
        auto* ringBody = ring->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the ring is not moved by forces, so its flight has to
        // come from code.
        ringBody->SetIsKinematic(true);
        ringBody->SetUseGravity(false);
        auto* ringShot = ring->AddComponent<ShieldProjectile>();
        ringShot->SetEnabled(false);
        // The ring's glow: each copy goes away with it once the ring is spent.
        auto* ringGlow = ring->AddComponent<engine::ParticleSystem>();
        // Without this the glow would start as soon as the ring is created, before any bash.
        ringGlow->SetPlayOnAwake(false);
        ringGlow->SetStartLifetime(0.3f);
        ringShot->emitter_Ring = ringGlow;
        bash->shieldProjectile = ringShot;
        auto* bubbles = root.AddComponent<BubbleMessageFactory>();
        // Both strings are the name under which the bubble template is registered below. They have
        // to change together with that registration.
        bubbles->Templates.push_back({NiraConstants::FactoryTypes::UI::BubbleMessage,
                                      NiraConstants::FactoryTypes::UI::BubbleMessage});
        auto* nira = root.AddComponent<Nira>();
        nira->offscreenArrowTracker = tracker->GetTransform();
        nira->interactableDetector = detector;
        nira->bubbleMessageFactory = bubbles;
        nira->_audioSource = root.GetComponent<engine::AudioSource>();
    });
    // The player has no figure here, only its component and an audio source.
    templates.Register(NiraConstants::FactoryTypes::Characters::Player, [](engine::SceneObject& root) {
        auto* player = root.AddComponent<Player>();
        player->_audioSource = root.AddComponent<engine::AudioSource>();
    });
    templates.Register(NiraConstants::FactoryTypes::UI::BubbleMessage, [](engine::SceneObject& root) {
        // World space places the bubble in the scene with the character instead of on the screen.
        root.AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
        Child(root, "Text")->AddComponent<engine::Text>();
        root.AddComponent<BubbleMessage>();
    });
    templates.Register("BreakableProp", BuildBreakableProp);
    // Goes into the same registry, under the names the wardrobe's entries carry.
    RegisterOutfitProps(templates);
}

// Works on a root that already exists, so callers can add parts of their own before or after. The
// returned component belongs to `root`.
BreakableFXController* BuildBreakableProp(engine::SceneObject& root) {
    root.AddComponent<engine::BoxCollider>();
    auto* renderer = root.AddComponent<engine::MeshRenderer>();
    // Centred at 0.5 with height 1, the box stands on the root's origin. As with the outfit props,
    // it has to be set before the mesh is fitted.
    renderer->SetLocalBounds(engine::Bounds({0, 0.5f, 0}, {1, 1, 1}));
    ChapterLooks::FitToBounds(*renderer, *engine::Mesh::CreateCube(), ChapterLooks::Prop);
    for (int i = 0; i < 4; ++i) {
        // The pieces form a two by two square at half height: i % 2 picks the x side and i / 2 the
        // z side. For i = 2 that gives x = -0.25 and z = 0.25, and the name "Piece3".
        engine::SceneObject* piece =
            Child(root, "Piece" + std::to_string(i + 1), {(i % 2) * 0.5f - 0.25f, 0.5f, (i / 2) * 0.5f - 0.25f});
        piece->AddComponent<engine::BoxCollider>();
        piece->AddComponent<engine::Rigidbody>();
    }
    auto* prop = root.AddComponent<BreakableFXController>();
    prop->renderer_Main = renderer;
    prop->maxShakeAmount = {10, 10, 10};
    // Both curves run over a build-up from 0 to 1: the shake grows from nothing to full strength,
    // while the colour factor climbs from 1, which is unchanged, to 3.
    prop->buildup_Shake.AddKey(0, 0);
    prop->buildup_Shake.AddKey(1, 1);
    prop->buildup_DiffuseScalar.AddKey(0, 1);
    prop->buildup_DiffuseScalar.AddKey(1, 3);
    return prop;
}

engine::SceneObject* MakeChapterHud(engine::Transform* canvas, const std::string& name) {
    engine::SceneObject* hud =
        core::PanelLayout::Box(canvas, name, {0, 0}, {ChapterHudWidth, ChapterHudHeight});
    // One factor serves all axes, so the layout keeps its proportions and only its width is sure
    // to match the screen. A reference width of 720, for example, would give 0.5 and a height of
    // 1280.
    const float scale = static_cast<float>(core::AppConstants::Settings::Width) / ChapterHudWidth;
    hud->GetTransform()->SetLocalScale(engine::Vector3::One() * scale);
    hud->AddComponent<engine::CanvasGroup>();
    return hud;
}

}  // namespace chapters
