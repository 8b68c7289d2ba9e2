// Compact strings made by Python's gzip, struct and base64 modules (tests/vectors/compact_strings.py;
// server byte order unless named), and AES texts checked against `openssl enc -aes-256-ecb`.
#include "util/misc/StringCompressor.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestRuntime.h"
#include "util/misc/ReadWriteTxt.h"

namespace {

using namespace std::string_literals;

// {"pet":"Fluffy","größe":3}, 28 bytes of UTF-8.
constexpr const char* kPetJson = "{\"pet\":\"Fluffy\",\"gr\xC3\xB6\xC3\x9F" "e\":3}";
constexpr const char* kPetBigEndian = "AAAAHB+LCAAAAAAAAv+rVipILVGyUnLLKU1Lq1TSUUovOrzt8PxUJSvjWgC+Zwx1HAAAAA==";
constexpr const char* kPetLittleEndian = "HAAAAB+LCAAAAAAAAv+rVipILVGyUnLLKU1Lq1TSUUovOrzt8PxUJSvjWgC+Zwx1HAAAAA==";

TEST(StringCompressorTest, ServerStringsDecodeWithTheFlagSet) {
  struct Case {
    const char* name;
    const char* compressed;
    bool onServer;
    std::string expected;
  };
  const Case cases[] = {
      {"big-endian length, flag set", kPetBigEndian, true, kPetJson},
      {"little-endian length, flag clear", kPetLittleEndian, false, kPetJson},
      {"length 6 over the text abc: NULs", "AAAABh+LCAAAAAAAAv9LTEoGAMJBJDUDAAAA", true, "abc\0\0\0"s},
      {"length 2 over a, e-acute: the cut character", "AAAAAh+LCAAAAAAAAv9LPLwSAMTnifkDAAAA", true, "a\xEF\xBF\xBD"},
      {"empty text", "AAAAAB+LCAAAAAAAAv8DAAAAAAAAAAAA", true, ""},
      {"length 0 over the stream of abc: nothing of it", "AAAAAB+LCAAAAAAAAv9LTEoGAMJBJDUDAAAA", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StringCompressor::DecompressString(c.compressed, c.onServer), c.expected);
  }
}

TEST(StringCompressorTest, TheWrongByteOrderFailsOrGivesAnotherLength) {
  // 0x1C000000 bytes is above the 16 MiB cap; a little-endian 28 read big-endian.
  EXPECT_THROW(StringCompressor::DecompressString(kPetLittleEndian, true), StringCompressor::Error);
  EXPECT_THROW(StringCompressor::DecompressString(kPetBigEndian, false), StringCompressor::Error);
}

TEST(StringCompressorTest, OwnStringsRoundTripOnlyWithTheFlagClear) {
  for (const std::string& text : {""s, "x"s, std::string(kPetJson), std::string(5000, 'q') + "\xE2\x82\xAC"}) {
    SCOPED_TRACE(text.size());
    const std::string compressed = StringCompressor::CompressString(text);
    EXPECT_EQ(StringCompressor::DecompressString(compressed, false), text);
    if (text.empty()) continue;
    // Read big-endian the length is 1 << 24 and more: refused above the cap, else NUL-padded.
    try {
      EXPECT_EQ(StringCompressor::DecompressString(compressed, true).size(), size_t{1} << 24);
    } catch (const StringCompressor::Error&) {
      EXPECT_GT(text.size(), 1u);
    }
  }
  EXPECT_EQ(StringCompressor::CompressString("").substr(0, 6), "AAAAAB");
}

TEST(StringCompressorTest, BadInputRaisesBeforeAllocating) {
  const char* bad[] = {
      "not base64!",
      "AAA=",                                              // two bytes: shorter than the length
      "/////x+LCAAAAAAAAv9LTEoGAMJBJDUDAAAA",              // L = -1
      "f////x+LCAAAAAAAAv9LTEoGAMJBJDUDAAAA",              // L = 2^31 - 1, above the cap
      "AAAAFx+LCAAAAAAAAv//SM3JyVcozy/KSVHIQLABO87i6hcAAAA=",  // invalid deflate block
      "AAAAFx+LCAAAAAAAAv/LSM3JyVcozy/KSVE=",              // stream cut before L bytes
      // A length of 0 does not spare the stream its check.
      "AAAAAA==",              // no stream at all
      "AAAAAGdhcmJhZ2U=",      // garbage
      "AAAAAB+LCAAAAAAAAv8=",  // a gzip header and nothing more
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StringCompressor::DecompressString(text, true), StringCompressor::Error);
  }
}

TEST(StringCompressorTest, TheCapIsASetting) {
  Engine::RuntimeOptions options;
  options.settings["compactStringMaxBytes"] = "20";
  TestRuntime rt(1.0 / 60.0, options);
  EXPECT_EQ(StringCompressor::MaxBytes(), 20);
  EXPECT_THROW(StringCompressor::DecompressString(kPetBigEndian, true), StringCompressor::Error);
  EXPECT_EQ(StringCompressor::DecompressString("AAAABh+LCAAAAAAAAv9LTEoGAMJBJDUDAAAA", true), "abc\0\0\0"s);
}

class ReadWriteTxtTest : public ::testing::Test {
 protected:
  static Engine::RuntimeOptions WithKey(const char* key) {
    Engine::RuntimeOptions options;
    options.settings["readWriteTxtKey"] = key;
    return options;
  }
  TestRuntime rt_{1.0 / 60.0, WithKey("0123456789abcdef0123456789abcdef")};
};

TEST_F(ReadWriteTxtTest, MatchesOpensslAndRoundTrips) {
  struct Case {
    const char* text;
    const char* encrypted;
  };
  const Case cases[] = {
      {"", "iqNiQf3o3wVNwyXGxpW4ng=="},
      {"Hello, world! \xC3\xBCn\xC3\xAF", "R7Zts/AtFXptoMdzat2FOmK5OIX192C9vL7qmOQHNko="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadWriteTxt::Encrypt(c.text), c.encrypted);
    EXPECT_EQ(ReadWriteTxt::Decrypt(c.encrypted), c.text);
  }
}

TEST_F(ReadWriteTxtTest, BadTextAndPaddingRaise) {
  EXPECT_THROW(ReadWriteTxt::Decrypt("***"), ReadWriteTxt::Error);
  // One block that decrypts to garbage padding.
  EXPECT_THROW(ReadWriteTxt::Decrypt("AAAAAAAAAAAAAAAAAAAAAA=="), ReadWriteTxt::Error);
  // Not a whole block.
  EXPECT_THROW(ReadWriteTxt::Decrypt("AAAA"), ReadWriteTxt::Error);
}

TEST(ReadWriteTxtKeyTest, NoKeyOrAShortOneRaises) {
  {
    TestRuntime rt;
    EXPECT_THROW(ReadWriteTxt::Encrypt("x"), ReadWriteTxt::Error);
  }
  Engine::RuntimeOptions options;
  options.settings["readWriteTxtKey"] = "short";
  TestRuntime rt(1.0 / 60.0, options);
  EXPECT_THROW(ReadWriteTxt::Decrypt("iqNiQf3o3wVNwyXGxpW4ng=="), ReadWriteTxt::Error);
}

}  // namespace
