/*
 * Builds scene objects from a stored template key by passing each request on to the current
 * engine's Templates, so the key is resolved when an object is asked for and not when the asset is
 * made.
 */
#include "engine/content/TemplateAsset.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"

namespace engine::content {

TemplateAsset::TemplateAsset(std::string name, std::string templateKey)
    : _name(std::move(name)), _templateKey(std::move(templateKey)) {}

SceneObject* TemplateAsset::Instantiate(Transform* parent, bool worldPositionStays) const {
    return Engine::Current().GetTemplates().Instantiate(_templateKey, parent, worldPositionStays);
}

SceneObject* TemplateAsset::Instantiate(const Vector3& position, const Quaternion& rotation,
                                        Transform* parent) const {
    return Engine::Current().GetTemplates().Instantiate(_templateKey, position, rotation, parent);
}

}  // namespace engine::content
