#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// One collectible's tile on the homepage journal; a press on an unlocked tile raises `OnClicked`
// with its id, a locked tile ignores presses.
class HomepageTileUI : public engine::Component {
public:
    struct Parameters {
        std::string Id;
        std::string Title;
        std::shared_ptr<engine::Sprite> Image;
        std::string Description;
        int CollectedCount = 0;
        bool Locked = false;
    };

    static HomepageTileUI* Create(engine::Transform* parent, const Parameters& parameters);

    engine::Delegate<void(const std::string&)> OnClicked;
    // Every press, locked or not: (id, locked).
    engine::Delegate<void(const std::string&, bool)> OnSelected;

    void Render(const Parameters& parameters);
    const Parameters& GetParameters() const { return _parameters; }
    engine::Button* GetButton() const { return _button.Get(); }
    void WhenDestroyed() override;

private:
    void DoClick();

    Parameters _parameters;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _count;
};

}  // namespace meta
