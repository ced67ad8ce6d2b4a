#pragma once
#include <string>

#include "chapters/core/DemonTemplates.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace chapters {

// The small pieces every chapter object's builder is made of.

// A new object under `parent` at the local position `at`.
engine::SceneObject* ChapterChild(engine::Transform* parent, const std::string& name, engine::Vector3 at = {});

// A full-screen panel of `canvas` that fades as one (its CanvasGroup).
engine::SceneObject* ChapterPanel(engine::Transform* canvas, const std::string& name);
template <class T>
T* ChapterPanel(engine::Transform* canvas, const std::string& name) {
    return ChapterPanel(canvas, name)->template AddComponent<T>();
}

// The template key of the bar icon of a spendable type.
std::string ChapterIconTemplate(const std::string& spendableType);

// The demons' template data with the stand-in graphs of the demon and the soldier (content
// records replace them) and no monsters or weapons yet.
DemonTemplateData StandInDemonTemplateData();

// The chapter core's templates the chapter objects use, each only where no one registered it
// before: the heroine (with her stand-in graph, which a content record replaces), the abilities,
// the popup message and the bar icon of every spendable type.
void RegisterChapterSharedTemplates();

}  // namespace chapters
