#pragma once

namespace avatar {

// Registers the content record types of the avatar: every part kind (as derived from AvatarPart,
// so typed loads of AvatarPart find them), the settings assets loaded by key and the catalogue.
// Repeated calls change nothing.
void RegisterAvatarPartRecords();

// What the app registers with a new engine: the record types and the rig templates, which
// content names as {"template": key}.
void RegisterAvatarParts();

}  // namespace avatar
