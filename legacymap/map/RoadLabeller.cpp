/*
 * Collects road segments by name and gives each name a single label under the canvas. NameRoad
 * either adds a segment to a known road or makes a label and a new Road entry, whose midpoints
 * then decide where the label stands. ShowRoadNames and HideRoadNames fade the labels of the
 * entries in Roads, skipping those already destroyed.
 */
#include "legacymap/map/RoadLabeller.h"

#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "legacymap/map/Label.h"
#include "legacymap/map/RoadMidpoints.h"

namespace legacymap {

RoadLabeller::Road::Road(engine::Transform* label, engine::SceneObject* piece, const engine::maps::Line* line)
    : Label(label) {
    Add(piece, line);
}

void RoadLabeller::Road::Add(engine::SceneObject* piece, const engine::maps::Line* line) {
    // Without a piece object the vertices are taken as they are, with no offset.
    if (line) roadmidpoints::Append(*line, piece ? piece->GetTransform()->Position() : engine::Vector3::Zero(),
                                    LineMidPoints);
    if (const engine::Vector3* nearest = roadmidpoints::NearestToMean(LineMidPoints)) SetLabelPosition(*nearest);
}

void RoadLabeller::Road::SetLabelPosition(const engine::Vector3& position) {
    // By default the first placement is final: later segments still add midpoints, but the label
    // stays where the first one put it. If isAllowLabelPositionUpdate is set, the next Add moves
    // the label using all midpoints gathered so far.
    if (isLabelPositionPlaced && !isAllowLabelPositionUpdate) return;
    if (engine::Transform* label = Label.Get()) label->SetPosition(position);
    isLabelPositionPlaced = true;
}

void RoadLabeller::MissingField(const char* field, const char* type, const char* purpose) const {
    engine::Debug::LogError(engine::compat::Format("No {0} defined for {1}.{2}, which needs a {3} {4}.",
                                                   {field, GetSceneObject()->Name(), TypeName(), type, purpose}));
}

void RoadLabeller::WhenCreated() {
    if (!Canvas) MissingField("Canvas", "Canvas", "to show road names");
    if (!LabelTemplate) MissingField("LabelTemplate", "Label", "to use to display names above roads in scene");
}

legacymap::Label* RoadLabeller::MakeLabel(const std::string& name) {
    engine::Canvas* canvas = Canvas.Get();
    legacymap::Label* labelTemplate = LabelTemplate.Get();
    // Both fields are checked before returning, so one call logs both when both are missing.
    if (!canvas) MissingField("Canvas", "Canvas", "to show road names");
    if (!labelTemplate) MissingField("LabelTemplate", "Label", "to use to display names above roads in scene");
    if (!canvas || !labelTemplate) return nullptr;
    legacymap::Label* label = engine::Instantiate(*labelTemplate, canvas->GetTransform());
    if (!label) return nullptr;
    // The copy is activated explicitly, so the template itself may be kept inactive in the scene.
    label->GetSceneObject()->SetActive(true);
    label->StartFadedOut = StartFaded;
    label->FadeWithView = FadeWithView;
    label->SetText(name);
    return label;
}

void RoadLabeller::NameRoad(engine::SceneObject* roadObject, const engine::maps::Segment& segment) {
    // Only the first line of a segment counts towards the label position.
    const engine::maps::Line* line = segment.Lines.empty() ? nullptr : &segment.Lines.front();
    const std::string& name = segment.Metadata.Name;
    auto known = Roads.find(name);
    if (known != Roads.end()) {
        known->second.Add(roadObject, line);
        return;
    }
    legacymap::Label* label = MakeLabel(name);
    // No entry is stored when the label can't be made, so the next segment with this name tries
    // again.
    if (!label) return;
    Roads.emplace(name, Road(label->GetTransform(), roadObject, line));
}

void RoadLabeller::ShowRoadNames() {
    for (auto& [name, road] : Roads)
        if (engine::Transform* t = road.Label.Get())
            if (auto* label = t->GetSceneObject()->GetComponent<legacymap::Label>()) label->StartFadingIn();
}

void RoadLabeller::HideRoadNames() {
    for (auto& [name, road] : Roads)
        if (engine::Transform* t = road.Label.Get())
            if (auto* label = t->GetSceneObject()->GetComponent<legacymap::Label>()) label->StartFadingOut();
}

}  // namespace legacymap
