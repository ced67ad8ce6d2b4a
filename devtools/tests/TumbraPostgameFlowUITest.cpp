/*
 * Runs the post-game flow on hand-made records, without a chapter being played. Register enters
 * the flow's template and a scene whose button calls Show; the scene builder gives the component
 * one record of each kind. Show builds the flow if there is none yet, has GetData turn each record
 * into the screen data the flow takes, queues the results in list order and starts the flow. The
 * player's choices come back through the bound handlers, which only write a log line.
 */
#include "devtools/tests/TumbraPostgameFlowUITest.h"

#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"
#include "chapters/scene/postgame/TumbraSpendablesCollectedSummaryUI.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace devtools {

namespace {

using chapters::CollectibleCollectionFlowUITumbra;

void BuildPostgameFlowPanel(engine::SceneObject& root) {
    // Given 10 where the scene's own canvas gets 0, so that the flow lies over the Show button.
    core::PanelLayout::MakeCanvas(root, 10);
    CollectibleCollectionFlowUITumbra* flow = CollectibleCollectionFlowUITumbra::Create(root.GetTransform());
    // In a chapter the flow dims the play behind it; here nothing is behind it but the scene's
    // Show button, which an opaque backdrop hides while the flow is shown.
    if (auto* backdrop = flow->GetSceneObject()->GetComponent<engine::Image>()) backdrop->SetColor({0, 0, 0, 1});
}

// Makes an empty record of kind T and names it. The name is used only in the warning Show writes
// for a skipped record.
template <class T>
std::shared_ptr<T> OutroAsset(const std::string& name) {
    auto asset = std::make_shared<T>();
    asset->name = name;
    return asset;
}

// One asset of each kind, in the order a won chapter shows them.
std::vector<std::shared_ptr<TumbraOutroData>> PostgameSceneParameters() {
    auto xp = OutroAsset<TumbraOutroTestDataXP>("XP");
    xp->Parameters.XPGained = 120;
    xp->Parameters.XPRemainingToLevelUp = 80;
    xp->Parameters.CurrentLevel = 2;
    // Agrees with the figures above when the gain is all the progress made in this level: 120 /
    // (120 + 80) = 0.6.
    xp->Parameters.PercentToNextLevel = 0.6f;
    auto levelUp = OutroAsset<TumbraOutroTestDataLevelUp>("LevelUp");
    levelUp->Parameters.XPGained = 200;
    levelUp->Parameters.NewLevel = 3;
    levelUp->Parameters.ChapterName = "Kingdom";
    auto weapon = OutroAsset<TumbraOutroTestDataWeaponUnlocked>("WeaponUnlocked");
    weapon->Parameters.Name = "Lightning";
    weapon->Parameters.Description = "Strikes the nearest demon.";
    weapon->Parameters.Color = {0.3f, 0.6f, 1, 1};
    auto chapter = OutroAsset<TumbraOutroTestDataChapterUnlocked>("ChapterUnlocked");
    chapter->Parameters.Name = "Forest";
    chapter->Parameters.Color = {0.2f, 0.8f, 0.3f, 1};
    auto summary = OutroAsset<TumbraPostgameTrainingSummaryFlowUITestParameters>("TrainingSummary");
    summary->ItemNames = {"Arrow", "Shield"};
    // One entry per name, both without an icon. GetData pairs the two lists by position.
    summary->ItemIcons = {nullptr, nullptr};
    auto training = OutroAsset<TumbraPostgameTrainingNewWeaponFlowUITestParameters>("TrainingNewWeapon");
    training->Parameters.NewWeaponName = "Bow";
    training->Parameters.ChapterName = "Training";
    // Moved in whole: assigning the literal makes GCC 12 warn falsely (-Wrestrict).
    training->Parameters.LevelNumber = std::string("1");
    // This list, not the order of building above, decides the order of the screens: the summary is
    // built fifth but comes first.
    return {summary, xp, levelUp, weapon, chapter, training};
}

void BuildPostgameFlowScene(engine::Scene) {
    engine::SceneObject* canvas =
        engine::SceneObject::CreateWith<engine::RectTransform>("TumbraPostgameFlowUITest");
    core::PanelLayout::MakeCanvas(*canvas, 0);
    auto* test = canvas->AddComponent<TumbraPostgameFlowUITest>();
    // The other settings keep their defaults, so the scene plays a win (didWin is true) through
    // the template registered as FlowTemplate.
    test->parameters = PostgameSceneParameters();
    core::PanelLayout::AddButton(canvas->GetTransform(), "Show", "", "Show", {0, -600})->onClick +=
        engine::Bind(test, &TumbraPostgameFlowUITest::Show);
}

}  // namespace

void TumbraPostgameFlowUITest::Register() {
    engine::Engine& e = engine::Engine::Current();
    if (!e.GetTemplates().Has(FlowTemplate)) e.GetTemplates().Register(FlowTemplate, BuildPostgameFlowPanel);
    if (!e.Scenes().HasScene(SceneName)) e.Scenes().RegisterScene(SceneName, BuildPostgameFlowScene);
}

void TumbraPostgameFlowUITest::Show() {
    // The flow is built and bound on the first press that succeeds and reused while the reference
    // holds. A failed press leaves collectionFlow empty, so the next one tries again.
    if (!collectionFlow) {
        engine::SceneObject* instance = engine::InstantiateTemplate(uiTemplate);
        auto* flow =
            instance ? instance->GetComponentInChildren<CollectibleCollectionFlowUITumbra>(true) : nullptr;
        if (!flow) {
            engine::Debug::LogError("TumbraPostgameFlowUITest: the template \"" + uiTemplate +
                                    "\" holds no post-game flow; nothing is shown");
            // Without this, each failed press would leave another useless instance in the scene.
            if (instance) engine::Destroy(instance);
            return;
        }
        collectionFlow = flow;
        flow->Setup();
        using T = TumbraPostgameFlowUITest;
        // Assigned rather than added, so each callback has this component's handler alone.
        flow->OnOutroFlowCompleted = engine::Bind(this, &T::OutroFinished);
        flow->OnPlayNowFromTraining = engine::Bind(this, &T::PlayNowFromTraining);
        flow->OnReturnToHomepageSelected = engine::Bind(this, &T::ReturnToHomepage);
        flow->OnPlayAgainSelected = engine::Bind(this, &T::PlayAgain);
        flow->OnKeepTrainingSelected = engine::Bind(this, &T::KeepTraining);
        flow->OnGoToTrainingSelected = engine::Bind(this, &T::GoToTraining);
    }
    CollectibleCollectionFlowUITumbra* flow = collectionFlow.Get();
    for (const auto& asset : parameters) {
        // A null entry in the list is allowed: dynamic_cast on a null pointer gives null, so
        // GetData returns nothing and the warning below prints an empty name.
        std::shared_ptr<chapters::ITumbraOutroUIData> data = GetData(asset.get());
        // An empty entry would end the flow at that screen; the rest of the list still runs.
        if (!data) {
            engine::Debug::LogWarning("TumbraPostgameFlowUITest: skipped the asset \"" +
                                      (asset ? asset->name : "") + "\", which describes no post-game screen");
            continue;
        }
        flow->AddOutroScreen(std::move(data));
    }
    // Runs even when every asset was skipped. didWin is read at this point, so a change to it
    // takes effect on the next press.
    flow->ExecuteScreens(didWin);
}

// Tries the record kinds one after another and builds a new object for the one that fits, so the
// flow works on its own copy and a later press starts from the unchanged record. The summary is
// assembled from its two lists; the other kinds already hold their screen data and are copied. The
// order of the casts has no effect, as none of these kinds derives from another.
std::shared_ptr<chapters::ITumbraOutroUIData> TumbraPostgameFlowUITest::GetData(
    const TumbraOutroData* asset) {
    if (auto* summary = dynamic_cast<const TumbraPostgameTrainingSummaryFlowUITestParameters*>(asset)) {
        auto data = std::make_shared<
            chapters::TumbraSpendablesCollectedSummaryUI::TumbraOutroUIDataSpendablesEarnedScreen>();
        // Names beyond the end of the icon list get a null icon: with two names and one icon, the
        // first name gets the icon and the second gets null. A name listed twice ends as one entry
        // with the later icon.
        for (size_t i = 0; i < summary->ItemNames.size(); ++i)
            data->SpendablesCollected[summary->ItemNames[i]] =
                i < summary->ItemIcons.size() ? summary->ItemIcons[i] : nullptr;
        data->DoShowKeepGoingButton = false;
        return data;
    }
    // The argument arrives as a const reference; decay_t strips both, so make_shared creates a
    // modifiable object of the record's exact type.
    auto copy = [](const auto& parameters) {
        return std::make_shared<std::decay_t<decltype(parameters)>>(parameters);
    };
    if (auto* a = dynamic_cast<const TumbraPostgameTrainingNewWeaponFlowUITestParameters*>(asset))
        return copy(a->Parameters);
    if (auto* a = dynamic_cast<const TumbraOutroTestDataXP*>(asset)) return copy(a->Parameters);
    if (auto* a = dynamic_cast<const TumbraOutroTestDataLevelUp*>(asset)) return copy(a->Parameters);
    if (auto* a = dynamic_cast<const TumbraOutroTestDataWeaponUnlocked*>(asset)) return copy(a->Parameters);
    if (auto* a = dynamic_cast<const TumbraOutroTestDataChapterUnlocked*>(asset)) return copy(a->Parameters);
    // A new kind of TumbraOutroData ends up here until it has a cast of its own above, and Show
    // then skips it with a warning.
    return nullptr;
}

// The six handlers share this signature to fit the flow's callbacks; the string they receive is
// not logged.
void TumbraPostgameFlowUITest::OutroFinished(const std::string&) {
    engine::Debug::Log("OnOutroFinished");
}
void TumbraPostgameFlowUITest::ReturnToHomepage(const std::string&) {
    engine::Debug::Log("ReturnToHomepage");
}
void TumbraPostgameFlowUITest::PlayAgain(const std::string&) {
    engine::Debug::Log("PlayAgain");
}
void TumbraPostgameFlowUITest::GoToTraining(const std::string&) {
    engine::Debug::Log("GoToTraining");
}
void TumbraPostgameFlowUITest::PlayNowFromTraining(const std::string&) {
    engine::Debug::Log("PlayNowFromTraining");
}
void TumbraPostgameFlowUITest::KeepTraining(const std::string&) {
    engine::Debug::Log("KeepTraining");
}

}  // namespace devtools
