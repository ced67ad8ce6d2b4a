#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/data/TrackSegmentData.h"
#include "runner/track/TrackObject.h"
#include "runner/track/TrackSegment.h"
#include "runner/track/TrackSpawnerSource.h"

namespace runnertest {

using runner::TrackObject;
using Kind = TrackObject::TrackObjectType;

// A track object template: a trigger box, `coins` child coins for a coin row.
inline void RegisterTrackObject(const std::string& key, Kind type, int rows = 1, std::vector<int> grid = {1},
                                int coins = 0) {
    // Captures by copy because the builder can run after this call has returned, when the
    // arguments are gone.
    engine::Engine::Current().GetTemplates().Register(key, [=](engine::SceneObject& root) {
        auto* t = root.AddComponent<TrackObject>();
        t->Type = type;
        t->TotalRows = rows;
        t->OccupationGrid = grid;
        root.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        for (int i = 0; i < coins; ++i) {
            engine::SceneObject* c = engine::SceneObject::Create("Coin" + std::to_string(i));
            c->GetTransform()->SetParent(root.GetTransform(), false);
            // Coins sit one unit apart along z from the root: three coins stand at z 0, 1 and 2,
            // each half a unit up.
            c->GetTransform()->SetLocalPosition(engine::Vector3(0, 0.5f, static_cast<float>(i)));
        }
    });
}

inline void RegisterSegmentTemplate(const std::string& key = "Segment") {
    engine::Engine::Current().GetTemplates().Register(key, [](engine::SceneObject& root) {
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(false);
        root.AddComponent<runner::TrackSegment>();
    });
}

// A grid of `rows` rows whose every row is `row`, free of obstacles unless `occupied`.
inline std::shared_ptr<runner::TrackSegmentData> Segment(const std::string& name, int rows,
                                                          std::vector<std::string> row = {"", "", ""},
                                                          bool occupied = false) {
    auto d = std::make_shared<runner::TrackSegmentData>();
    d->TotalRows = rows;
    // ObjectsGrid is one flat list, row after row: 2 rows of 3 names give 6 entries. The
    // occupation grid below is nested instead, with three columns whatever the width of `row`.
    for (int r = 0; r < rows; ++r) d->ObjectsGrid.insert(d->ObjectsGrid.end(), row.begin(), row.end());
    d->ObstaclesOccupationGrid.assign(static_cast<size_t>(rows), std::vector<int>(3, occupied ? 1 : 0));
    d->SetName(name);
    return d;
}

// The run as the spawner reads it, with the answers set by the test.
class FakeRun : public engine::Component, public runner::TrackSpawnerSource {
public:
    std::shared_ptr<runner::DashvaleGameplayData> data = std::make_shared<runner::DashvaleGameplayData>();
    runner::DashvaleLevelData level;
    float distance = 0;
    int lives = 3;

    std::shared_ptr<const runner::DashvaleGameplayData> GetGameplayDataShared() const override { return data; }
    // Points into this component, so a change to `level` shows at the next read and the pointer
    // must not outlive the component.
    const runner::DashvaleLevelData* GetLevelDataForTrackSpawner() const override { return &level; }
    float GetDistanceToPlayer(const engine::Transform*) const override { return distance; }
    int GetLives() const override { return lives; }
};

// Matches by substring among the entries Recent() returns, so an empty text counts each error
// there.
inline int ErrorsContaining(engine::Engine& e, const std::string& text) {
    int n = 0;
    for (const auto& [type, message] : e.Log().Recent())
        if ((type == engine::LogType::Error) && message.find(text) != std::string::npos) ++n;
    return n;
}

inline int WarningsContaining(engine::Engine& e, const std::string& text) {
    int n = 0;
    for (const auto& [type, message] : e.Log().Recent())
        if ((type == engine::LogType::Warning) && message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace runnertest
