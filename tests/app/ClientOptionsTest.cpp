/*
 * Checks the command-line parser from both sides: one call with many options must fill the
 * matching fields, and each malformed argument list must yield no options plus an error text.
 * Nothing is opened or started, so the paths need not exist.
 */
#include <gtest/gtest.h>

#include "app/ClientApp.h"

// Repeated "--set" options add up in the order given, while the other values each land in their
// own field.
TEST(ClientOptions, ParsesEveryOption) {
  std::string error;
  auto o = ParseClientOptions({"--data", "/d", "--content", "/c", "--frames", "12", "--log-level", "error",
                               "--simulated-clock", "--settings", "/s.json", "--set", "serverTier=LOCAL", "--set",
                               "DevBaseURL=http://127.0.0.1:9/", "--capture", "/shots", "--input", "/in.txt"},
                              error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_EQ(o->contentDir, "/c");
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->logLevel, Engine::LogLevel::Error);
  EXPECT_TRUE(o->simulatedClock);
  EXPECT_EQ(o->settingsFile, "/s.json");
  EXPECT_EQ(o->captureDir, "/shots");
  EXPECT_EQ(o->settingAssignments, (std::vector<std::string>{"serverTier=LOCAL", "DevBaseURL=http://127.0.0.1:9/"}));
  EXPECT_EQ(o->inputScript, "/in.txt");
}

TEST(ClientOptions, RejectsBadInput) {
  // Covers a missing value, trailing characters after a number ("12x"), a negative count, an
  // unknown level or option, and an assignment without "=".
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "12x"}, {"--frames", "-1"}, {"--seconds", "abc"}, {"--log-level", "loud"}, {"--nope"},
      {"--set", "novalue"}, {"--set"}, {"--settings"}, {"--capture"}, {"--input"}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(ParseClientOptions(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}
