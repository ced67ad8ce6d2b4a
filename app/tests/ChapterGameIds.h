#pragma once
// The fixed ids of the chapter game and its content that the loopback fixtures use, shared by the
// road tests that read them on the wire.
#include <string>

namespace apptest::chapterids {

inline const std::string kChapterGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
inline const std::string kRunner = "7deec36f-b826-40e7-a258-45e3171987d8";
inline const std::string kTraining = "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3";
inline const std::string kBridge = "b660c8f3-af9c-4633-abe8-834682972fc9";
inline const std::string kForest = "304160a5-b623-4f29-9da1-e8aaa1a08b6b";
inline const std::string kGoldenCircle = "09a13c2e-7f84-45aa-8682-6ce2e093d075";
inline const std::string kKingdom = "e249fc6c-d1c4-4c76-bc7c-b9a56d1021bd";
inline const std::string kFireball = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
inline const std::string kShield = "108fc22f-f1a0-408c-b394-1debe1078661";
inline const std::string kLens = "4add3a2f-793d-4135-9216-d3c093af9e25";
inline const std::string kIceball = "0a25c64a-a3ae-4cf9-84ca-7076d5c27121";
inline const std::string kPotion = "09249828-5a24-42d7-88ba-6b93c8ee59c5";
inline const std::string kBowArrow = "47d4245b-fab2-4643-8282-e2c7cfdaca8f";
inline const std::string kChakra = "a97b8370-c547-448d-8983-cc6b3dffe0a5";
inline const std::string kLightningBolt = "61983326-4221-46e7-8095-ec17abb97d71";

}  // namespace apptest::chapterids
