/*
 * Checks, against a test backend, that loading the chapter game's asset bundles leaves the
 * template records where the character builders look for them. The content system is pointed at
 * the backend, the asset bundle manager's load is stepped until its second OnLoaded, and the
 * animator records are then looked up by character key. Last, a character is built from the shared
 * templates, and its animator must use the controller that the record holds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/web/BackendServices.h"
#include "chapters/core/ChapterTemplateValues.h"
#include "chapters/data/ChapterAssetTypes.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TumbraAssetBundleManager.h"
#include "chapters/game/ChapterObjectParts.h"
#include "chapters/game/TumbraGame.h"
#include "core/assets/AssetBundleService.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeGameDataManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Animator.h"
#include "session/data/DefinitionAssetTypes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {

using Characters = chapters::NiraConstants::FactoryTypes::Characters;

TEST(TemplateValuesLoad, TheChapterGamesContentLoadKeepsTheTemplateRecordsForTheBuilders) {
    // The backend outlives the engine, so kept-alive connections close first.
    tools::TestBackend backend;
    engine::Engine engine{engine::test::QuietOptions()};
    session::RegisterDefinitionAssetTypes();
    chapters::RegisterChapterAssetTypes();
    chapters::RegisterTumbraGame();
    engine::content::ContentSettings settings;
    settings.host = tools::ServeGameContent(backend);
    engine::content::Content().Configure(settings);
    core::AssetBundleService* service = core::AssetBundleService::InstanceLazy();
    service->Setup();

    core::FakeAppController app;
    auto* services = engine::SceneObject::Create("Services");
    auto* appData = services->AddComponent<core::FakeAppDataManager>();
    auto* gameData = services->AddComponent<core::FakeGameDataManager>();
    // The labels are stored under the same id that is selected on the next line, so the selected
    // game has a catalog to load.
    appData->assetBundleLabelsById["Tumbra"] = {chapters::TumbraAssetBundleManager::CatalogLabelToLoad};
    appData->SetGameIdSelected("Tumbra");
    appData->SetIsAssetBundlesSupported(true);
    appData->SetGameDataManager(gameData);
    app.appDataManager = appData;
    app.assetBundleService = service;
    backend::BackendServices::SetAppController(&app);

    auto* loader = engine::SceneObject::Create("TumbraScene")->AddComponent<chapters::TumbraAssetBundleManager>();
    loader->Setup();
    int loaded = 0;
    loader->OnLoaded += [&loaded] { ++loaded; };
    // Not yet loaded: the builders' own graphs.
    EXPECT_EQ(chapters::TemplateAnimator(Characters::Nira, nullptr), nullptr);
    loader->Load();
    // Raised at the download, then once the definitions and records are in.
    engine::test::StepUntil(engine, [&] { return loaded == 2; });
    // A load that stalls after the download leaves the count at 1, and the test ends here instead
    // of failing on each lookup below.
    ASSERT_EQ(loaded, 2);

    for (const char* key : {Characters::Nira, Characters::Demon, Characters::MonkeySoldier})
        EXPECT_NE(chapters::TemplateAnimator(key, nullptr), nullptr) << key;
    // Registered after the load, so the builders run with the records already in.
    chapters::RegisterChapterSharedTemplates();
    engine::SceneObject* nira = engine::Engine::Current().GetTemplates().Instantiate(Characters::Nira);
    ASSERT_NE(nira, nullptr);
    auto* animator = nira->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    // Both sides must be the same controller object: a builder that made its own graph would give
    // a pointer that is not null but differs.
    EXPECT_EQ(animator->Controller(), chapters::TemplateAnimator(Characters::Nira, nullptr));
    // app is a local object, so the global pointer to it is cleared before it goes out of scope.
    backend::BackendServices::SetAppController(nullptr);
}

}  // namespace
