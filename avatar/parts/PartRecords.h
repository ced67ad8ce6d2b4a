#pragma once

namespace avatar {

// Registers the content record types of the avatar: every part kind (as derived from AvatarPart,
// so typed loads of AvatarPart find them), the settings assets loaded by key and the catalogue.
// Repeated calls change nothing.
void RegisterAvatarPartRecords();

}  // namespace avatar
