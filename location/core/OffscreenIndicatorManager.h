#pragma once
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "location/core/OffscreenIndicatorItem.h"

namespace engine {
class SceneObject;
}

namespace location {

// Edge-of-screen indicators for tracked transforms outside the main camera's view (one manager per
// scene, on a UI canvas); placed after every frame's updates.
class OffscreenIndicatorManager : public engine::Component {
public:
    using Classification = OffscreenIndicatorItem::IndicatorClassification;

    // Templates with the children "Frame" and "Icon".
    engine::Ref<engine::SceneObject> PF_OffscreenIndicatorArrow;
    engine::Ref<engine::SceneObject> PF_OffscreenIndicatorFriendly;
    engine::Ref<engine::SceneObject> PF_OffscreenIndicatorHostile;

    static OffscreenIndicatorManager* Instance();

    void AddTransformToTrack(engine::Transform* t, Classification classification,
                             std::shared_ptr<engine::Sprite> sprite = nullptr, int sortPriority = 0);
    void RemoveTransformToTrack(engine::Transform* t);
    void Clear();
    engine::SceneObject* GetTemplateForClassification(Classification classification) const;

    // The entries in insertion order.
    const std::list<std::pair<engine::Ref<engine::Transform>, OffscreenIndicatorItem>>& Items() const { return _items; }
    OffscreenIndicatorItem* ItemFor(engine::Transform* t) const;
    float ArrowWidth() const { return _arrowWidth; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void EachLateFrame() override;

private:
    engine::Ref<engine::RectTransform> _canvas;
    // In insertion order; a list, so an item stays where it is while others come and go.
    std::list<std::pair<engine::Ref<engine::Transform>, OffscreenIndicatorItem>> _items;
    float _arrowWidth = 0;
};

// The edge offset and arrow angle of an off-screen direction `d` from the screen centre `c`:
// the direction stretched to the nearer edge, and atan2(a.y, b.x) in degrees.
struct OffscreenPlacement {
    engine::Vector3 edgeOffset;
    float arrowDegrees = 0;
    static OffscreenPlacement For(engine::Vector3 d, engine::Vector3 c);
};

}  // namespace location
