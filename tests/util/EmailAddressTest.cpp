/*
 * Compares the conversion of mail domains to ASCII with a vector file, then pins how whole
 * addresses are converted and judged. A domain that can't be converted comes back as nullopt from
 * the conversions and as false from the validity check, even when the pattern itself would let the
 * address through.
 */
#include "util/EmailAddress.h"

#include <gtest/gtest.h>

#include <string>

#include "support/client/VectorFile.h"
#include "util/RuntimeRegex.h"

namespace {

// The runtime's own ASCII forms (tests/vectors/EmailDomainVectors.cs).
TEST(EmailAddressTest, DomainsMatchTheRuntimeVectors) {
  size_t checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("email_domain_vectors.txt")) {
    // Stops the test here, because the lines below index both fields.
    ASSERT_EQ(v.fields.size(), 2u) << "line " << v.lineNumber;
    SCOPED_TRACE("line " + std::to_string(v.lineNumber) + ": " + v.fields[0]);
    const auto ascii = EmailAddress::DomainToAscii(v.fields[0]);
    // The one known difference: an "@" inside a label beyond ASCII is refused here, encoded by
    // the runtime; the address pattern refuses such a domain either way.
    if (v.fields[0] == "b@m\xC3\xBCnchen.de") {
      EXPECT_EQ(ascii, std::nullopt);
      continue;
    }
    // A lone "!" in the second field marks a domain that has to be refused.
    if (v.fields[1] == "!") {
      EXPECT_EQ(ascii, std::nullopt);
    } else {
      EXPECT_EQ(ascii, std::optional<std::string>(v.fields[1]));
    }
    ++checked;
  }
  // An empty vector file would compare nothing and still pass, so at least one line must count.
  EXPECT_GT(checked, 0u);
}

TEST(EmailAddressTest, ConvertsTheTextAfterTheFirstAt) {
  // The literal is split because a hex escape swallows every hex digit after it, and the "c" of
  // "cher" is one.
  EXPECT_EQ(EmailAddress::ToAscii("user@b\xC3\xBC" "cher.example"), std::optional<std::string>("user@xn--bcher-kva.example"));
  EXPECT_EQ(EmailAddress::ToAscii("a@b.c@d"), std::optional<std::string>("a@b.c@d"));
  EXPECT_EQ(EmailAddress::ToAscii("a@x.m\xC3\xBCnchen.de"), std::optional<std::string>("a@x.xn--mnchen-3ya.de"));
  EXPECT_EQ(EmailAddress::ToAscii("no-domain@"), std::optional<std::string>("no-domain@"));
  EXPECT_EQ(EmailAddress::ToAscii("plain"), std::optional<std::string>("plain"));
  // An empty label between two dots refuses the whole address, while an empty domain passes
  // unchanged.
  EXPECT_EQ(EmailAddress::ToAscii("user@a..b"), std::nullopt);
}

TEST(EmailAddressTest, ChecksAddressesWithTheWindowsPattern) {
  struct Case {
    const char* address;
    bool valid;
  };
  // Letters beyond ASCII are accepted in the domain, which is converted, but not before the "@".
  const Case cases[] = {
      {"user@example.com", true},
      {"User.Name@Example.COM", true},
      {"user@b\xC3\xBC" "cher.example", true},
      {"o'brien+tag@example.com", true},
      {"x@[192.168.0.1]", true},
      {"\"quoted name\"@example.com", true},
      {"", false},
      {"user", false},
      {"user..dots@example.com", false},
      {"user@example.c", false},
      {"user@a..b.com", false},
      {"\xC3\xA9mile@example.com", false},
      // Accepted by the pattern, but it would split the request it is sent in.
      {"user%name@example.com", false},
      {"user@example.com%", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(EmailAddress::IsValid(c.address), c.valid);
  }
}

TEST(EmailAddressTest, AnEmptyPatternPassesEveryAddressThatConverts) {
  const RuntimeRegex empty("", RuntimeRegex::kIgnoreCase);
  EXPECT_TRUE(EmailAddress::IsValid("anything at all", empty));
  EXPECT_FALSE(EmailAddress::IsValid("", empty));
  EXPECT_FALSE(EmailAddress::IsValid("x@a..b", empty));
  // Matches although the case differs, so a pattern given as text ignores case too.
  EXPECT_TRUE(EmailAddress::IsValid("x@host", "^x@HOST$"));
  // A pattern that doesn't compile makes the address invalid instead of throwing.
  EXPECT_FALSE(EmailAddress::IsValid("x@host", "(broken"));
}

}  // namespace
