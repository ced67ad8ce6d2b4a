/*
 * Pins down how materials store properties, how shaders supply defaults, and when a renderer stops
 * sharing a material and gets its own copy. Values flow from the shader's declared default to the
 * material's own setting, and from there into instances, which then change independently. The
 * renderer tests cover bounds and blend shapes as well. Several checks count logged errors, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

TEST(Material, PropertiesByNameAndInstanceNaming) {
    Engine e(test::QuietOptions());
    auto m = Material::Create("Standard");
    m->SetName("Skin");
    m->SetFloat("_Distort", 0.25f);
    m->SetColor("_Tint", Color(1, 0, 0, 0.5f));
    m->SetVector("_MaskRemap", Vector4(1, 2, 3, 4));
    auto tex = Texture2D::Create(2, 2);
    m->SetMainTexture(tex);
    m->SetMainTextureOffset(Vector2(0.5f, 0.25f));

    EXPECT_FLOAT_EQ(m->GetFloat("_Distort"), 0.25f);
    EXPECT_EQ(m->GetFloat(Shader::PropertyToID("_Distort")), 0.25f);
    // Colours and vectors share a store.
    EXPECT_EQ(m->GetVector("_Tint"), Vector4(1, 0, 0, 0.5f));
    // Components above 1 come back unclamped, so a vector survives being read as a colour.
    EXPECT_EQ(m->GetColor("_MaskRemap"), Color(1, 2, 3, 4));
    EXPECT_EQ(m->GetMainTexture(), tex);
    EXPECT_EQ(m->MainTextureScale(), Vector2(1, 1));
    // Declared by the shader counts as having the property, and reads its default.
    EXPECT_TRUE(m->HasProperty("_Color"));
    EXPECT_EQ(m->GetColor(), Color::White());
    EXPECT_TRUE(m->HasProperty("_Distort"));
    EXPECT_FALSE(m->HasProperty("_LensPow"));
    EXPECT_TRUE(test::LoggedErrors(e).empty());
    // A property that is neither set nor declared by the shader reads as 0 and logs an error.
    // Asking HasProperty for the same name logs nothing, which is why the log is checked between
    // the two.
    EXPECT_EQ(m->GetFloat("_LensPow"), 0.0f);
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);

    auto copy = Material::Instantiate(*m);
    EXPECT_EQ(copy->Name(), "Skin (Instance)");
    EXPECT_EQ(copy->ShaderName(), "Standard");
    copy->SetFloat("_Distort", 1.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Distort"), 0.25f);
    EXPECT_EQ(copy->MainTextureOffset(), Vector2(0.5f, 0.25f));
}

TEST(Material, RenderQueueKeywordsAndShaderRegistry) {
    Engine e(test::QuietOptions());
    for (const char* name : {"Standard", "Unlit/Texture", "UI/Default", "Sprites/Default"})
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    EXPECT_EQ(Shader::Find("Custom/Lens"), nullptr);
    // Defaults are passed as a Vector4 whatever the property type; for a float the x component is
    // the one read back, here 2.
    Shader::Register("Custom/Lens", {{"_LensPow", ShaderPropertyType::Float, Vector4(2, 0, 0, 0)}}, 3100);
    Material m("Custom/Lens");
    EXPECT_EQ(m.RenderQueue(), 3100);
    EXPECT_FLOAT_EQ(m.GetFloat("_LensPow"), 2.0f);
    m.SetRenderQueue(2500);
    EXPECT_EQ(m.RenderQueue(), 2500);
    // -1 is not stored as a queue: it drops the 2500 set above, and the shader's 3100 applies
    // again.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.RenderQueue(), 3100);
    m.SetKeyword("_FRESNEL", true);
    EXPECT_TRUE(m.IsKeywordEnabled("_FRESNEL"));
    m.SetKeyword("_FRESNEL", false);
    EXPECT_FALSE(m.IsKeywordEnabled("_FRESNEL"));
    // An unregistered shader still names the material's shader.
    EXPECT_EQ(Material("Hidden/Nope").ShaderName(), "Hidden/Nope");
}

TEST(Renderer, MaterialIsCopiedOnFirstAccessOnly) {
    Engine e(test::QuietOptions());
    auto shared = Material::Create("Standard");
    shared->SetName("Glass");
    auto* a = SceneObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = SceneObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first access puts a private copy in the renderer's slot, so GetSharedMaterial returns
    // that copy from then on and a write through it cannot reach b.
    auto mine = a->GetMaterial();
    EXPECT_NE(mine, shared);
    EXPECT_EQ(mine->Name(), "Glass (Instance)");
    EXPECT_EQ(a->GetMaterial(), mine);  // no second copy
    EXPECT_EQ(a->GetSharedMaterial(), mine);
    mine->SetFloat("_Metallic", 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Metallic"), 0.0f);
    EXPECT_EQ(b->GetSharedMaterial(), shared);
    // Materials() copies just as GetMaterial() does, so this has to come after the check that b
    // still holds the shared material.
    EXPECT_EQ(b->Materials().front()->Name(), "Glass (Instance)");
}

TEST(Renderer, WorldBoundsFollowTheTransform) {
    Engine e(test::QuietOptions());
    auto* o = SceneObject::Create("Box");
    auto* r = o->AddComponent<MeshRenderer>();
    o->GetTransform()->SetPosition(Vector3(1, 2, 3));
    o->GetTransform()->SetLocalScale(Vector3(2, 4, 1));
    // No mesh is assigned, and the box measures one unit per axis before scaling: 1 x 2, 1 x 4 and
    // 1 x 1 give the size, while the position gives the centre.
    Bounds b = r->GetBounds();
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_EQ(b.Size(), Vector3(2, 4, 1));
}

TEST(SkinnedMeshRenderer, BlendShapesByIndexAndName) {
    Engine e(test::QuietOptions());
    auto* r = SceneObject::Create("Face")->AddComponent<SkinnedMeshRenderer>();
    r->SetBlendShapeNames({"Smile", "Blink"});
    EXPECT_EQ(r->BlendShapeCount(), 2);
    EXPECT_EQ(r->GetBlendShapeIndex("Blink"), 1);
    EXPECT_EQ(r->GetBlendShapeIndex("Frown"), -1);
    r->SetBlendShapeWeight(1, 75.0f);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(1), 75.0f);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 0.0f);
    // Index 5 is out of range for two shapes: the write is dropped, the read gives 0, and each
    // logs one error, which makes the two counted at the end.
    r->SetBlendShapeWeight(5, 1.0f);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(5), 0.0f);
    EXPECT_EQ(test::LoggedErrors(e).size(), 2u);
}

}  // namespace
