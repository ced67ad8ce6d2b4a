#pragma once

namespace location {

// The chapter game and its spendables, as the tests name them.
inline constexpr const char* ChapterGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
inline constexpr const char* FireballId = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
inline constexpr const char* ShieldId = "108fc22f-f1a0-408c-b394-1debe1078661";
inline constexpr const char* LensId = "4add3a2f-793d-4135-9216-d3c093af9e25";
inline constexpr const char* BowArrowId = "47d4245b-fab2-4643-8282-e2c7cfdaca8f";
inline constexpr const char* ChakraId = "a97b8370-c547-448d-8983-cc6b3dffe0a5";
inline constexpr const char* IceballId = "0a25c64a-a3ae-4cf9-84ca-7076d5c27121";

}  // namespace location
