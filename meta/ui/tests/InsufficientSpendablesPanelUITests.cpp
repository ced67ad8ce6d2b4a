/*
 * Checks the sheet that tells a player which spendables are lacking for an item, in its online
 * form with packs to buy and its offline form without them. Lacking builds the input; the tests
 * fill the panel, show it, press its buttons and read the widgets back. Setup comes first, then
 * Init or InitOffline, then ShowTween, whose slide needs stepped frames to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "meta/ui/tests/MetaTestSupport.h"
#include "meta/ui/tests/MetaUiEnglish.h"

namespace insufficienttest {

using meta::InsufficientSpendablesPanelUI;

// The two spendables carry opposite flags, so a test can tell their looks apart. Without packs the
// optional holds no value, and Init then leaves existing rows alone.
InsufficientSpendablesPanelUI::Parameters Lacking(bool withPacks) {
    std::vector<std::pair<std::shared_ptr<engine::Sprite>, bool>> spendables = {
        {std::make_shared<engine::Sprite>(), true}, {std::make_shared<engine::Sprite>(), false}};
    std::optional<std::vector<meta::InsufficientSpendablesPackItemUI::Parameters>> packs;
    if (withPacks) packs = {{"pack-a", "", nullptr, "Small", "40"}, {"pack-b", "", nullptr, "Big", "80"}};
    return {"Ember Gate", spendables, packs};
}

TEST(InsufficientSpendablesPanelUI, OnlineAndOfflineVariants) {
    struct Case {
        bool online;
        bool packsArea;
        size_t rows;
    };
    // Both variants are given packs; the offline one must still build no rows.
    for (const Case& c : {Case{true, true, 2}, Case{false, false, 0}}) {
        SCOPED_TRACE(c.online);
        engine::Engine e(metatest::Options());
        meta::test::UseEnglishTable();
        auto* panel = InsufficientSpendablesPanelUI::Create(metatest::Canvas());
        panel->Setup();
        EXPECT_FALSE(panel->IsVisible()) << "set up hidden";
        if (c.online)
            panel->Init(Lacking(true));
        else
            panel->InitOffline(Lacking(true));
        EXPECT_EQ(panel->text_itemName->GetText(), "Ember Gate");
        EXPECT_EQ(panel->_offlineDisabled[0]->ActiveSelf(), c.packsArea);
        EXPECT_EQ(panel->_panelBody->SizeDelta().y,
                  c.online ? panel->_onlinePanelHeight : panel->_offlinePanelHeight);
        std::vector<bool> overlays;
        for (meta::SpendableIconUI* icon : panel->Icons()) {
            overlays.push_back(icon->disabledIcon->ActiveSelf());
            EXPECT_FALSE(icon->_textCount->GetSceneObject()->ActiveSelf()) << "no count on the sheet";
        }
        // The spendable flagged true has no overlay, the one flagged false has it.
        EXPECT_EQ(overlays, (std::vector<bool>{false, true}));
        auto rows = panel->PackItems();
        ASSERT_EQ(rows.size(), c.rows);
        if (!c.online) continue;
        EXPECT_EQ(rows[1]->_textPackName->GetText(), "Big");
        EXPECT_EQ(rows[1]->_textCost->GetText(), "80 coins");
        std::vector<std::string> chosen;
        panel->OnImpulsePackSelected = [&](const std::string& id) { chosen.push_back(id); };
        panel->ShowTween();
        // Lets the slide-in finish before the row is pressed.
        e.StepSeconds(1);
        rows[1]->_buttonPurchase->onClick();
        EXPECT_EQ(chosen, std::vector<std::string>{"pack-b"});
        EXPECT_TRUE(panel->IsVisible());
        // Filling again without packs keeps the rows; with packs it replaces them.
        panel->Init(Lacking(false));
        e.Step();
        EXPECT_EQ(panel->PackItems().size(), 2u);
        // Icons are replaced, not added to: 2 again rather than 4, although the rows were kept.
        EXPECT_EQ(panel->Icons().size(), 2u);
    }
}

TEST(InsufficientSpendablesPanelUI, OnlyBackToHomepageLeavesAndOnlyAfterTheSlide) {
    engine::Engine e(metatest::Options());
    auto* panel = InsufficientSpendablesPanelUI::Create(metatest::Canvas());
    panel->Setup();
    panel->InitOffline(Lacking(false));
    int back = 0;
    panel->OnClickBackToHomepage += [&] { ++back; };
    panel->ShowTween();
    e.StepSeconds(1);
    // The rest position after the slide-in, against which later movement is judged.
    const float shownY = panel->rootTransform->AnchoredPosition().y;
    panel->closeButton->onClick();
    panel->DoClickHardwareBackButton();
    e.StepSeconds(1);
    EXPECT_TRUE(panel->IsVisible()) << "the close button and the device back do nothing";
    EXPECT_EQ(panel->rootTransform->AnchoredPosition().y, shownY);

    panel->button_backToHomepage->onClick();
    // 0.2 s into the slide the panel is lower but the callback is still held back; by 0.3 s it has
    // run once and the panel is hidden.
    e.StepSeconds(0.2);
    EXPECT_EQ(back, 0);
    EXPECT_LT(panel->rootTransform->AnchoredPosition().y, shownY);
    e.StepSeconds(0.1);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_GE(panel->GetTimeOpen(), 1.0f);
}

}  // namespace insufficienttest
