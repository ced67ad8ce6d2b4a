/*
 * Checks how an icon turns a sprite, an active flag and a count into what is shown, including
 * templates that lack the overlay or the label. The second test covers later changes of the flag
 * and what remains once the component is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "meta/ui/SpendableIconUI.h"
#include "meta/ui/tests/MetaTestSupport.h"

namespace spendableicontests {

TEST(SpendableIconUI, InitShowsTheSpriteTheOverlayAndTheCount) {
    struct Case {
        const char* name;
        bool active;
        // A count of -1 hides the label, whereas 0 is a real amount and is shown as "0".
        int count;
        bool withOverlay, withCount;
        std::optional<std::string> shownCount;  // none: the label is off or missing
    };
    const Case cases[] = {
        {"no count for the shortage sheet", true, -1, true, true, std::nullopt},
        {"zero is shown", true, 0, true, true, "0"},
        {"inactive with its overlay", false, 7, true, true, "7"},
        {"inactive without an overlay", false, 7, false, true, "7"},
        {"a template without a count label", true, 3, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e(metatest::Options());
        auto* icon = meta::SpendableIconUI::Create(metatest::Canvas());
        engine::SceneObject* overlay = icon->disabledIcon.Get();
        // The field is cleared as well as the object destroyed, so Init meets an empty reference.
        // The local overlay pointer is dead from here on, which is why the check below is guarded.
        if (!c.withOverlay) {
            icon->disabledIcon = nullptr;
            engine::DestroyImmediate(overlay);
        }
        engine::Text* label = icon->_textCount.Get();
        // Drops the reference but leaves the label object alive, so reading it below stays valid.
        // Its state means nothing then, hence the extra withCount test.
        if (!c.withCount) icon->_textCount = nullptr;
        auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
        icon->Init(sprite, c.active, c.count);
        EXPECT_EQ(icon->spendableIcon->GetSprite(), sprite);
        EXPECT_EQ(icon->IsActive(), c.active);
        if (c.withOverlay) {
            EXPECT_EQ(overlay->ActiveSelf(), !c.active);
        }
        const bool labelOn = label->GetSceneObject()->ActiveSelf() && c.withCount;
        EXPECT_EQ(labelOn ? std::optional<std::string>(label->GetText()) : std::nullopt, c.shownCount);
    }
}

TEST(SpendableIconUI, SettingIsActiveBringsTheOverlayInLine) {
    engine::Engine e(metatest::Options());
    auto* icon = meta::SpendableIconUI::Create(metatest::Canvas());
    EXPECT_TRUE(icon->IsActive());
    icon->SetIsActive(false);
    EXPECT_TRUE(icon->disabledIcon->ActiveSelf());
    icon->SetIsActive(true);
    EXPECT_FALSE(icon->disabledIcon->ActiveSelf());

    engine::Ref<meta::SpendableIconUI> ref(icon);
    engine::SceneObject* object = icon->GetSceneObject();
    icon->Destroy();
    // A step lets the destruction take effect. It removes the component and empties references to
    // it, but the scene object that carried it stays.
    e.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(engine::Exists(object));
}

}  // namespace spendableicontests
