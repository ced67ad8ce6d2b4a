/*
 * Drives the shortcuts for transforms, audio sources and materials through a real engine and
 * checks the state they leave on the objects. Each test creates its objects, starts shortcuts,
 * steps whole frames of 1/30 s and reads the properties back. Punches and shakes are also sampled
 * on the way, since their end equals their start and would not show that anything moved. One test
 * destroys the targets while their tweens run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

namespace {
// Compares orientations rather than Euler numbers, so 360 degrees counts as 0 and one rotation
// written in two ways still matches.
float AngleTo(const Transform& t, const Vector3& euler) {
    return Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(euler));
}
}  // namespace

TEST(TweenShortcuts, PunchScaleReturnsExactlyToItsStart) {
    Engine e(test::QuietOptions());
    Transform* t = SceneObject::Create("icon")->GetTransform();
    // A start other than 1 tells a return to the original scale from a reset to unit scale.
    t->SetLocalScale({2, 2, 2});
    auto punch = TweenShortcuts::PunchScale(*t, {0.5f, 0.5f, 0.5f}, 1, 10, 1);
    EXPECT_EQ(punch->Target(), static_cast<const Object*>(t));
    e.Step();
    EXPECT_GT(t->LocalScale().x, 2.3f);  // the first swing goes towards the punch
    float lowest = 2;
    // With the step before it, this reaches frame 29 of 30, so the tween is still active
    // afterwards and the next step ends it.
    for (int i = 0; i < 28; ++i) {
        e.Step();
        lowest = std::min(lowest, t->LocalScale().x);
    }
    EXPECT_LT(lowest, 1.7f);  // and swings back past the start
    EXPECT_TRUE(punch->IsActive());
    e.Step();
    EXPECT_FALSE(punch->IsActive());
    // The last frame must restore the start itself, not a value close to it, or repeated punches
    // would let the scale drift.
    EXPECT_TRUE(t->LocalScale().Equals({2, 2, 2}));

    // The wave: zero at both ends, never past the punch, no back-swing without elasticity.
    for (float x = 0; x <= 1.0f; x += 0.01f) {
        EXPECT_LE(std::fabs(detail::PunchWave(x, 10, 1)), 1.0f);
        EXPECT_GE(detail::PunchWave(x, 10, 0), 0.0f);
    }
    // Adding 0.01f repeatedly may miss 1 by rounding, so both ends are checked directly.
    EXPECT_EQ(detail::PunchWave(0, 10, 1), 0);
    EXPECT_EQ(detail::PunchWave(1, 10, 1), 0);
}

TEST(TweenShortcuts, FastBeyond360CountsWholeTurns) {
    Engine e(test::QuietOptions());
    Transform* spin = SceneObject::Create("spin")->GetTransform();
    Transform* fast = SceneObject::Create("fast")->GetTransform();
    // 1080 degrees in 3 s is 360 per second, so after 1 s the object has made one full turn and
    // looks unmoved.
    TweenShortcuts::LocalRotate(*spin, {0, 1080, 0}, 3, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    TweenShortcuts::LocalRotate(*fast, {0, 1080, 0}, 3, RotateMode::Fast)->SetEase(Ease::Linear);
    e.Step(15);  // 0.5 s: 180 degrees
    EXPECT_NEAR(AngleTo(*spin, {0, 180, 0}), 0, 0.05f);
    EXPECT_NEAR(AngleTo(*fast, {0, 0, 0}), 0, 0.05f);  // 1080 is where it already is
    e.Step(15);
    EXPECT_NEAR(AngleTo(*spin, {0, 0, 0}), 0, 0.05f);
    e.Step(8);  // 1.2667 s: 456 degrees
    // 456 - 360 = 96. This is the check that shows the direction: a half or whole turn looks the
    // same either way round, while turning backwards would give -96 here.
    EXPECT_NEAR(AngleTo(*spin, {0, 96, 0}), 0, 0.05f);
    e.Step(52);
    EXPECT_NEAR(AngleTo(*spin, {0, 0, 0}), 0, 0.05f);
    EXPECT_FALSE(TweenManager::IsTweening(spin));
}

TEST(TweenShortcuts, ADestroyedTargetsTweenIsKilledWithoutTouchingIt) {
    Engine e(test::QuietOptions());
    SceneObject* o = SceneObject::Create("mover");
    Transform* t = o->GetTransform();
    int completes = 0, kills = 0;
    TweenShortcuts::LocalMoveX(*t, 10, 1)->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
    // Inside a sequence the guarded setter skips it while the sequence plays on.
    SceneObject* other = SceneObject::Create("other");
    float after = 0;
    // The scale item loses its target at 0.1 s of its 0.2 s. The sequence must keep counting that
    // time, so the second item still runs from 0.2 to 0.3 s.
    auto s = Sequence::Create()
                 ->Append(TweenShortcuts::Scale(*other->GetTransform(), 3, 0.2f))
                 ->Append(Tween::To([&] { return after; }, [&](float v) { after = v; }, 1.0f, 0.1f));
    e.Step(3);
    EXPECT_TRUE(TweenManager::IsTweening(t));
    Destroy(o);
    Destroy(other);
    e.Step();  // the object's memory is released at the end of this frame
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    // From here t is a stale address; the lookups must find no tween under it and report false or
    // 0.
    EXPECT_FALSE(TweenManager::IsTweening(t));
    EXPECT_EQ(TweenManager::Kill(t), 0);
    EXPECT_EQ(TweenManager::Complete(t), 0);
    e.Step(15);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(s->IsActive());
}

TEST(TweenShortcuts, TransformAudioAndMaterialShortcutsReachTheirEnds) {
    Engine e(test::QuietOptions());
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    SceneObject* child = SceneObject::Create("child");
    Transform* t = child->GetTransform();
    // Passing false keeps the local position, so the child sits at its parent, x = 10 in the
    // world. A world move to 12 must then end at local x = 2, which tells Move from a local move.
    t->SetParent(parent->GetTransform(), false);
    auto* source = child->AddComponent<AudioSource>();
    auto material = Material::Create("Standard");
    material->SetColor("_Color", Color::Black());
    material->SetFloat("_Scale", 1);

    // Move, scale and rotation run on the same transform at once, each changing its own property
    // without ending the others.
    TweenShortcuts::Move(*t, {12, 3, 0}, 0.5f);
    TweenShortcuts::Scale(*t, 2, 0.5f);
    TweenShortcuts::LocalAxisRotate(*t, Vector3::Forward(), 90, 0.5f);
    TweenShortcuts::Fade(*source, 0.25f, 0.5f);
    TweenShortcuts::ColorTo(*material, Color::White(), 0.5f);
    TweenShortcuts::FloatTo(*material, 4, "_Scale", 0.5f);
    Transform* shaken = SceneObject::Create("shaken")->GetTransform();
    shaken->SetPosition({10, 0, 0});
    auto shake = TweenShortcuts::ShakePosition(*shaken, 0.5f, 2.0f);
    float farthest = 0;
    // 15 frames are the full 0.5 s, so the last sample is the shake's end and the earlier ones
    // catch its swing.
    for (int i = 0; i < 15; ++i) {
        e.Step();
        farthest = std::max(farthest, (shaken->Position() - Vector3(10, 0, 0)).Magnitude());
    }
    EXPECT_TRUE(t->Position() == Vector3(12, 3, 0));
    EXPECT_TRUE(t->LocalPosition() == Vector3(2, 3, 0));
    EXPECT_TRUE(t->LocalScale() == Vector3(2, 2, 2));
    EXPECT_NEAR(AngleTo(*t, {0, 0, 90}), 0, 0.05f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(material->GetColor("_Color") == Color::White());
    EXPECT_FLOAT_EQ(material->GetFloat("_Scale"), 4);
    // The shake moved, within its strength, and came back to where it started.
    EXPECT_GT(farthest, 0.1f);
    // The strength bounds each axis: 2 on all three gives a length of 2 * sqrt(3), about 3.46.
    EXPECT_LE(farthest, 2.0f * std::sqrt(3.0f) + 1e-3f);
    EXPECT_FALSE(shake->IsActive());
    EXPECT_TRUE(shaken->Position() == Vector3(10, 0, 0));
    EXPECT_TRUE(test::LoggedErrors(e).empty());
}
