#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Image;
class Material;
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// One collectible's tile on the homepage journal. A click raises `OnSelected` with the tile's
// id and locked flag; the page decides what a locked tile does (nothing).
class HomepageTileUI : public core::TweenFadeUI, public engine::IPointerClickHandler {
public:
    struct Parameters {
        std::string Id;
        std::string Title;
        std::shared_ptr<engine::Sprite> Image;
        std::string Description;
        // Negative: no count shown.
        int CollectedCount = 0;
        bool Locked = false;
    };

    // An inactive tile under `parent`, laid out as the journal's template.
    static HomepageTileUI* CreateTemplate(engine::Transform* parent);

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Image> _frameBackground;
    engine::Ref<engine::Image> _frameBorder;
    engine::Ref<engine::Image> _collectibleImage;
    engine::Ref<engine::Image> _lockImage;
    engine::Ref<engine::SceneObject> _playButton;
    engine::Ref<engine::Text> _playText;
    std::shared_ptr<engine::Sprite> _lock;
    engine::Ref<engine::Text> _collectedCountText;
    engine::Ref<engine::SceneObject> _collectedCountContainer;
    engine::Color _collectedBackgroundColor = engine::Color::White();
    engine::Color _collectedBorderColor = engine::Color::White();
    engine::Color _uncollectedBackgroundColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color _uncollectedBorderColor{0.5f, 0.5f, 0.5f, 1};
    std::shared_ptr<engine::Material> _uncollectedMaterial;
    std::shared_ptr<engine::Material> _collectedBackgroundMaterial;
    std::shared_ptr<engine::Material> _uncollectedBackgroundMaterial;

    engine::Delegate<void(const std::string&, bool)> OnSelected;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    virtual void Render(const Parameters& parameters);

    const std::string& Id() const { return _id; }
    bool Locked() const { return _locked; }

protected:
    // The tile's frame, picture, lock, title, play button and count under `tile`'s object.
    static void BuildLayout(HomepageTileUI* tile);
    // Keeps the id and locked flag and shows the title in lower case.
    void RenderTitle(const Parameters& parameters);

    std::string _id;
    bool _locked = false;
};

}  // namespace meta
