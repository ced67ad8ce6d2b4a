/*
 * Finds a character's attachment points by name and hangs one object on each. The list of points
 * is the source of truth, and a name-to-index map built from it speeds up look-ups. GetPoint
 * refreshes that map when needed, so attaching and clearing work without a prior Setup call.
 */
#include "chapters/core/CharacterAttachmentsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace chapters {

void CharacterAttachmentsManager::Cleanup() {
    if (_points) _points->clear();
}

// Stores indexes rather than pointers, because growing the list may move its elements.
void CharacterAttachmentsManager::BuildDictionary() {
    if (!_points) _points.emplace();
    _points->clear();
    for (size_t i = 0; i < _attachmentPoints.size(); ++i) {
        // Two points of one name are a template error; the first keeps the name.
        if (!_points->emplace(_attachmentPoints[i].Name, i).second)
            engine::Debug::LogWarning("Attachment point \"" + _attachmentPoints[i].Name +
                                      "\" is named twice; the first one is used.");
    }
}

void CharacterAttachmentsManager::ValidatePointsDictionary() {
    // Compared with the distinct names, so a doubled name does not rebuild on every look-up.
    if (!_points) {
        BuildDictionary();
        return;
    }
    // A new name raises the distinct count and triggers a rebuild. Points A, A and B count as two,
    // which matches the map, so nothing is rebuilt.
    std::map<std::string, size_t> names;
    for (size_t i = 0; i < _attachmentPoints.size(); ++i) names.emplace(_attachmentPoints[i].Name, i);
    if (names.size() != _points->size()) BuildDictionary();
}

CharacterAttachmentsManager::AttachmentPoint* CharacterAttachmentsManager::GetPoint(const std::string& key) {
    ValidatePointsDictionary();
    auto it = _points->find(key);
    // The index test catches a list that has become shorter since the map was built.
    if (it == _points->end() || it->second >= _attachmentPoints.size()) {
        engine::Debug::LogError("Attachment point not found: " + key);
        return nullptr;
    }
    return &_attachmentPoints[it->second];
}

bool CharacterAttachmentsManager::AttachObject(engine::Transform* attached, const std::string& key) {
    AttachmentPoint* point = GetPoint(key);
    if (!point || !attached) return false;
    // Attaching the object the point already holds must not destroy it, hence the comparison.
    if (engine::Transform* previous = point->AttachedObject(); previous && previous != attached)
        engine::Destroy(previous->GetSceneObject());
    attached->SetParent(point->Root.Get(), false);
    // Clears any offset, turn or scale the object brought along, so it sits exactly on the point.
    attached->SetLocalPosition(engine::Vector3(0, 0, 0));
    attached->SetLocalRotation(engine::Quaternion::Identity());
    attached->SetLocalScale(engine::Vector3(1, 1, 1));
    point->SetAttachedObject(attached);
    return true;
}

void CharacterAttachmentsManager::ClearAttachPoint(const std::string& key) {
    AttachmentPoint* point = GetPoint(key);
    if (point && point->AttachedObject()) engine::Destroy(point->AttachedObject()->GetSceneObject());
}

}  // namespace chapters
