#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace backend {

// Placeholder: a collectible's comic pages. The pages' localized texts arrive with the
// localization work; until then it only carries its authored data.
class ComicPagesCollection {
public:
    struct PageDef {
        std::shared_ptr<engine::Sprite> Page;
        std::string TextLocalizationKey;
        // Still to come: Text() / SetText() over a lazily made localized text.
    };

    std::string CollectibleId;
    std::vector<PageDef> Pages;
    std::shared_ptr<engine::Sprite> previewImage;
};

}  // namespace backend
