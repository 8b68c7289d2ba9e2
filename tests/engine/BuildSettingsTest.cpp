/*
 * Checks how build settings are gathered as text from a JSON file and from key=value assignments,
 * and then read back through a running runtime that received the map in its options. A second test
 * covers the mapping between language names, enum values and the device's language.
 */
#include "engine/BuildSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/SystemLanguage.h"
#include "support/TestRuntime.h"

namespace {

using Engine::BuildSettings;

TEST(BuildSettingsTest, FileAssignmentsAndLookup) {
  TempDir dir;
  auto file = dir.path() / "settings.json";
  std::ofstream(file) << R"({"DevBaseURL": "http://127.0.0.1:8000/KVM/", "serverTier": 2, "airplaneMode": true})";
  // The preset value shows that the file replaces an existing key. Numbers and booleans are stored
  // as text, so 2 becomes "2".
  BuildSettings::Map map{{"serverTier", "0"}};
  std::string error;
  ASSERT_TRUE(BuildSettings::ReadFile(file, map, error)) << error;
  EXPECT_EQ(map["DevBaseURL"], "http://127.0.0.1:8000/KVM/");
  EXPECT_EQ(map["serverTier"], "2");
  EXPECT_EQ(map["airplaneMode"], "true");
  // Only the first equals sign separates key from value; the rest belongs to the value.
  EXPECT_TRUE(BuildSettings::ApplyAssignment("version=2.5=x", map));
  EXPECT_EQ(map["version"], "2.5=x");
  EXPECT_FALSE(BuildSettings::ApplyAssignment("=x", map));
  EXPECT_FALSE(BuildSettings::ApplyAssignment("novalue", map));

  // Bad files leave the map as it was.
  for (const char* text : {"[1, 2]", "{\"a\": [1]}", "{broken"}) {
    std::ofstream(file) << text;
    BuildSettings::Map before = map;
    EXPECT_FALSE(BuildSettings::ReadFile(file, map, error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(map, before);
  }
  EXPECT_FALSE(BuildSettings::ReadFile(dir.path() / "missing.json", map, error));

  Engine::RuntimeOptions options;
  options.settings = map;
  TestRuntime t(1.0 / 60.0, options);
  EXPECT_EQ(BuildSettings::Get("version"), "2.5=x");
  EXPECT_EQ(BuildSettings::Get("absent"), std::nullopt);
  EXPECT_EQ(BuildSettings::GetString("absent", "fallback"), "fallback");
}

TEST(SystemLanguageTest, NamesAndValues) {
  EXPECT_EQ(static_cast<int>(Engine::SystemLanguageFromName("English")), 10);
  EXPECT_EQ(static_cast<int>(Engine::SystemLanguageFromName("Spanish")), 34);
  EXPECT_EQ(Engine::SystemLanguageFromName("Klingon"), Engine::SystemLanguage::Unknown);
  EXPECT_STREQ(Engine::ToString(Engine::SystemLanguage::Portuguese), "Portuguese");
  TestRuntime t;
  // The device holds its language as a name, which is converted when asked for.
  t.rt().device().systemLanguage = "French";
  EXPECT_EQ(Engine::DeviceSystemLanguage(), Engine::SystemLanguage::French);
}

}  // namespace
