/*
 * Compares the constant tables of AppConstants with literal copies: scene names and their bundle
 * scenes, state and prompt keys, enum numbers, and two lookups that take text. The expected values
 * are written out rather than derived, so a changed constant fails here until both places agree.
 * The tests share no state and need no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppConstants.h"

using core::AppConstants;

TEST(AppConstants, SceneTable) {
    struct Row {
        AppConstants::SceneData scene;
        const char* build;
        const char* bundle;  // null: build only
        bool useBundle;
    };
    const Row rows[] = {
        {AppConstants::Scenes::Load(), "Main", nullptr, false},
        {AppConstants::Scenes::GameSelector(), "GameSelector", nullptr, false},
        {AppConstants::Scenes::AvatarCreator(), "AvatarCreator", nullptr, false},
        {AppConstants::Scenes::Games::Gorillas(), "Gorillas", "GorillasScene", true},
        {AppConstants::Scenes::Games::Plumora(), "Plumora", "PlumoraScene", true},
        {AppConstants::Scenes::Games::Tumbra(), "Tumbra", "TumbraScene", true},
        {AppConstants::Scenes::Games::Dashvale(), "Dashvale", "DashvaleScene", true},
        {AppConstants::Scenes::Games::Nira(), "Nira Legacy", "NiraScene", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.build);
        EXPECT_EQ(r.scene.BuildScene, r.build);
        // A null bundle becomes nullopt, so a scene without a bundle scene is told apart from one
        // whose bundle scene has an empty name.
        EXPECT_EQ(r.scene.AssetBundleScene, r.bundle ? std::optional<std::string>(r.bundle) : std::nullopt);
        EXPECT_EQ(r.scene.IsUseAssetBundle, r.useBundle);
    }
    // All() must keep this order, and it leaves out Nira even though the table above gives Nira a
    // bundle scene.
    std::vector<std::string> all;
    for (auto& s : AppConstants::Scenes::Games::All()) all.push_back(s.BuildScene);
    EXPECT_EQ(all, (std::vector<std::string>{"Gorillas", "Plumora", "Tumbra", "Dashvale"}));
}

// These keys can't be guessed from the member names, so renaming a member is no reason to touch
// its text.
TEST(AppConstants, KeysThatDifferFromTheirNames) {
    EXPECT_STREQ(AppConstants::SceneStates::AvatarCreator, "AvatarGame");
    EXPECT_STREQ(AppConstants::SceneStates::Games::Gorillas, "GorillaGame");
    EXPECT_STREQ(AppConstants::SceneStates::Games::Dashvale, "InfiniteRunnerGame");
    EXPECT_STREQ(AppConstants::Prompts::CameraPermissionAsk, "CameraPermissionDenied");
    EXPECT_STREQ(AppConstants::ViewVisit::Homepage, "journalSpawn");
    EXPECT_STREQ(AppConstants::GameStates::FirstTime, "FIRST_TIME");
    EXPECT_FLOAT_EQ(AppConstants::Settings::FixedTimeStep, 0.0334f);
    EXPECT_EQ(static_cast<int>(AppConstants::ZarvoAPIEnviroment::Production), 2);
    EXPECT_EQ(static_cast<int>(AppConstants::Permission::Granted), 4);
}

TEST(AppConstants, ResourceTypeIgnoresCase) {
    // Case is ignored, but the whole word must be known: "coin" and the empty text both give
    // Unknown.
    const std::pair<const char*, AppConstants::ResourceType> cases[] = {
        {"Collectible", AppConstants::ResourceType::Collectible},
        {"SPENDABLE", AppConstants::ResourceType::Spendable},
        {"coin", AppConstants::ResourceType::Unknown},
        {"", AppConstants::ResourceType::Unknown},
    };
    for (auto& [text, type] : cases) EXPECT_EQ(AppConstants::GetResourceType(text), type) << text;
}

TEST(AppConstants, IsAssetBundleSceneMatchesGamesExactly) {
    // Unlike GetResourceType this lookup is case sensitive, so "dashvale" fails. "Nira Legacy" is
    // refused as well, in line with All() leaving it out.
    const std::pair<const char*, bool> cases[] = {
        {"Dashvale", true}, {"dashvale", false}, {"Nira Legacy", false}, {"Main", false}, {"", false}};
    for (auto& [name, expected] : cases) EXPECT_EQ(AppConstants::IsAssetBundleScene(name), expected) << name;
}
