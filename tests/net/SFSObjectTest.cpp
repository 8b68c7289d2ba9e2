/*
 * Checks how SFSObject values are turned into XML text and back. One test builds an object with a
 * nested one, serializes it, reads the text back and serializes it again; the others feed
 * hand-written XML to the deserializer to pin down how values are read and what is refused. A
 * refused text gives a null pointer and a log line, so that test needs a runtime to capture the
 * log.
 */
#include "net/connection/SFSObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TestRuntime.h"

namespace {

using SmartFoxClientAPI::SFSObject;
using SmartFoxClientAPI::SFSObjectSerializer;

TEST(SFSObjectTest, TheXmlObjectFormBothWays) {
  SFSObject object;
  object.PutNull("none");
  object.PutBool("yes", true);
  object.PutNumber("n", 1.5);
  object.PutString("text", "a<b&'\"c>");
  auto nested = std::make_shared<SFSObject>();
  nested->PutNumber("x", -2);
  object.PutObject("sub", nested);
  object.PutBool("yes", false);  // replaced in place
  const std::string xml = SFSObjectSerializer::Serialize(object);
  EXPECT_EQ(xml,
            "<dataObj><var n='none' t='x' /><var n='yes' t='b'>0</var><var n='n' t='n'>1.5</var>"
            "<var n='text' t='s'>a&lt;b&amp;&apos;&quot;c&gt;</var><obj o='sub' t='a'><var n='x' t='n'>-2</var></obj>"
            "</dataObj>");
  const auto back = SFSObjectSerializer::Deserialize(xml);
  ASSERT_NE(back, nullptr);
  // Comparing the second serialization with the first covers order, types and escaping in one
  // step.
  EXPECT_EQ(SFSObjectSerializer::Serialize(*back), xml);
  EXPECT_TRUE(back->IsNull("none"));
  EXPECT_EQ(back->GetString("text"), "a<b&'\"c>");
  ASSERT_NE(back->GetObj("sub"), nullptr);
  EXPECT_EQ(back->GetObj("sub")->GetNumber("x"), -2);
  EXPECT_EQ(back->GetString("missing"), "");
  EXPECT_EQ(back->GetNumber("text"), 0) << "a text is no number";
}

// An unreadable number becomes 0 and does not make the whole object fail.
TEST(SFSObjectTest, ReadingRules) {
  const auto read = SFSObjectSerializer::Deserialize(
      "<dataObj><var n='t' t='b'>true</var><var n='one' t='b'>1</var><var n='bad' t='n'>x</var><var n='grouped' t='n'>1,5</var>"
      "<var n='en' t='n'>2.25</var></dataObj>");
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->GetBool("t")) << "only \"1\" is true";
  EXPECT_TRUE(read->GetBool("one"));
  EXPECT_EQ(read->GetNumber("bad"), 0);
  EXPECT_EQ(read->GetNumber("grouped"), 15) << "en-US notation: ',' groups digits";
  EXPECT_EQ(read->GetNumber("en"), 2.25);
}

TEST(SFSObjectTest, TextThatIsNoObjectIsLogged) {
  TestRuntime t;
  struct Case {
    const char* text;
    const char* logged;
  } cases[] = {
      {"<dataObj><var n='a'", "Problems parsing XML: "},
      {"<!DOCTYPE d [<!ENTITY e 'x'>]><dataObj><var n='a' t='s'>&e;</var></dataObj>", "document type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared for each case so that the count of 1 belongs to this text alone.
    t.log().Clear();
    EXPECT_EQ(SFSObjectSerializer::Deserialize(c.text), nullptr);
    EXPECT_EQ(t.log().Count(c.logged), 1u) << t.log().Dump();
  }
}

}  // namespace
