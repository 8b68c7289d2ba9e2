#include "data/CDNParser.h"

#include <gtest/gtest.h>

#include "support/TestRuntime.h"

namespace {

// Cipher texts made with the command line tool over input padded with NULs by hand:
//   printf '<plain>' | (pad to 16 bytes with \0) |
//   openssl enc -aes-128-ecb -nopad -K $(printf %s kvrt-marked-text-key-1 | openssl md5 -r | cut -c1-32) -a -A
TEST(CDNParserTest, DecryptsTextMadeByTheCommandLineTool) {
  TestRuntime rt;
  struct {
    std::string cipher, plain;
  } cases[] = {
      {"+yYtyhsFk4V9ZbWm8ULP4VBed72+GjZe5QFWL9Zkq6E=", "DefID,Name\r\n1,Лес\n2,\"a\nb\""},
      {"sLrJ6CeVfXgTe304XAZkzg==", "Hello"},  // its own trailing NULs go with the padding
      {"gwYV7/j1Ixdvz1WPxv/qRg==", "BOM"},    // a leading byte-order mark is dropped
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cipher);
    EXPECT_EQ(CDNParser::DeProcess(c.cipher), c.plain);
  }
}

TEST(CDNParserTest, ADecryptorCanBeUsedAgain) {
  skCollisionDetectors::skCH_TextureAntiAlias cipher{std::string(CDNParser::kDefaultKey),
                                                     std::string(CDNParser::kDefaultSalt)};
  EXPECT_EQ(cipher.DeProcess("sLrJ6CeVfXgTe304XAZkzg=="), "Hello");
  EXPECT_EQ(cipher.DeProcess("sLrJ6CeVfXgTe304XAZkzg=="), "Hello");
}

TEST(CDNParserTest, BadInputRaisesWithoutPartialText) {
  TestRuntime rt;
  for (const char* bad : {"sLrJ6CeVfXgTe304XAZkzg=", "sLrJ6CeVfXgTe304XAZk*g==", "sLrJ6CeVfXgTe304XAZkzgAA",
                          "AAAA"}) {
    SCOPED_TRACE(bad);
    std::string out = "untouched";
    EXPECT_THROW(out = CDNParser::DeProcess(bad), skCollisionDetectors::MarkedTextError);
    EXPECT_EQ(out, "untouched");
  }
}

TEST(CDNParserTest, KeysAreBuildSettings) {
  Engine::RuntimeOptions options;
  options.settings["markedTextKey"] = "another key";
  TestRuntime rt(1.0 / 60.0, options);
  EXPECT_EQ(CDNParser::Key(), "another key");
  EXPECT_EQ(CDNParser::Salt(), CDNParser::kDefaultSalt);
  EXPECT_NE(CDNParser::DeProcess("sLrJ6CeVfXgTe304XAZkzg=="), "Hello");
}

}  // namespace
