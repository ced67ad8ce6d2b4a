#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avatar/parts/PartStandInMesh.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

namespace avatar {
namespace {

bool SameGeometry(const engine::Mesh& a, const engine::Mesh& b) {
    if (a.Vertices().size() != b.Vertices().size() || a.Triangles() != b.Triangles()) return false;
    for (size_t i = 0; i < a.Vertices().size(); ++i)
        if (a.Vertices()[i] != b.Vertices()[i] || a.Colors()[i] != b.Colors()[i]) return false;
    return true;
}

// Each part's stand-in sits where its slot is worn on the body (feet at 0, the top of the head
// at 1.73, the face toward -z), with a colour per vertex; the same name always gives the same
// mesh and two parts of one slot never look alike.
TEST(PartStandInMesh, EachPartSitsOnItsPlaceOfTheBodyAndDiffersFromTheOthersOfItsSlot) {
    engine::Engine e(engine::test::QuietOptions());
    struct Case {
        std::vector<const char*> names;  // the parts of one slot, as the content names their meshes
        float minY, maxY;                // where on the body they stay
        float maxMinZ;                   // the nearest point to the viewer lies in front of this
    };
    const Case cases[] = {
        {{"hair_bun", "hair_short"}, 1.2f, 1.95f, 0.1f},
        {{"hat_party"}, 1.6f, 2.15f, 0.1f},
        {{"top_tee", "top_hoodie", "top_stripes"}, 0.75f, 1.65f, -0.1f},
        {{"bottom_jeans", "bottom_shorts"}, 0.05f, 0.95f, -0.05f},
        {{"shoes_boot", "shoes_sneaker"}, -0.01f, 0.35f, -0.1f},
        {{"eyewear_round", "eyewear_shades"}, 1.45f, 1.7f, -0.19f},
        {{"accessory_scarf"}, 0.95f, 1.4f, -0.1f},
        {{"face_beard", "face_freckles"}, 1.3f, 1.62f, -0.1f},
        {{"costume_dino", "costume_robot"}, -0.01f, 2.1f, -0.2f},
        {{"outfit_dress", "outfit_overall"}, 0.05f, 1.65f, -0.1f},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<engine::Mesh>> meshes;
        for (const char* name : c.names) {
            std::shared_ptr<engine::Mesh> mesh = PartStandInMesh(name);
            ASSERT_TRUE(mesh) << name;
            EXPECT_EQ(mesh->Name(), name);
            ASSERT_FALSE(mesh->Triangles().empty()) << name;
            EXPECT_EQ(mesh->Colors().size(), mesh->Vertices().size()) << name;
            const engine::Bounds b = mesh->GetBounds();
            EXPECT_GE(b.Min().y, c.minY) << name;
            EXPECT_LE(b.Max().y, c.maxY) << name;
            EXPECT_LT(b.Min().z, c.maxMinZ) << name;
            EXPECT_TRUE(SameGeometry(*mesh, *PartStandInMesh(name))) << name;
            for (const auto& other : meshes) EXPECT_FALSE(SameGeometry(*mesh, *other)) << name << " " << other->Name();
            meshes.push_back(std::move(mesh));
        }
    }
    // The body the parts dress stands on the ground, a head high.
    const engine::Bounds body = BodyStandInMesh()->GetBounds();
    EXPECT_NEAR(body.Min().y, 0.05f, 0.01f);
    EXPECT_NEAR(body.Max().y, 1.74f, 0.01f);
}

}  // namespace
}  // namespace avatar
