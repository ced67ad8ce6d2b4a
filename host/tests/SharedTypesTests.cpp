/*
 * Checks two types that stand in for host services: the text lookup with its placeholders and
 * translations, and the device with its settable permissions, network state and model. Each test
 * constructs an engine before it touches either type. In the lookup tests text flows from key and
 * placeholder through the translation source, if one is set, and then through parameter
 * substitution. The device tests read the defaults first, then change the state through setters
 * and read it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/JsonRecord.h"
#include "host/localization/LocKeyLookup.h"
#include "host/platform/Device.h"

using host::Device;
using host::LocKeyLookup;

TEST(LocKeyLookup, FormatsItsPlaceholderAndTranslationWithItsOwnParameters) {
    engine::Engine e(engine::test::QuietOptions());
    LocKeyLookup lookup("CORE_DEAL_ENDS", "Deal ends in {0} {1}", {"5", "minutes"});
    EXPECT_TRUE(lookup.KeyIsValid());
    EXPECT_EQ(lookup.DefaultString(), "Deal ends in 5 minutes");
    // Until a dictionary is installed every key resolves to its placeholder.
    EXPECT_EQ(lookup.LocalizedString(), "Deal ends in 5 minutes");

    // The source is given the raw placeholder and returns an unformatted string, so substitution
    // happens after translation: "{0} {1}" still becomes "5 minutes" in the German text.
    LocKeyLookup::SetTranslationSource([](const std::string& key, const std::string& placeholder) {
        return key == "CORE_DEAL_ENDS" ? std::string("Angebot endet in {0} {1}") : placeholder;
    });
    EXPECT_EQ(lookup.ToString(), "Angebot endet in 5 minutes");
    // Parameters passed to the call give way to those the lookup was built with, so "9" and
    // "hours" do not appear.
    EXPECT_EQ(lookup.ToString({"9", "hours"}), "Angebot endet in 5 minutes");
    EXPECT_EQ(static_cast<std::string>(lookup), "Angebot endet in 5 minutes");
    // The flag bypasses the translation source, although it is still installed.
    lookup.SetDefaultLanguageOnly(true);
    EXPECT_EQ(lookup.ToString(), "Deal ends in 5 minutes");
}

TEST(LocKeyLookup, MalformedFormatsAndEmptyKeys) {
    engine::Engine e(engine::test::QuietOptions());
    // An unclosed brace makes the text come back unformatted instead of failing.
    LocKeyLookup broken("K", "Unmatched {0", {"x"});
    EXPECT_EQ(broken.DefaultString(), "Unmatched {0");
    EXPECT_EQ(LocKeyLookup("", "text").KeyIsValid(), false);
    EXPECT_EQ(LocKeyLookup("K", "{0} stays without parameters").DefaultString(), "{0} stays without parameters");
}

TEST(LocKeyLookup, ReadsFromContentData) {
    engine::Engine e(engine::test::QuietOptions());
    LocKeyLookup lookup;
    ASSERT_TRUE(engine::json::Read(
        R"({"_key":"CORE_GO","_placeholderText":"Go {0}!","_formatParams":["now"],"_defaultLanguageOnly":true})",
        lookup));
    EXPECT_EQ(lookup.Key(), "CORE_GO");
    EXPECT_EQ(lookup.ToString(), "Go now!");
}

TEST(Device, DefaultsToGrantedReachableAndAFixedIdentity) {
    engine::Engine e(engine::test::QuietOptions());
    EXPECT_EQ(Device::QueryPermission(Device::CameraPermission), host::DevicePermissionAnswer::Granted);
    EXPECT_EQ(Device::RequestPermission("android.permission.RECORD_AUDIO"), host::DevicePermissionAnswer::Granted);
    EXPECT_EQ(Device::InternetReachability(), host::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Device::DeviceUniqueIdentifier().size(), 32u);
    EXPECT_FALSE(Device::DeviceModel().empty());

    Device::SetInternetReachability(host::NetworkReachability::NotReachable);
    Device::SetDeviceModel("Pixel 7");
    // This sets the answer a later request will get. The request is made before the query because
    // the test expects the answer to be kept as the current permission.
    Device::SetRequestAnswer(Device::CameraPermission, host::DevicePermissionAnswer::Denied);
    EXPECT_EQ(Device::RequestPermission(Device::CameraPermission), host::DevicePermissionAnswer::Denied);
    EXPECT_EQ(Device::QueryPermission(Device::CameraPermission), host::DevicePermissionAnswer::Denied);
    EXPECT_EQ(Device::InternetReachability(), host::NetworkReachability::NotReachable);
    EXPECT_EQ(Device::DeviceModel(), "Pixel 7");
}

TEST(Device, AFreshEngineStartsWithAFreshDevice) {
    {
        // The inner scope destroys the first engine before the second is built, so a permission
        // that outlived its engine would show up here as ShouldAsk.
        engine::Engine e(engine::test::QuietOptions());
        Device::SetPermission(Device::LocationPermission, host::DevicePermissionAnswer::ShouldAsk);
    }
    engine::Engine e(engine::test::QuietOptions());
    EXPECT_EQ(Device::QueryPermission(Device::LocationPermission), host::DevicePermissionAnswer::Granted);
}
