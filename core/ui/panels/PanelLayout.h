#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace core {

// The building blocks of the prompt and warning layouts (what an editor would have authored):
// rect-transform objects on a canvas scaled from the app's reference screen size
// (AppConstants::Settings), texts that follow the language through their key, and buttons with a
// caption. Positions are anchored at the parent's centre.
struct PanelLayout {
    // Turns `root` into a screen-space canvas scaled from the reference size that takes taps.
    static void MakeCanvas(engine::SceneObject& root, int sortingOrder);
    // A child stretched over the whole parent.
    static engine::SceneObject* FullScreen(engine::Transform* parent, const std::string& name);
    // A child of `size` at `position` from the parent's centre.
    static engine::SceneObject* Box(engine::Transform* parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size);
    // A full-screen panel with a canvas group, faded out and passing touches until shown, over
    // a backdrop image of `backdrop`.
    static engine::SceneObject* Panel(engine::Transform* parent, const std::string& name,
                                      engine::Color backdrop);
    static engine::Image* AddImage(engine::SceneObject* object, engine::Color color,
                                   bool raycastTarget = true);
    // A text label showing `english` until the translation of `key` replaces it; with an empty
    // key the code sets the text and the label does not follow the language.
    static engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& key,
                               const std::string& english, int fontSize, engine::Vector2 position,
                               engine::Vector2 size);
    // A button (image and button) with a caption label named "Text" under it.
    static engine::Button* AddButton(engine::Transform* parent, const std::string& name,
                                     const std::string& key, const std::string& english,
                                     engine::Vector2 position, engine::Vector2 size = {420, 110});
    // A prompt's panel: a dimmed full-screen panel named `name` with its message label.
    static engine::SceneObject* PromptPanel(engine::Transform* parent, const std::string& name,
                                            const std::string& messageKey, const std::string& english);
    static engine::RectTransform* RectOf(engine::SceneObject* object);
};

}  // namespace core
