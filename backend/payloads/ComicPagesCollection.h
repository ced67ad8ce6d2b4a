#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/localization/LocString.h"

namespace engine {
class Sprite;
}

namespace backend {

// A collectible's comic pages, authored with the content.
class ComicPagesCollection {
public:
    struct PageDef {
        static constexpr const char* DefaultText = "If key doesn't exist, this text will appear, instead";

        std::shared_ptr<engine::Sprite> Page;
        std::string TextLocalizationKey;

        // The page's text, made from TextLocalizationKey on first use and kept, so it follows
        // language changes from then on.
        const host::LocString& Text() const {
            if (!_text) _text = std::make_shared<host::LocString>(TextLocalizationKey, DefaultText);
            return *_text;
        }
        // Takes the given text's resolved text as the page's key.
        void SetText(const host::LocString& text) {
            TextLocalizationKey = text.ToString();
            _text = std::make_shared<host::LocString>(TextLocalizationKey, DefaultText);
        }

    private:
        // Shared by copies of the page: a text cannot be copied, and pages are copied with their
        // collection.
        mutable std::shared_ptr<host::LocString> _text;
    };

    std::string CollectibleId;
    std::vector<PageDef> Pages;
    std::shared_ptr<engine::Sprite> previewImage;
};

}  // namespace backend
