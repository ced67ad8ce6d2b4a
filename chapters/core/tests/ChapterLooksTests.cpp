/*
 * Checks that what the chapter templates build can be seen and told apart, and that a speech
 * bubble turns towards the player. The first test registers the chapter, ability and demon
 * templates, instantiates them by key and reads meshes and material colours through LookOf,
 * without rendering a picture. The colour test asks ChapterLooks directly and needs no engine. The
 * bubble test does render, and judges the result by where the coloured pixels lie. The two tests
 * that build scene objects each create their own engine first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chapters/core/BubbleMessage.h"
#include "chapters/core/ChapterLooks.h"
#include "chapters/core/ChapterTemplates.h"
#include "chapters/core/DemonTemplates.h"
#include "chapters/core/abilities/AbilityTemplates.h"
#include "chapters/data/Monster.h"
#include "chapters/data/NiraConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace chapters {
namespace {

using Keys = NiraConstants::FactoryTypes;

// The drawn look of a template's instance: every renderer under it with a mesh, and its colour.
struct Look {
    // Counts renderers that have something to draw. While it is 0, the colour below is only a
    // default and says nothing about the template.
    int drawn = 0;
    engine::Color color;
};
Look LookOf(engine::SceneObject& o) {
    Look look;
    for (engine::MeshRenderer* r : o.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        auto* filter = r->GetSceneObject()->GetComponent<engine::MeshFilter>();
        // A renderer with no filter, no mesh or a mesh without triangles puts nothing on screen,
        // so it must not count as drawn.
        if (!filter || !filter->SharedMesh() || filter->SharedMesh()->Triangles().empty()) continue;
        // The count is compared before it goes up, so the colour comes from the first drawn
        // renderer. Later parts raise the count but leave the colour alone.
        if (look.drawn++ == 0) look.color = r->GetSharedMaterial()->GetColor("_Color");
    }
    return look;
}

TEST(ChapterLooks, EveryCharacterPropAndShotIsDrawnInTheColourOfItsKind) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterChapterTemplates({});
    RegisterAbilityTemplates();
    DemonTemplateData demons;
    // The monster ids serve as template keys: "tb-shade" and "tb-wisp" are instantiated by these
    // names below.
    for (const char* id : {"tb-shade", "tb-wisp"}) {
        auto monster = std::make_shared<Monster>();
        monster->Id = id;
        demons.monsters.push_back(monster);
    }
    RegisterDemonTemplates(demons);
    // One row per kind: each is drawn, and no two kinds share a colour.
    const std::vector<std::string> kinds{Keys::Characters::Nira,
                                         Keys::Characters::Demon,
                                         "tb-shade",
                                         "tb-wisp",
                                         Keys::Characters::MonkeySoldier,
                                         "Rock",
                                         Keys::Spendables::Fireball,
                                         Keys::Spendables::Iceball,
                                         "BreakableProp"};
    std::vector<engine::Color> colours;
    for (const std::string& key : kinds) {
        engine::SceneObject* o = e.GetTemplates().Instantiate(key, nullptr);
        // Stops the test here because LookOf needs an object. It also keeps colours and kinds in
        // step, so that colours[i] belongs to kinds[i] in the message below.
        ASSERT_NE(o, nullptr) << key;
        Look look = LookOf(*o);
        EXPECT_GE(look.drawn, 1) << key << " draws nothing";
        // Compares with the kinds already seen, so each pair is checked once: the third kind is
        // held against the first and second.
        for (size_t i = 0; i < colours.size(); ++i)
            EXPECT_NE(look.color, colours[i]) << key << " looks like " << kinds[i];
        colours.push_back(look.color);
    }
    // The looks take the sizes the templates gave: a demon's body its 0.6 box, standing on its
    // feet; a shot its sphere; its hit volume is left as it was.
    engine::SceneObject* demon = e.GetTemplates().Instantiate("tb-shade", nullptr);
    auto* body = demon->GetTransform()->Find("Body")->GetSceneObject()->GetComponent<engine::MeshRenderer>();
    // These are the mesh's own bounds, so the position of the instance in the scene does not enter
    // into the numbers.
    engine::Bounds local =
        body->GetSceneObject()->GetComponent<engine::MeshFilter>()->SharedMesh()->GetBounds();
    EXPECT_NEAR(local.Size().x, 0.6f, 1e-4f);
    EXPECT_NEAR(local.Min().y, 0, 1e-4f);
    EXPECT_NEAR(body->LocalBounds().Center().y, local.Center().y, 1e-4f);
    auto* hit = demon->GetTransform()
                    ->Find("Body/DemonChild")
                    ->GetSceneObject()
                    ->GetComponent<engine::SphereCollider>();
    EXPECT_FLOAT_EQ(hit->Radius(), 0.4f);
    engine::SceneObject* fireball = e.GetTemplates().Instantiate(Keys::Spendables::Fireball, nullptr);
    // The expected width comes from the instance's own collider, not from a fixed number: a radius
    // of 0.25 would need a mesh 0.5 wide. Changing the shot's size in its template therefore keeps
    // the test valid.
    const float radius = fireball->GetComponent<engine::SphereCollider>()->Radius();
    EXPECT_NEAR(fireball->GetComponent<engine::MeshFilter>()->SharedMesh()->GetBounds().Size().x, 2 * radius,
                1e-4f);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

// Asking twice for the same id must give the same colour, so the colour may not depend on chance
// or on how often it was asked for. The two monsters must also differ from the general demon.
TEST(ChapterLooks, DemonKindsKeepTheirColourAndTheShippedOnesDiffer) {
    EXPECT_EQ(ChapterLooks::Demon("tb-shade"), ChapterLooks::Demon("tb-shade"));
    EXPECT_NE(ChapterLooks::Demon("tb-shade"), ChapterLooks::Demon("tb-wisp"));
    EXPECT_NE(ChapterLooks::Demon("tb-shade"), ChapterLooks::Demon(Keys::Characters::Demon));
    EXPECT_NE(ChapterLooks::Demon("tb-wisp"), ChapterLooks::Demon(Keys::Characters::Demon));
}

TEST(ChapterLooks, TheSpeechBubbleShowsItsFaceToTheCamera) {
    // A bubble whose left half is red and right half green, 10 units in front of the camera and
    // off to its side: once it has turned, the player sees red on the left, green on the right.
    engine::Engine e(engine::test::QuietOptions());
    // The pixel loops below use the same 64 by 48, so the two places must change together.
    engine::Screen::SetResolution(64, 48);
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
    // The bubble is never handed this camera; the tag is what marks it as the main one.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // Black passes neither pixel test below, so the background adds nothing to the sums.
    camera->SetBackgroundColor(engine::Color::Black());
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    engine::SceneObject* bubble = engine::SceneObject::CreateWith<engine::RectTransform>("BubbleMessage");
    // In world space the canvas has its own place and rotation in the scene, which is what the
    // test is about.
    bubble->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    core::PanelLayout::RectOf(bubble)->SetSizeDelta({4, 2});
    bubble->GetTransform()->SetPosition({1, 0, 0});
    // Turned away to begin with: the bubble must turn itself.
    bubble->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 140, 0));
    // Two boxes, each 2 wide and centred at -1 and 1, fill the 4 by 2 bubble and meet in the
    // middle.
    core::PanelLayout::AddImage(core::PanelLayout::Box(bubble->GetTransform(), "Left", {-1, 0}, {2, 2}),
                                engine::Color::Red(), false);
    core::PanelLayout::AddImage(core::PanelLayout::Box(bubble->GetTransform(), "Right", {1, 0}, {2, 2}),
                                engine::Color::Green(), false);
    bubble->AddComponent<BubbleMessage>();
    // One step has to be enough for the bubble to turn, since the picture is taken right after it.
    e.Step();
    auto shot = engine::Screenshot::CaptureTexture();
    ASSERT_TRUE(shot);
    float redX = 0, greenX = 0;
    int reds = 0, greens = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            engine::Color32 p = shot->GetPixel32(x, y);
            // Adds up x positions and counts pixels for a mean later. A blended pixel such as 128,
            // 128, 0 fails both tests, so the seam between the halves does not blur the result.
            if (p.r > 200 && p.g < 50) redX += static_cast<float>(x), ++reds;
            if (p.g > 200 && p.r < 50) greenX += static_cast<float>(x), ++greens;
        }
    // Both counts are divisors below, so the test must stop when a colour is absent from the
    // picture.
    ASSERT_GT(reds, 0);
    ASSERT_GT(greens, 0);
    // Seen from behind, the bubble would be mirrored and the mean x of red would be the larger
    // one.
    EXPECT_LT(redX / static_cast<float>(reds), greenX / static_cast<float>(greens));
}

}  // namespace
}  // namespace chapters
