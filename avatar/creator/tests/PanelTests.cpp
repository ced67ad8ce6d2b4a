/*
 * Drives the creator's side panels with simulated taps and swipes and checks what they raise and
 * where they end up. The preview scene counts the events that come out of the screen and its share
 * question; the coming-soon scene follows page index, dots and scroll position together. Both
 * scenes wire components by hand, call Setup, show the panel and then step time, because tweens
 * have to finish before a state can be read. The template tests at the end check that the
 * registered panels arrive with the same references already filled in.
 */
#include <gtest/gtest.h>

#include "avatar/creator/AvatarComingSoonUI.h"
#include "avatar/creator/AvatarMessageBoxUI.h"
#include "avatar/creator/AvatarOutro.h"
#include "avatar/creator/AvatarPanelTemplates.h"
#include "engine/core/Templates.h"
#include "avatar/creator/AvatarPreviewUI.h"
#include "engine/input/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/HostChannel.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using namespace avatar;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// A preview screen with its question box on a full-screen canvas, and a wardrobe whose live
// camera moves between the "Body" and "Preview" points of view.
struct PreviewScene : engine::test::UiScene {
    AvatarPreviewUI* preview = nullptr;
    AvatarMessageBoxUI* box = nullptr;
    engine::Button* done = nullptr;
    engine::Button* confirm = nullptr;
    engine::Button* cancel = nullptr;
    engine::Camera* live = nullptr;
    // One counter per event of the preview. Tests that run several cases reset them, except for
    // back, which adds up over the whole test.
    int share = 0, skip = 0, back = 0, doneRaised = 0;

    // A point of view is just a named pose: the camera is disabled so that it does not render
    // beside the live one.
    engine::Camera* PointOfView(const std::string& name, Vector3 at) {
        auto* c = engine::SceneObject::Create(name)->AddComponent<engine::Camera>();
        c->GetTransform()->SetPosition(at);
        c->SetEnabled(false);
        return c;
    }

    void SetUp() override {
        // The base has to run first, since it provides the canvas and the event system used below.
        UiScene::SetUp();
        auto* wardrobe = engine::SceneObject::Create("Wardrobe")->AddComponent<AvatarWardrobe>();
        live = engine::SceneObject::Create("Live")->AddComponent<engine::Camera>();
        wardrobe->_liveCamera = live;
        wardrobe->_avatarCameras = {PointOfView("Body", Vector3(0, 1, -3)), PointOfView("Preview", Vector3(0, 2, -5))};

        engine::RectTransform* screen = Box("Preview", CanvasRect(), Rect(0, 0, 1080, 1920), false);
        preview = screen->GetSceneObject()->AddComponent<AvatarPreviewUI>();
        preview->_avatarWardrobe = wardrobe;
        done = Box("Done", screen, Rect(440, 100, 200, 100))->GetSceneObject()->AddComponent<engine::Button>();
        preview->_buttonDone = done;

        engine::RectTransform* boxRect = Box("MessageBox", CanvasRect(), Rect(0, 0, 1080, 1920));
        boxRect->GetSceneObject()->AddComponent<engine::CanvasGroup>();
        box = boxRect->GetSceneObject()->AddComponent<AvatarMessageBoxUI>();
        // Confirm covers x 100 to 400 and Cancel x 680 to 980, both at y 300 to 400. The box's
        // centre at (540, 960) is therefore free, and a tap on the box itself meets neither
        // button.
        confirm = Box("Confirm", boxRect, Rect(100, 300, 300, 100))->GetSceneObject()->AddComponent<engine::Button>();
        cancel = Box("Cancel", boxRect, Rect(680, 300, 300, 100))->GetSceneObject()->AddComponent<engine::Button>();
        box->_buttonConfirm = confirm;
        box->_buttonCancel = cancel;
        preview->_avatarMessageBoxUI = box;

        // Handlers are attached once, before Setup. A test that calls Setup again therefore still
        // has a single handler per event, and a count of two would mean the panel raised it twice.
        preview->OnClickShare += [this] { ++share; };
        preview->OnClickSkipShare += [this] { ++skip; };
        preview->OnClickBack += [this] { ++back; };
        preview->OnClickDone += [this] { ++doneRaised; };
        preview->Setup();  // sets its question box up too
        preview->Show();
        // Long enough for the opening to finish, so each test starts with the live camera already
        // at the "Preview" pose.
        e.StepSeconds(0.6);
    }

    // The wait lets the question box finish opening or closing, so callers can read its visibility
    // straight after the tap.
    void Tap(engine::SceneObject& target) {
        events->Tap(target);
        e.StepSeconds(0.4);
    }
};

// The cases share one screen, so each must leave the box closed for the next. In the last case the
// first Done is dismissed by a tap outside and the second is confirmed, which gives two done
// events but one share.
TEST_F(PreviewScene, ShareLaterAndATapOutsideTheBox) {
    // This is the "Preview" pose from SetUp, so showing the screen has moved the live camera
    // there.
    EXPECT_EQ(live->GetTransform()->Position(), Vector3(0, 2, -5));
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // after each "Done", the box's target
        // Totals expected at the end of the case, not after each tap.
        int share, skip, done;
    };
    const Case cases[] = {
        {"share now", {"Confirm"}, 1, 0, 1},
        {"maybe later", {"Cancel"}, 0, 1, 1},
        {"a tap outside the buttons closes the box and raises neither", {"MessageBox"}, 0, 0, 1},
        {"the next done assigns the callbacks again", {"MessageBox", "Confirm"}, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters have to start from zero because the scene, unlike the case, is not rebuilt.
        share = skip = doneRaised = 0;
        for (const char* target : c.taps) {
            Tap(*done->GetSceneObject());
            ASSERT_TRUE(box->IsVisible());
            EXPECT_TRUE(confirm->GetSceneObject()->ActiveSelf());
            EXPECT_TRUE(cancel->GetSceneObject()->ActiveSelf());
            // Any name other than the first two falls through to Cancel, so a misspelt target
            // would silently tap that button.
            engine::SceneObject* o = std::string(target) == "MessageBox" ? box->GetSceneObject()
                                     : std::string(target) == "Confirm" ? confirm->GetSceneObject()
                                                                        : cancel->GetSceneObject();
            Tap(*o);
            EXPECT_FALSE(box->IsVisible());
        }
        EXPECT_EQ(share, c.share);
        EXPECT_EQ(skip, c.skip);
        EXPECT_EQ(doneRaised, c.done);
    }
    // Never reset above, so this covers all the cases at once: no answer and no dismissal may
    // count as going back.
    EXPECT_EQ(back, 0);
}

// The creator sets the screen up again each time it opens it: one tap is still one event, on the
// screen and on its question box.
TEST_F(PreviewScene, ATapAfterASecondSetupIsOneEvent) {
    // The fixture has already called Setup once. Had the buttons been hooked up twice, the
    // counters below would read 2.
    preview->Setup();
    Tap(*done->GetSceneObject());
    ASSERT_TRUE(box->IsVisible());
    Tap(*confirm->GetSceneObject());
    EXPECT_EQ(doneRaised, 1);
    EXPECT_EQ(share, 1);
    EXPECT_EQ(skip, 0);
}

// An open question uses up the first GoBack: the box closes and back stays 0. Only the second
// call, with no question open, raises the event.
TEST_F(PreviewScene, BackClosesTheQuestionFirstAndHidingLeavesTheCameraAtBody) {
    Tap(*done->GetSceneObject());
    ASSERT_TRUE(box->IsVisible());
    preview->GoBack();
    e.StepSeconds(0.4);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_EQ(back, 0);
    preview->GoBack();
    EXPECT_EQ(back, 1);
    // Closing the question by going back must not count as either answer.
    EXPECT_EQ(share + skip, 0);

    // Hiding sends the live camera back to the "Body" pose, (0, 1, -3), and the wait covers that
    // move.
    preview->Hide();
    e.StepSeconds(0.6);
    EXPECT_EQ(live->GetTransform()->Position(), Vector3(0, 1, -3));

    // A box given no cancel text shows only its confirm button.
    box->SetMessage("message", "ok", "");
    // ActiveSelf reads the button's own flag, so the check holds even though the box and the
    // screen are hidden by now.
    EXPECT_TRUE(confirm->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(cancel->GetSceneObject()->ActiveSelf());
    // The scene never assigns these texts, so they are the component's own defaults.
    EXPECT_EQ(preview->_textSharePromptMessage->ToString(), "ready to animate your avatar?");
    EXPECT_EQ(preview->_textSharePromptCancel->ToString(), "maybe later");
}

// The image is 350 by 300, so the fitter must get about 1.167. The full UV rectangle shows that
// the shape comes from the fitter and not from cropping the texture.
TEST(AvatarOutro, RenderShowsTheHandleAndTheImageAtItsRatio) {
    engine::Engine e(engine::test::QuietOptions());
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Outro");
    auto* outro = o->AddComponent<AvatarOutro>();
    outro->_handleText = o->AddComponent<engine::Text>();
    engine::SceneObject* image = engine::SceneObject::CreateWith<engine::RectTransform>("Profile");
    outro->_profileImage = image->AddComponent<engine::RawImage>();
    outro->_profileAspectFitter = image->AddComponent<engine::AspectRatioFitter>();
    auto texture = std::make_shared<engine::Texture2D>(350, 300);
    outro->Render("@maker", texture);
    EXPECT_EQ(outro->_handleText->GetText(), "@maker");
    EXPECT_EQ(outro->_profileImage->GetTexture(), texture);
    EXPECT_EQ(outro->_profileImage->UvRect(), Rect(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(outro->_profileAspectFitter->AspectRatio(), 350.0f / 300.0f);
}

// Sets the colour alone and leaves the other fields at their defaults, which is enough to make a
// page.
meta::TutorialPageDataUI PageOfColour(engine::Color colour) {
    meta::TutorialPageDataUI page;
    page.Color = colour;
    return page;
}

// The coming-soon panel with three 1000-pixel pages on a 1000-pixel-wide screen.
struct ComingSoonScene : engine::test::UiScene {
    AvatarComingSoonUI* panel = nullptr;
    meta::TutorialDotsUI* dots = nullptr;
    int closed = 0;

    void Build(int pages) {
        // A width of 1000 makes the numbers easy to follow: the 10 % swipe threshold is 100 pixels
        // and each page turn moves the strip by 1000.
        engine::Screen::SetResolution(1000, 1800);
        engine::RectTransform* root = Box("ComingSoon", CanvasRect(), Rect(0, 0, 1000, 1800), false);
        root->GetSceneObject()->AddComponent<engine::CanvasGroup>();
        panel = root->GetSceneObject()->AddComponent<AvatarComingSoonUI>();
        panel->_rectPages = Box("Pages", root, Rect(0, 0, 1000, 1800), false);
        engine::RectTransform* templ = Box("Page", CanvasRect(), Rect(0, 0, 1000, 1800));
        panel->_templatePage = templ->GetSceneObject()->AddComponent<meta::TutorialPageUI>();
        // Switched off so that the template itself is not seen beside the pages made from it.
        templ->GetSceneObject()->SetActive(false);
        dots = meta::TutorialDotsUI::Create(CanvasRect(), {0, 0});
        panel->_dotsUI = dots;
        for (int i = 0; i < pages; ++i) panel->_pages.push_back(PageOfColour(engine::Color(0.1f * i, 0, 0, 1)));
        // Attached before the HideTween below, so that first hide already counts as one close.
        panel->OnClose += [this] { ++closed; };
        panel->Setup();
        // Hide and show each get time to finish, so a test begins with an open panel at rest.
        panel->HideTween();
        e.StepSeconds(0.4);
        panel->ShowTween();
        e.StepSeconds(0.4);
    }

    // The finger goes down in one frame and up in the next, so the panel sees two separate events.
    // Height stays at 900, and only the difference in x matters: a smaller toX is a swipe to the
    // left, towards the next page.
    void Swipe(float fromX, float toX) {
        engine::InputInjector::TouchDown(0, Vector2(fromX, 900));
        e.Step();
        engine::InputInjector::TouchUp(0, Vector2(toX, 900));
        e.Step();
    }
};

TEST_F(ComingSoonScene, SwipesTurnPagesPastTheThresholdOnly) {
    Build(3);
    ASSERT_EQ(panel->TutorialPages().size(), 3u);
    EXPECT_EQ(dots->DotCount(), 3);
    struct Case {
        const char* name;
        float from, to;
        // The cases run on one panel without a reset, so this is the index reached after all
        // swipes so far. From 600 to 500 is exactly 100 pixels and does not turn; from 600 to 499
        // is 101 and does.
        int page;
    };
    const Case cases[] = {
        {"exactly 10 % does nothing", 600, 500, 0},
        {"a right swipe on the first page does nothing", 500, 700, 0},
        {"just over 10 % to the left turns to the next page", 600, 499, 1},
        {"a right swipe goes back", 300, 600, 0},
        {"two left swipes", 800, 200, 1},
        {"", 800, 200, 2},
        {"a left swipe on the last page does nothing", 800, 200, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swipe(c.from, c.to);
        EXPECT_EQ(panel->PaginationIndex(), c.page);
        EXPECT_EQ(dots->CurrentIndex(), c.page);
    }
    e.StepSeconds(0.6);
    // Page 2 of pages 1000 wide: the strip has moved two widths to the left.
    EXPECT_FLOAT_EQ(panel->GetPaginationPositionX(), -2000);

    // A swipe while a page moves ends that move and goes on from where it got to.
    Swipe(200, 800);
    // Shorter than the page move, so the strip is caught between pages and the next swipe
    // interrupts it.
    e.StepSeconds(0.1);
    const float midway = panel->GetPaginationPositionX();
    EXPECT_GT(midway, -2000);
    Swipe(200, 800);
    // The index changes with the swipe and does not wait for the move: the first swipe made it 1,
    // this one 0.
    EXPECT_EQ(panel->PaginationIndex(), 0);
    e.Step();
    // A strip that snapped back to its old resting place at -2000 would fail here.
    EXPECT_GE(panel->GetPaginationPositionX(), midway);
    e.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel->GetPaginationPositionX(), 0);

    // Reopened after being left on the last page: first page, first dot.
    Swipe(800, 200);
    Swipe(800, 200);
    e.StepSeconds(0.6);
    // Closed while on page 2, so the zeros checked after reopening can only come from a reset.
    panel->DoClickCloseButton();
    e.StepSeconds(0.4);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(closed, 2);  // the hide after set-up, and this one
    panel->ShowTween();
    e.StepSeconds(0.4);
    EXPECT_EQ(panel->PaginationIndex(), 0);
    EXPECT_EQ(dots->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(panel->GetPaginationPositionX(), 0);
}

// The swipe is 600 pixels, far over the threshold, yet the index must stay 0 and the strip must
// not move.
TEST_F(ComingSoonScene, WithoutPagesSwipesDoNothing) {
    Build(0);
    EXPECT_TRUE(panel->TutorialPages().empty());
    EXPECT_EQ(dots->DotCount(), 0);
    Swipe(800, 200);
    EXPECT_EQ(panel->PaginationIndex(), 0);
    EXPECT_FLOAT_EQ(panel->GetPaginationPositionX(), 0);
}

}  // namespace

namespace {

TEST(AvatarPanelTemplates, BuildWiredPanels) {
    engine::Engine e(engine::test::QuietOptions());
    avatar::AvatarPanelTemplates::Register();
    engine::Templates& templates = e.GetTemplates();

    auto* preview = templates.Instantiate(avatar::AvatarPanelTemplates::Preview)->GetComponent<avatar::AvatarPreviewUI>();
    ASSERT_TRUE(preview);
    // These are asserted and not just expected, because the lines below dereference them.
    ASSERT_TRUE(preview->_buttonDone && preview->_buttonBack && preview->_avatarMessageBoxUI);
    avatar::AvatarMessageBoxUI* box = preview->_avatarMessageBoxUI.Get();
    EXPECT_TRUE(box->_textMessage && box->_buttonConfirm && box->_textConfirm && box->_buttonCancel && box->_textCancel);
    preview->Setup();
    box->SetMessage("m", "yes", "no");
    EXPECT_EQ(box->_textConfirm->GetText(), "yes");

    auto* comingSoon =
        templates.Instantiate(avatar::AvatarPanelTemplates::ComingSoon)->GetComponentInChildren<avatar::AvatarComingSoonUI>();
    ASSERT_TRUE(comingSoon);
    // The pages must be in place before Setup, which makes one child and one dot for each of them.
    comingSoon->_pages = {PageOfColour(engine::Color::White()), PageOfColour(engine::Color::Black())};
    comingSoon->Setup();
    EXPECT_EQ(comingSoon->_rectPages->ChildCount(), 2);
    EXPECT_EQ(comingSoon->_dotsUI->DotCount(), 2);
    // Setup must leave the template itself in place after building pages from it.
    EXPECT_TRUE(comingSoon->_templatePage);

    auto* outro = templates.Instantiate(avatar::AvatarPanelTemplates::Outro)->GetComponent<avatar::AvatarOutro>();
    ASSERT_TRUE(outro);
    EXPECT_TRUE(outro->Camera() && outro->CanvasScaler() && outro->_profileImage && outro->_handleText);
    auto* watermark = templates.Instantiate(avatar::AvatarPanelTemplates::Watermark)->GetComponent<avatar::WatermarkPanel>();
    ASSERT_TRUE(watermark && watermark->camera());
    // The watermark's camera comes out of the template disabled, so it does not render until
    // something enables it.
    EXPECT_FALSE(watermark->camera()->Enabled());
}

}  // namespace

namespace {

// The preview from its template, on the screen: its buttons lie inside the app's reference
// frame, so each takes a tap at its centre.
TEST(AvatarPanelTemplates, ThePreviewsButtonsTakeTaps) {
    engine::Engine e(engine::test::QuietOptions());
    avatar::AvatarPanelTemplates::Register();
    // The other preview tests get their event system from the base scene; this one has no such
    // base and must create it for taps to arrive.
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* preview = engine::InstantiateTemplate(avatar::AvatarPanelTemplates::Preview)->GetComponent<avatar::AvatarPreviewUI>();
    ASSERT_TRUE(preview);
    preview->Setup();
    int done = 0, back = 0;
    // Plain assignment replaces any handlers already present, so the two counters see each event
    // once.
    preview->OnClickDone = [&] { ++done; };
    preview->OnClickBack = [&] { ++back; };
    preview->Show();
    e.Step();
    // Back is tapped first, while no question is open. Done opens the question box, and going back
    // would then close that box before raising anything.
    EXPECT_TRUE(e.Host().Tap("AvatarPreviewUI/ButtonBack"));
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(e.Host().Tap("AvatarPreviewUI/ButtonDone"));
    EXPECT_EQ(done, 1);
}

}  // namespace
