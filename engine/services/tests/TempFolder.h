/*
 * Gives each test a directory of its own under the system's temporary folder, named after the
 * process id, suite and test so that parallel runs do not collide.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh, empty folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _root = std::filesystem::temp_directory_path() / ("engine-services-" + std::to_string(::getpid()) +
                                                          "-" + info->test_suite_name() + "-" + info->name());
        // A run that ended early may have left a folder under the same name.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    std::string Path(const std::string& relative) const { return (_root / relative).generic_string(); }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};
