/*
 * Checks CompositeFormat::Format against recorded vectors, then against a few hand-written cases
 * of format errors and raw text. The vector test rebuilds typed arguments from tagged text fields,
 * formats them and compares the result with the recorded one, where "!" stands for a format error.
 */
#include "util/CompositeFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "support/client/VectorFile.h"
#include "util/InvariantNumber.h"

namespace {

// "s:text", "i:42", "d:<bits>", "f:<bits>", "b:True" as the generator writes them.
FormatArg CompositeArgFromField(const std::string& field) {
  // The tag is one letter and a colon, so the value starts at index 2; substr throws if the field
  // is shorter than that.
  const std::string value = field.substr(2);
  switch (field[0]) {
    case 's': return FormatArg(value);
    case 'i': return FormatArg(Invariant::ParseInt64(value));
    // Floating-point values arrive as hexadecimal bit patterns, so no decimal parsing can round
    // them.
    case 'd': return FormatArg(std::bit_cast<double>(std::stoull(value, nullptr, 16)));
    case 'f': return FormatArg(std::bit_cast<float>(static_cast<uint32_t>(std::stoul(value, nullptr, 16))));
    default: return FormatArg(value == "True");
  }
}

TEST(CompositeFormat, MatchesRuntimeVectors) {
  int misses = 0;
  for (const auto& v : TestSupport::ReadVectorFile("composite_format_vectors.txt")) {
    ASSERT_GE(v.fields.size(), 2u) << "line " << v.lineNumber;
    std::vector<FormatArg> args;
    for (size_t i = 2; i < v.fields.size(); ++i) args.push_back(CompositeArgFromField(v.fields[i]));
    std::string got;
    try {
      got = CompositeFormat::Format(v.fields[0], args);
    } catch (const Invariant::FormatError&) {
      got = "!";
    }
    // Every mismatch is counted, but just the first ten are printed.
    if (got != v.fields[1] && ++misses <= 10)
      ADD_FAILURE() << "line " << v.lineNumber << ": \"" << v.fields[0] << "\" gave \"" << got << "\", want \""
                    << v.fields[1] << "\"";
  }
  EXPECT_EQ(misses, 0);
}

// Formats the runtime reads as custom number formats are not known here: a format error.
TEST(CompositeFormat, UnknownNumberFormatIsAFormatError) {
  EXPECT_THROW(CompositeFormat::Format("{0:00}", {7}), Invariant::FormatError);
  EXPECT_THROW(CompositeFormat::Format("{0:N2}}}", {5}), Invariant::FormatError);
  // The format that fails for a number is ignored for a text argument.
  EXPECT_EQ(CompositeFormat::Format("{0:00}", {"text"}), "text");
}

TEST(CompositeFormat, TextsPassThroughUntouched) {
  // The explicit length keeps the NUL; without it the string would end after "a".
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(CompositeFormat::Format("[{0}]", {std::string_view(withNul)}), "[" + withNul + "]");
  // Inserted text is not scanned again, or "{1}" would ask for a second argument that is not
  // there.
  EXPECT_EQ(CompositeFormat::Format("{0}{0}", {"{1}"}), "{1}{1}");
}

}  // namespace
