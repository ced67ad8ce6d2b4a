#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "runner/data/DashvaleEnvironmentData.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace runner {

class DashvaleGameplayData;
class TrackObject;
class TrackSegmentData;

// One piece of the track: builds the objects of its grid, dressed with the theme's obstacles,
// rows at a fixed spacing, and may later take one extra life in a free area.
class TrackSegment : public engine::Component {
public:
    using Theme = DashvaleEnvironmentData::Theme;

    void WhenCreated() override;

    // Rebuilds the content: returns the objects still parented here to their pools, then spawns
    // the objects of every cell.
    void Init(std::shared_ptr<const DashvaleGameplayData> gameplayData,
              std::shared_ptr<const TrackSegmentData> trackSegmentData, Theme theme, float distanceBetweenRows);
    // The segment's one chance of a life since its Init; true when one was placed.
    bool SpawnLife(int currentPlayerLives, float distanceBetweenRows);

    void PositionTrackObjectsOnRows(float distanceBetweenRows);
    // A random theme obstacle of the placeholder's footprint, or null.
    engine::SceneObject* GetTrackObjectTemplateThatMatchesPlaceholder(Theme theme, const TrackObject& placeholder) const;
    TrackObject* SpawnTrackObject(engine::SceneObject* prefab, const engine::Vector3& position,
                                  const engine::Quaternion& rotation);
    // Column 0 is local x 1, column 1 x 0, column 2 x -1; any other column x 0.
    static engine::Vector3 GetSpawnPos(int column);

    float Length() const { return _length; }
    bool HasSpawnedLife() const { return _hasSpawnedLife; }
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }
    const TrackSegmentData* Data() const { return _trackSegmentData.get(); }
    // The live objects of a row (lives included); empty for a row it has none of.
    std::vector<TrackObject*> RowObjects(int row) const;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    std::shared_ptr<const DashvaleGameplayData> _gameplayData;
    std::map<int, std::vector<engine::Ref<TrackObject>>> _trackObjects;
    std::shared_ptr<const TrackSegmentData> _trackSegmentData;
    float _length = 0;
    bool _hasSpawnedLife = false;
};

}  // namespace runner
