#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/maps/MapTypes.h"
#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
class SceneObject;
class Transform;
}  // namespace engine

namespace legacymap {

class Label;

// One label per named road, made as the map service creates the road's segments and placed near
// the middle of the road.
class RoadLabeller : public engine::Component {
public:
    struct Road {
        engine::Ref<engine::Transform> Label;
        std::vector<engine::Vector3> LineMidPoints;
        bool isAllowLabelPositionUpdate = false;
        bool isLabelPositionPlaced = false;

        Road() = default;
        Road(engine::Transform* label, engine::SceneObject* piece, const engine::maps::Line* line);
        virtual ~Road() = default;
        // Adds the midpoints of the line's pieces (moved by the piece object's position) and puts the
        // label at the one nearest their mean. A line of fewer than two vertices adds nothing.
        virtual void Add(engine::SceneObject* piece, const engine::maps::Line* line);
        void SetLabelPosition(const engine::Vector3& position);
    };

    engine::Ref<engine::Canvas> Canvas;
    engine::Ref<legacymap::Label> LabelTemplate;
    bool StartFaded = false;
    bool FadeWithView = false;
    std::map<std::string, Road> Roads;

    void WhenCreated() override;

    virtual void NameRoad(engine::SceneObject* roadObject, const engine::maps::Segment& segment);
    void ShowRoadNames();
    void HideRoadNames();

protected:
    // The new road's label, or null (logged) without a canvas or template.
    legacymap::Label* MakeLabel(const std::string& name);

private:
    void MissingField(const char* field, const char* type, const char* purpose) const;
};

}  // namespace legacymap
