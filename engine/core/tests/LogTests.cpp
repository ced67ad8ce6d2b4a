#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LoggerSecrets, AreReplacedBeforeAnyoneSeesTheMessage) {
    Logger log;
    log.SetEcho(false);
    std::vector<std::string> heard;
    log.AddListener([&](const std::string& message, const std::string&, LogType) { heard.push_back(message); });
    log.AddSecret("tok-2b1f9e");
    log.AddSecret("Bearer tok-2b1f9e");  // a longer secret holding a shorter one
    log.AddSecret("abc");                // too short to be told from ordinary text: ignored
    log.Write(LogType::Error, "Authorization: Bearer tok-2b1f9e; echo tok-2b1f9e; abc");
    const std::string expected = "Authorization: [hidden]; echo [hidden]; abc";
    EXPECT_EQ(heard, std::vector<std::string>{expected});
    ASSERT_EQ(log.Recent().size(), 1u);
    EXPECT_EQ(log.Recent()[0].second, expected);
    EXPECT_EQ(log.Redact("x tok-2b1f9e"), "x [hidden]");
}

}  // namespace
}  // namespace engine
