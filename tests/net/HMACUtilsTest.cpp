/*
 * Checks the signing of requests, the encryption of passwords and texts, and the writer that turns
 * typed values into request texts. Signatures are compared with fixed results of the openssl tool,
 * and encrypted passwords are decrypted by running that tool, so a mistake shared by both
 * directions of the code cannot hide. The signing tests depend on static state (the key lookup,
 * the player's UUID and the session id), which their fixture sets before and clears after each
 * test. The encryption and writer tests need no fixture.
 */
#include "net/connection/HMACUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/QXCrypto.h"
#include "net/connection/XtWriter.h"
#include "support/CommandOutput.h"
#include "support/TestRuntime.h"
#include "util/Base64.h"

namespace {

using Params = std::vector<std::string>;

// The setting holds the id of a def and not the key itself; the fixture's keyLookup turns 77001
// into the key text.
Engine::RuntimeOptions SigningSettings(bool withKey) {
  Engine::RuntimeOptions o;
  if (withKey) o.settings["hmacKeyDefId"] = "77001";
  return o;
}

// Gives the static inputs known values before each test, so that the expected signatures can be
// constants, and puts them back to empty afterwards.
class HMACUtilsTest : public ::testing::Test {
 protected:
  HMACUtilsTest() {
    HMACUtils::ResetForTesting();
    // An id other than 77001 yields an empty key text, not an error.
    HMACUtils::keyLookup = [](const std::string& defId) { return defId == "77001" ? "k3y" : ""; };
    UserInfo::Me::UUID = "u-1";
    NetworkManager::SetSessionID(69);
  }
  ~HMACUtilsTest() override {
    HMACUtils::ResetForTesting();
    HMACUtils::keyLookup = nullptr;
    UserInfo::Me::UUID.clear();
    NetworkManager::SetSessionID(0);
  }
};

// Expected signatures from tests/vectors/hmac_signing.sh (the openssl tool).
TEST_F(HMACUtilsTest, SignaturesMatchTheReferenceTool) {
  // The last two rows cover the edges: a command whose parameters lose their '%' before signing,
  // and a request with a single empty parameter.
  struct Case {
    const char* name;
    bool withKey;
    Params params;
    const char* cmd;
    const char* signature;
  };
  const std::vector<Case> cases = {
      {"key setting", true, {"a", "b", "1", ""}, "ab", "Do1PmbYypNNH0JM6cXmxq4JfJtPvJDHYQUOfHj0RPbc="},
      {"no key setting", false, {"a", "b", "1", ""}, "ab", "W1hszZe+Q5M/7I9eRGoSsWWczA9DpGwvzlgIYRjNML4="},
      {"#i without its '%'", false, {"1%2", "3", ""}, "#i", "XDiH6Gg1z5rCRNwz3W1NNVrcXO9PoCC/pSECaCBpLf8="},
      {"no parameters", false, {""}, "zz", "/1tyB0+HrpmzHG3cdglFxK09Zh3+cyjNI8K+kHu+nPk="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings live in the runtime, so it is created first and the signing state is reset
    // after it. The signature is then worked out under this row's settings and not under those of
    // the row before.
    TestRuntime t(1.0 / 60.0, SigningSettings(c.withKey));
    HMACUtils::ResetForTesting();
    EXPECT_EQ(HMACUtils::GetHMAC(c.params, c.cmd), c.signature);
  }
}

// The parameters are joined with no separator: "a%b" and "c" become "abc" for the two special
// commands and "a%bc" for others such as "ab".
TEST_F(HMACUtilsTest, PercentIsRemovedOnlyForReAndHashI) {
  EXPECT_EQ(HMACUtils::GetStringFromParams({"a%b", "c"}, "re"), "abc");
  EXPECT_EQ(HMACUtils::GetStringFromParams({"a%b", "c"}, "#i"), "abc");
  EXPECT_EQ(HMACUtils::GetStringFromParams({"a%b", "c"}, "ab"), "a%bc");
}

// Decrypts Base64(iv + ciphertext) with the openssl tool under SHA-256 of `key`.
std::string OpensslDecrypt(const std::string& encrypted, const std::string& key) {
  // The first 16 bytes are the initialisation vector and the rest is ciphertext. The tool wants
  // vector and key as hex, but reads the ciphertext as raw bytes from a file.
  const std::string raw = Base64::Decode(encrypted);
  const std::string ivHex = QXCrypto::ByteArrayToHexString(raw.substr(0, 16));
  const std::string keyHex = QXCrypto::ByteArrayToHexString(QXCrypto::CreateEncryptionKeyBytesFromHashKey(key));
  TempDir dir;
  const auto in = dir.path() / "c.bin";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the tool opens it. The directory object must stay alive until the command has run.
  std::ofstream(in, std::ios::binary) << raw.substr(16);
  // Error output is discarded, so a failed decryption shows up as a text that does not match.
  const std::string command =
      "openssl enc -d -aes-256-cbc -K " + keyHex + " -iv " + ivHex + " -in '" + in.string() + "' 2>/dev/null";
  return CommandOutput(command);
}

// The same password and key must give different results, as each encryption has its own vector;
// both still decrypt to the same text.
TEST(QXCryptoTest, PasswordsDecryptWithTheReferenceToolAndNeverRepeat) {
  const std::string first = QXCrypto::EncryptPassword("hunter22", "key1");
  const std::string second = QXCrypto::EncryptPassword("hunter22", "key1");
  EXPECT_NE(first, second);
  // The 8 bytes of the password are padded to one block of 16, and the 16 of the vector come on
  // top.
  EXPECT_EQ(Base64::Decode(first).size(), 32u);  // vector + one block
  EXPECT_EQ(OpensslDecrypt(first, "key1"), "hunter22");
  EXPECT_EQ(OpensslDecrypt(second, "key1"), "hunter22");
}

TEST(QXCryptoTest, HexTextsAndArgumentErrors) {
  // StringToHexString does not pad: a newline (0x0a) becomes the single digit "a", so "A\nB" has
  // five digits and cannot be turned back. ByteArrayToHexString below pads, and writes byte 1 as
  // "01".
  EXPECT_EQ(QXCrypto::StringToHexString("\n"), "a");
  EXPECT_EQ(QXCrypto::StringToHexString("A\nB"), "41a42");
  EXPECT_EQ(QXCrypto::HexStringToByte("41a42"), "A\xA4");  // pairs shift; the odd digit is dropped
  EXPECT_EQ(QXCrypto::ByteArrayToHexString("\x01\xff"), "01ff");
  // Returns the text of an invalid_argument, or "no error" if nothing is thrown. An exception of
  // another type passes through and fails the test.
  auto message = [](auto&& fn) {
    try {
      fn();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // Each of these calls leaves exactly one argument empty, and the error text names it. The
  // one-letter keys show that emptiness is checked before the key is put to use.
  EXPECT_EQ(message([] { QXCrypto::EncryptText("", "00112233445566778899aabbccddeeff"); }), "plainText");
  EXPECT_EQ(message([] { QXCrypto::DecryptStringFromBytes("", "k", "v"); }), "cipherText");
  EXPECT_EQ(message([] { QXCrypto::DecryptStringFromBytes("c", "", "v"); }), "Key");
  EXPECT_EQ(message([] { QXCrypto::DecryptStringFromBytes("c", "k", ""); }), "IV");
  EXPECT_NE(message([] { QXCrypto::HexStringToByte("zz"); }), "no error");
  const std::string key(16, 'k');
  const std::string iv(16, '\0');
  // EncryptText takes its key in hex and returns Base64, while the decryption wants raw bytes for
  // both, hence the two conversions.
  const std::string cipher = Base64::Decode(QXCrypto::EncryptText("hello", QXCrypto::ByteArrayToHexString(key)));
  EXPECT_EQ(QXCrypto::DecryptStringFromBytes(cipher, key, iv), "hello");
}

TEST(XtWriterTest, WritesBecomeTextsInOrder) {
  XtWriter w("tr");
  // The values are chosen for their width: 4000000000 does not fit a signed 32-bit integer and
  // -9000000000 fits no 32-bit type, so a narrowing on the way would change the text.
  w.WriteBool(false).WriteBool(true).WriteInt(-3).WriteUInt(4000000000u).WriteLong(-9000000000).WriteString("a%b");
  // Bytes and arrays are flattened: {7, 255} adds the texts "7" and "255", with no count or
  // separator to mark where an array starts or ends.
  w.WriteBytes({7, 255}).WriteArray(std::vector<int32_t>{1, 2}).WriteArray(Params{"x"});
  EXPECT_EQ(w.Cmd, "tr");
  EXPECT_EQ(w.ToArray(),
            (Params{"0", "1", "-3", "4000000000", "-9000000000", "a%b", "7", "255", "1", "2", "x"}));
}

}  // namespace
