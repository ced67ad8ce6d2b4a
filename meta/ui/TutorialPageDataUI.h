#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "host/localization/LocKeyLookup.h"

namespace engine {
class Sprite;
}

namespace meta {

// The data of one help page, edited in the scene: the texts above and below its picture, the
// picture, the colour of its dot when lit, and whether the short version shows it.
struct TutorialPageDataUI {
    host::LocKeyLookup TopText;
    host::LocKeyLookup BottomText;
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color Color = engine::Color::White();
    bool ShowOnShortVersion = true;

    // A page without a picture whose texts are the keys `key`_TOP and `key`_BOTTOM, as the
    // game scenes author their help.
    static TutorialPageDataUI Texts(const std::string& key, const std::string& top, const std::string& bottom,
                                    engine::Color color, bool showOnShortVersion) {
        TutorialPageDataUI page;
        page.TopText = host::LocKeyLookup(key + "_TOP", top);
        page.BottomText = host::LocKeyLookup(key + "_BOTTOM", bottom);
        page.Color = color;
        page.ShowOnShortVersion = showOnShortVersion;
        return page;
    }
};

}  // namespace meta
