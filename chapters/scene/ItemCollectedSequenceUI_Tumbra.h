#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "session/ui/ItemCollectedSequenceUI.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace chapters {

// The chapter game's item-collected sequence: the item as a comic picture flies in, holds 4 s or
// until a tap, and flies out; the messages are not shown.
class ItemCollectedSequenceUI_Tumbra : public session::ItemCollectedSequenceUI {
public:
    static constexpr float HoldSeconds = 4.0f;

    // The panel with its item and comic picture, under a scaler of the reference size.
    static ItemCollectedSequenceUI_Tumbra* Create(engine::Transform* parent);

    engine::Ref<engine::Renderer> renderer_ComicImage;

    void Init(std::shared_ptr<engine::Texture2D> itemImage, const std::vector<std::string>& messages) override;

protected:
    void PlayAnimation() override;

private:
    engine::Routine RunComic();
};

}  // namespace chapters
