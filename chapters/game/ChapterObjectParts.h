#pragma once
#include <initializer_list>
#include <string>

#include "chapters/core/DemonTemplates.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace location {
class LocationGameplayUI;
class UISpendableSelector;
}  // namespace location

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

// The spendable bar of the chapter HUD `ui`, under `parent` (the HUD's box): its selector, an icon
// factory on the HUD's object with the bar icon of each of `spendableTypes`, and the selector's list
// as the container the HUD makes its icons in. Every chapter's bar is made here: an icon made
// anywhere else stands outside the HUD's canvas, where no tap reaches it.
location::UISpendableSelector* MakeChapterBar(location::LocationGameplayUI& ui, engine::Transform* parent,
                                             std::initializer_list<const char*> spendableTypes);

// The demons' template data with the stand-in graphs of the demon and the soldier (content
// records replace them), every weapon killing at one hit, and no monsters yet.
DemonTemplateData StandInDemonTemplateData();

// The chapter core's templates the chapter objects use, each only where no one registered it
// before: the heroine (with her stand-in graph, which a content record replaces), the abilities,
// the popup message and the bar icon of every spendable type.
void RegisterChapterSharedTemplates();

}  // namespace chapters
