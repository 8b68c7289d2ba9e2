/*
 * Checks that FastToLower lowers Latin, Greek and Cyrillic letters alike, passes malformed UTF-8
 * bytes through unchanged, and returns one remembered string for equal inputs.
 */
#include <gtest/gtest.h>

#include "util/FastText.h"

namespace {

TEST(FastTextTest, LowerCasesInvariantlyAndRemembers) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", ""},
      {"Body_JNT", "body_jnt"},
      {"ÉCOLE Ärger ΣΑΣ", "école ärger σασ"},
      {"ЁЖ", "ёж"},
      {"already lower 123", "already lower 123"},
      {"bad\xff\xfe" "X", "bad\xff\xfe" "x"},   // malformed bytes are kept
      {"cut\xc3", "cut\xc3"},                  // truncated sequence
  };
  for (const auto& c : cases) EXPECT_EQ(FastToLower(c.in), c.out) << c.in;
  // The two arguments are separate buffers with equal text, so equal addresses show that the
  // lookup goes by content.
  EXPECT_EQ(&FastToLower("Body_JNT"), &FastToLower(std::string("Body_") + "JNT"));
}

}  // namespace
