/*
 * Builds the Forest chapter and its herb out of scene objects and stores both builders under their
 * template keys. Registering builds nothing yet: a builder runs when its key is instantiated, on
 * the root it is given. The chapter builder puts the manager on the root first, then makes the
 * effects, the gameplay and the canvas, and hands them over through public fields. Herbs are not
 * built with the chapter; the manager holds their template key.
 */
#include "chapters/forest/ForestTemplates.h"

#include <iterator>
#include <string>

#include "chapters/core/ChapterLooks.h"
#include "chapters/core/ChapterTemplates.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/forest/ForestFX.h"
#include "chapters/forest/ForestGameManager.h"
#include "chapters/forest/ForestGameplay.h"
#include "chapters/forest/ForestGameplayUI.h"
#include "chapters/forest/ForestHerb.h"
#include "chapters/forest/ForestIntroUI.h"
#include "chapters/forest/ForestOutroUI.h"
#include "chapters/game/ChapterObjectParts.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/widgets/AttachedSpeechBubble.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/StandInLook.h"
#include "engine/render/StandInSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "location/ui/LocationCountdownUI.h"
#include "location/ui/UIRadialCountdown.h"

namespace chapters {

namespace {

// A world-space bubble above `at` with its text.
core::AttachedSpeechBubble* ForestBubble(engine::Transform* parent, const std::string& name, engine::Vector3 at) {
    engine::SceneObject* o = ChapterChild(parent, name, at);
    o->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    engine::SceneObject* bubble = core::PanelLayout::Box(o->GetTransform(), "Bubble", {0, 0}, {400, 160});
    core::PanelLayout::Label(bubble->GetTransform(), "Text", "", "", 28, {0, 0}, {380, 140});
    return o->AddComponent<core::AttachedSpeechBubble>();
}

// The seed hangs under the plant with its glow and trail, so a move of the plant carries the seed
// and its particles along.
void BuildForestHerb(engine::SceneObject& root) {
    engine::Transform* pivot = ChapterChild(root.GetTransform(), "Pivot")->GetTransform();
    engine::SceneObject* plant = ChapterChild(pivot, "Herbs_Plant");
    auto* plantLook = plant->AddComponent<engine::MeshRenderer>();
    // Bounds centred at 0.2 with a height of 0.4 make the plant stand on the pivot, from 0 up to
    // 0.4. They are set before the fit, which is given the renderer but no size of its own.
    plantLook->SetLocalBounds(engine::Bounds({0, 0.2f, 0}, {0.3f, 0.4f, 0.3f}));
    ChapterLooks::FitToBounds(*plantLook, *engine::Mesh::CreateCapsule(), ChapterLooks::Herb);
    // The herb fades as it comes into focus and as it flies off: its look blends.
    plantLook->GetMaterial()->SetRenderQueue(engine::Shader::QueueTransparent);
    engine::SceneObject* seed = ChapterChild(plant->GetTransform(), "InsidePlant", {0, 0.2f, 0});
    engine::SceneObject* trail = ChapterChild(seed->GetTransform(), "PF_ParticleTrail");
    trail->AddComponent<engine::ParticleSystem>();
    // Switched off here, so the trail emits nothing until it is activated.
    trail->SetActive(false);
    auto* herb = root.AddComponent<ForestHerb>();
    herb->_emitterSeedGlow = ChapterChild(seed->GetTransform(), "SeedGlow")->AddComponent<engine::ParticleSystem>();
    herb->_promptTapBubble = ForestBubble(root.GetTransform(), "TapBubble", {0, 0.5f, 0});
}

void BuildForestChapter(engine::SceneObject& root) {
    engine::Transform* rootT = root.GetTransform();
    auto* manager = root.AddComponent<ForestGameManager>();
    root.AddComponent<TumbraCollectibleObject>()->_locationGameManager = manager;
    manager->template_Herb = ForestHerbTemplate;

    // The cauldron with its soup and bubbles, the three progress herbs above it, the two bubbles.
    engine::SceneObject* fxObject = ChapterChild(rootT, "ForestFX", {0, 0, 3});
    auto* fx = fxObject->AddComponent<ForestFX>();
    ChapterLooks::AddStandIn(*fxObject, *engine::Mesh::CreateCylinder(),
                             engine::Bounds({0, 0.3f, 0}, {1.2f, 0.6f, 1.2f}), ChapterLooks::Cauldron);
    // The cauldron's bounds, centred at 0.3 and 0.6 high, end at 0.6, so the soup lies on the rim:
    // a disc 0.04 thick and 1.0 wide inside the cauldron's 1.2.
    engine::SceneObject* soup = ChapterChild(fxObject->GetTransform(), "Soup", {0, 0.6f, 0});
    fx->RendererCauldronSoup = engine::GiveStandInLook(
        *soup,
        engine::FitMeshToBounds(*engine::Mesh::CreateCylinder(), engine::Bounds({}, {1.0f, 0.04f, 1.0f})),
        ChapterLooks::CauldronSoup);
    // The Monkey King by his cauldron, and the heroine's figure under her speech bubble.
    ChapterLooks::AddStandIn(*fxObject, *engine::Mesh::CreateCapsule(),
                             engine::Bounds({1.1f, 0.6f, 0}, {0.5f, 1.2f, 0.5f}), ChapterLooks::MonkeyKing);
    // Built on the root and not on the effects object, whose own offset of 3 in depth would move
    // her. Centred at 0.8 and 1.6 tall, she stands on the ground, and her bubble at 1.8 clears her
    // head by 0.2.
    ChapterLooks::AddStandIn(root, *engine::Mesh::CreateCapsule(),
                             engine::Bounds({-2, 0.8f, 1}, {0.5f, 1.6f, 0.5f}), ChapterLooks::Heroine);
    fx->psBubbles = ChapterChild(fxObject->GetTransform(), "Bubbles", {0, 0.7f, 0})->AddComponent<engine::ParticleSystem>();
    fx->psFroth = ChapterChild(fxObject->GetTransform(), "Froth", {0, 0.7f, 0})->AddComponent<engine::ParticleSystem>();
    fx->_audioCauldronBubbles = fxObject->AddComponent<engine::AudioSource>();
    // The herbs collected so far, shown above the cauldron (hidden at scale 0 until then).
    for (int i = 0; i < ForestGameplay::HERBS_TO_COLLECT; ++i) {
        // The offsets run -0.5, 0, 0.5, which centres a row of three; another number of herbs
        // would need other offsets to stay centred.
        engine::SceneObject* herb = ChapterChild(fxObject->GetTransform(), "ProgressHerb" + std::to_string(i),
                                                 {-0.5f + 0.5f * i, 1.8f, 0});
        ChapterLooks::AddStandIn(*herb, *engine::Mesh::CreateSphere(),
                                 engine::Bounds({}, {0.25f, 0.25f, 0.25f}), ChapterLooks::Herb);
        // The order matters: ForestFX shows and hides these by their index in the list.
        fx->progressHerbs.emplace_back(herb->GetTransform());
    }
    const engine::Color idle{0.3f, 0.5f, 0.2f, 1}, win{0.9f, 0.8f, 0.2f, 1}, lose{0.4f, 0.1f, 0.1f, 1};
    // A state's numeric value is its index here, so the rows must keep the order of
    // ForestFX::CauldronStates: Stage1 is row 1 and Stage2 row 2. From row 0 to row 3 only the
    // first colour brightens; the last two rows set all three alike.
    fx->CauldronStateDefs = {{idle, idle, idle},
                             {{0.4f, 0.6f, 0.3f, 1}, idle, idle},
                             {{0.5f, 0.7f, 0.4f, 1}, idle, idle},
                             {{0.6f, 0.8f, 0.5f, 1}, idle, idle},
                             {win, win, win},
                             {lose, lose, lose}};
    fx->MonkeyKingSpeech = ForestBubble(fxObject->GetTransform(), "MonkeyKingSpeech", {0.8f, 2.2f, 0});
    fx->NiraSpeech = ForestBubble(rootT, "NiraSpeech", {-2, 1.8f, 1});
    manager->forestFX = fx;

    // The gameplay, the places the herbs may grow at (a half circle in front), and the Lens.
    engine::SceneObject* playObject = ChapterChild(rootT, "Gameplay");
    auto* play = playObject->AddComponent<ForestGameplay>();
    // The places are bare transforms that mark positions. The chapter tests look up this parent by
    // name, and SpawnedHerbs too, so both names must stay as they are.
    engine::Transform* possible = ChapterChild(playObject->GetTransform(), "PossibleHerbs")->GetTransform();
    // Six places for three herbs leave room for choice. Below three places the gameplay spawns no
    // herb at all and logs an error.
    const engine::Vector3 places[] = {{-3, 0, 2}, {-2, 0, 4}, {-1, 0, 5}, {1, 0, 5}, {2, 0, 4}, {3, 0, 2}};
    for (size_t i = 0; i < std::size(places); ++i) ChapterChild(possible, "Place" + std::to_string(i), places[i]);
    ChapterChild(playObject->GetTransform(), "SpawnedHerbs");
    // The Lens comes from a shared template, which must be registered by now. If nothing can be
    // made from the key, tool_Lens keeps its default and the chapter is built without a Lens.
    if (engine::SceneObject* lensObject = engine::Engine::Current().GetTemplates().Instantiate(
            NiraConstants::FactoryTypes::Spendables::Lens, rootT)) {
        auto* lens = lensObject->AddComponent<LensSpendableAbility>();
        lens->FXController = lensObject->GetComponent<LensFXController>();
        play->tool_Lens = lens;
    }
    play->_audioSource = playObject->AddComponent<engine::AudioSource>();
    manager->gameplay = play;

    // The chapter's canvas: the HUD with the Lens bar and the radial countdown, and the panels.
    engine::SceneObject* canvas = ChapterChild(rootT, "ForestCanvas");
    core::PanelLayout::MakeCanvas(*canvas, 1);
    auto* hud = ChapterPanel<ForestGameplayUI>(canvas->GetTransform(), "ForestHUD");
    // The bar is laid out on the chapter HUDs' larger screen.
    MakeChapterBar(*hud, MakeChapterHud(hud->GetTransform(), "BarFrame")->GetTransform(),
                   {NiraConstants::SpendableAbilities::Tool::Lens});
    engine::SceneObject* countdown = core::PanelLayout::Box(hud->GetTransform(), "Countdown", {-260, 560}, {160, 160});
    // A ring of the time left around a dark face that keeps the seconds readable.
    engine::Image* ring = core::PanelLayout::AddImage(countdown, {0.55f, 0.9f, 0.45f, 1}, false);
    ring->SetSprite(engine::StandInRingSprite(0.78f));
    // A filled image is drawn in part, by its fill amount, which lets the ring show a share of the
    // time.
    ring->SetType(engine::Image::Type::Filled);
    // At 124 wide the face fits the hole in the ring: 0.78 of the ring's 160 is 124.8, so the ring
    // stays uncovered.
    core::PanelLayout::AddImage(core::PanelLayout::Box(countdown->GetTransform(), "Face", {0, 0}, {124, 124}),
                                {0.1f, 0.1f, 0.16f, 1}, false)
        ->SetSprite(engine::StandInRingSprite(0));
    core::PanelLayout::Label(countdown->GetTransform(), "Seconds", "", "", 48, {0, 0}, {120, 120});
    hud->uiCountdown = countdown->AddComponent<location::UIRadialCountdown>();
    play->gameplayUI = hud;
    manager->uiIntro = ChapterPanel<ForestIntroUI>(canvas->GetTransform(), "ForestIntro");
    manager->uiCountdown = ChapterPanel<location::LocationCountdownUI>(canvas->GetTransform(), "ForestCountdown");
    manager->uiOutro = ChapterPanel<ForestOutroUI>(canvas->GetTransform(), "ForestOutro");
}

}  // namespace

void RegisterForestTemplates() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // The shared templates go first: the chapter builder instantiates the Lens and gives the HUD's
    // bar the key of an icon template, and both belong to the shared set.
    RegisterChapterSharedTemplates();
    templates.Register(ForestHerbTemplate, BuildForestHerb);
    templates.Register(ForestChapterTemplate, BuildForestChapter);
}

}  // namespace chapters
