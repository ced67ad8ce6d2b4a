/*
 * Joins the runner scene to a gtest fixture; Start fails when Init refuses.
 */
#pragma once
#include <gtest/gtest.h>

#include "runner/tests/RunScene.h"

namespace runnertest {

struct RunFixture : ::testing::Test, RunScene {
    void Start(int highScore = 0, bool tutorial = false) { ASSERT_TRUE(StartRun(highScore, tutorial)); }
};

}  // namespace runnertest
