/*
 * Checks the runner's content in two ways. The first test reads the catalog and its record files
 * from the source tree, resolves the gameplay data through lookups that work on those files, then
 * follows the names in it to registered templates. The second instantiates templates by name and
 * compares the colours of their meshes. Both register the runner's templates on a fresh engine
 * before they look anything up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/json/JsonRecord.h"
#include "engine/services/FileUtil.h"
#include "runner/content/RunnerTemplates.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/track/RunnerPrefabs.h"
#include "runner/track/TrackObject.h"

namespace runner {
namespace {

// The "Dashvale" records as the content host serves them: every key resolves, every template
// named is registered, and the defaults of the first group hold.
TEST(RunnerContent, TheServedRecordsResolveAndNameRegisteredTemplates) {
    engine::Engine engine;
    RegisterRunnerTemplates();
    const char* source = std::getenv("GAMELAYER_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path root = std::filesystem::path(source) / "tools" / "content-data";
    const auto catalog = nlohmann::json::parse(*engine::File::ReadAllText(root / "catalog.json"));
    // Filled side by side under the same key, and only from the runner's own bundle, so a
    // reference into another bundle counts as missing.
    std::map<std::string, std::filesystem::path> files;
    std::map<std::string, std::string> types;
    for (const auto& e : catalog["entries"]) {
        if (e["bundle"] != "dashvale-runner") continue;
        files[e["key"]] = root / "bundles" / "dashvale-runner" / e["file"].get<std::string>();
        types[e["key"]] = e["type"];
    }
    // An ASSERT inside a lambda leaves only the lambda: after a failed read the test is marked
    // failed but goes on with the record as it stands.
    auto read = [&](const std::string& key, auto& record) {
        ASSERT_TRUE(files.count(key)) << key;
        ASSERT_TRUE(engine::json::Read(*engine::File::ReadAllText(files[key]), record)) << key;
    };
    DashvaleGameplayData data;
    read("Dashvale/GameplayData", data);
    DashvaleGameplayData::Lookups lookups;
    lookups.segment = [&](const std::string& key) {
        auto d = std::make_shared<TrackSegmentData>();
        // For an unknown key operator[] adds an empty type, which fails this comparison, so a
        // missing key and one of the wrong type both give null.
        if (types[key] != "TrackSegmentData") return std::shared_ptr<TrackSegmentData>();
        read(key, *d);
        // Keeps the part after the last slash; without a slash rfind gives npos, npos + 1 wraps to
        // 0 and the whole key is the name.
        d->SetName(key.substr(key.rfind('/') + 1));
        return d;
    };
    lookups.powerup = [&](const std::string& key) {
        auto d = std::make_shared<DashvaleDataSpendable>();
        if (types[key] != "DashvaleDataSpendable") return std::shared_ptr<DashvaleDataSpendable>();
        read(key, *d);
        return d;
    };
    // Cleared after the setup so that the check at the end counts only errors logged from Resolve
    // onwards.
    engine.Log().ClearRecent();
    EXPECT_TRUE(data.Resolve(lookups));
    // A first group of three plain levels, then a group that ends in a villain level.
    ASSERT_EQ(data.LevelsGroups.size(), 2u);
    EXPECT_EQ(data.LevelsGroups[0].Levels.size(), 3u);
    EXPECT_EQ(data.LevelsGroups[0].DistancePerLevel, 200);
    ASSERT_FALSE(data.LevelsGroups[1].Levels.empty());
    EXPECT_TRUE(data.LevelsGroups[1].Levels.back().IsVillainLevel);
    EXPECT_EQ(data.LevelsGroups[1].Levels.back().VillainTemplate, "DashvaleRickshawVillain");
    ASSERT_TRUE(data.TutorialTrackSegment && data.EmptyTrackSegment);
    EXPECT_FALSE(data.CoinsTrackSegments.empty());
    ASSERT_NE(data.GetPowerupData(DashvaleDataSpendable::Type::CoinMagnet), nullptr);
    EXPECT_EQ(data.GetPowerupData(DashvaleDataSpendable::Type::CoinMagnet)->Id, "48d36733-3cdd-4def-8553-de16b02b7886");
    EXPECT_EQ(data.GetPowerupData(DashvaleDataSpendable::Type::SpeedBoost)->Id, "3640c71e-0f39-4467-aa46-061933ad2751");
    // Full grids, and every cell names a track object template.
    std::vector<std::shared_ptr<TrackSegmentData>> all{data.TutorialTrackSegment, data.EmptyTrackSegment};
    // Gathers the five lists behind the two single segments; the ASSERT above keeps those two from
    // being null when they are dereferenced below.
    for (const auto* list : {&data.ObstaclesTrackSegments, &data.CoinsTrackSegments, &data.MovingObstaclesTrackSegments,
                             &data.SpeedLanesTrackSegments, &data.PowerupsTrackSegments})
        all.insert(all.end(), list->begin(), list->end());
    for (const auto& segment : all)
        for (const std::string& cell : segment->ObjectsGrid)
            if (!cell.empty()) {
                engine::SceneObject* prefab = RunnerPrefabs::Get(cell);
                ASSERT_NE(prefab, nullptr) << cell;
                EXPECT_NE(prefab->GetComponent<TrackObject>(), nullptr) << cell;
            }
    EXPECT_NE(RunnerPrefabs::Get(data.Life), nullptr);
    for (const auto& [key, type] : types)
        if (type == "Template") {
            // A template record is JSON with a "template" field, and it is that name, not the
            // record's key, that must be registered.
            const auto j = nlohmann::json::parse(*engine::File::ReadAllText(files[key]));
            EXPECT_TRUE(engine.GetTemplates().Has(j["template"].get<std::string>())) << key;
        }
    for (const auto& [type, message] : engine.Log().Recent()) EXPECT_NE(type, engine::LogType::Error) << message;
}

// Every kind of thing a run shows has a model of its own colour, so that a screenshot tells them
// apart; the tutorial markers stay unseen.
TEST(RunnerContent, TheTemplatesShowEachKindInItsOwnColour) {
    engine::Engine engine;
    RegisterRunnerTemplates();
    struct Case {
        const char* key;
        bool shown;
    };
    const Case cases[] = {
        {"DashvaleObstacle", true},          {"DashvaleCoins", true},
        {"DashvaleLife", true},              {"DashvalePowerupSuperSpeed", true},
        {"DashvalePowerupCoinMagnet", true}, {"DashvaleSpeedLane", true},
        {"DashvaleRickshawVillain", true},   {"DashvaleRickshawProjectile", true},
        {"DashvaleTrackSegment", true},      {"DashvaleTutorialSwipeUp", false},
        {"DashvaleTutorialEnd", false},
    };
    std::map<std::string, std::string> keyOfColour;
    for (const Case& c : cases) {
        engine::SceneObject* o = engine::InstantiateTemplate(c.key);
        ASSERT_NE(o, nullptr) << c.key;
        // A set, so several renderers of one template may share a colour and still count as one.
        std::set<std::string> colours;
        for (engine::MeshRenderer* r : o->GetComponentsInChildren<engine::MeshRenderer>()) {
            auto material = r->GetSharedMaterial();
            ASSERT_TRUE(material && material->HasProperty("_Color")) << c.key;
            const engine::Color k = material->GetColor("_Color");
            EXPECT_GT(r->GetBounds().Size().Magnitude(), 0.1f) << c.key;
            // Alpha is left out, so two templates that differ only in transparency count as the
            // same colour.
            colours.insert(std::to_string(k.r) + " " + std::to_string(k.g) + " " + std::to_string(k.b));
        }
        // For a marker, 0 colours means that no mesh renderer was found at all, as each one found
        // would add a colour.
        EXPECT_EQ(colours.size(), c.shown ? 1u : 0u) << c.key;
        for (const std::string& colour : colours) {
            // emplace keeps the earlier entry when the colour is taken, so the failure message can
            // name both templates.
            auto [at, added] = keyOfColour.emplace(colour, c.key);
            EXPECT_TRUE(added) << c.key << " has the colour of " << at->second;
        }
    }
}

}  // namespace
}  // namespace runner
