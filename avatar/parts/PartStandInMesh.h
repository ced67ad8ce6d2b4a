#pragma once
#include <memory>
#include <string>

namespace engine {
class Mesh;
}

namespace avatar {

// Stand-in geometry for the avatar until authored meshes come, in the avatar's own space: feet on
// the origin, head up at y 1.7, the face toward -z.
//
// A part's mesh is made from its name alone, so the same name always gives the same mesh: the
// word before the first "_" says what the part is and where it sits on the body (hair, hat, top,
// bottom, shoes, eyewear, accessory, face, costume, outfit; anything else sits at the chest), and
// the whole name picks its proportions, its extra pieces and a light hue in its vertex colours,
// so that two parts of one slot differ in shape and colour. A part's material colour tints it.
std::shared_ptr<engine::Mesh> PartStandInMesh(const std::string& meshName);

// The bare body the parts dress: head with eyes, neck, chest, arms, hands and legs in skin tone.
std::shared_ptr<engine::Mesh> BodyStandInMesh();

}  // namespace avatar
