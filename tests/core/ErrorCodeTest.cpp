/*
 * Checks the shared registry of error codes: what it holds on first use, how a code is written
 * out, and which definitions are refused. There is one instance per number, handed out by
 * reference, so a sub-code set through one reference is seen through the others. Because
 * definitions and sub-codes outlive the call that made them, the fixture resets the registry
 * around each test.
 */
#include "core/ErrorCode.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// A feature's own range of codes, sharing the registry.
class FeatureErrorCode : public ErrorCode {
 public:
  // The bounds are quoted in the range error as "[500, 599]"; 550 is accepted and 42 is refused.
  int32_t ErrorCodeLowerBound() const override { return 500; }
  int32_t ErrorCodeUpperBound() const override { return 599; }
};

class ErrorCodeTest : public ::testing::Test {
 protected:
  // A code left over from another test, such as 550, would break the exact list expected on first
  // use.
  void SetUp() override { ErrorCode::ResetRegistryForTests(); }
  void TearDown() override { ErrorCode::ResetRegistryForTests(); }
};

// Returns the text of the exception that fn throws. "(no error)" marks a call that did not throw,
// and anything not derived from std::exception passes through to the caller.
std::string ErrorMessage(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_F(ErrorCodeTest, FirstUseRegistersEveryDefinition) {
  std::vector<int32_t> expected;
  // The built-in codes run from 0 to 28 without a gap and are listed in ascending order. Adding
  // one means raising this limit and the check on 29 below.
  for (int32_t i = 0; i <= 28; ++i) expected.push_back(i);
  EXPECT_EQ(ErrorCode::GetAllCodes(), expected);
  EXPECT_TRUE(ErrorCode::Contains(12));
  EXPECT_FALSE(ErrorCode::Contains(29));
  EXPECT_EQ(ErrorCode::Get(25).InternalErrorText(), "Loading timeout");
}

// The prefix belongs to the code: 14 is written as "Error Code", while 7, 0 and 28 get plain
// "Code". The full stop stays when the text is left out.
TEST_F(ErrorCodeTest, DisplayForms) {
  struct Case {
    ErrorCode& code;
    bool withText;
    const char* expected;
  } cases[] = {
      {ErrorCode::UnencryptedChartData(), true, "Error Code: 14 Unencrypted chart data."},
      {ErrorCode::UnencryptedChartData(), false, "Error Code: 14."},
      {ErrorCode::DisconnectPopupClosedReset(), false, "Code: 7."},
      {ErrorCode::None(), true, "Code: 0 No error."},
      {ErrorCode::IdleUserTimeout(), true, "Code: 28 Idle User Timeout."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.code.ToString(c.withText), c.expected);
  // Without an argument the text is left out, as with false.
  EXPECT_EQ(ErrorCode::UnencryptedChartData().ToString(), "Error Code: 14.");
}

TEST_F(ErrorCodeTest, SubCodeStaysOnTheSharedInstance) {
  EXPECT_EQ(ErrorCode::BundleDownloadFailure().WithSubCode("abc").ToString(true),
            "Error Code: 10-abc Bundle download failure.");
  // Fetched anew without setting anything, the code still has the sub-code from the line above.
  EXPECT_EQ(ErrorCode::BundleDownloadFailure().Subcode(), "abc");
  EXPECT_EQ(ErrorCode::BundleDownloadFailure().WithSubCode("42").ToString(), "Error Code: 10-42.");
  // nullopt is the way to clear a sub-code; otherwise "42" would stay on the shared instance.
  EXPECT_EQ(ErrorCode::BundleDownloadFailure().WithSubCode(std::nullopt).ToString(), "Error Code: 10.");
}

TEST_F(ErrorCodeTest, OneInstancePerCode) {
  ErrorCode& a = ErrorCode::BundleDownloadFailure();
  ErrorCode& b = ErrorCode::BundleDownloadFailure();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(&ErrorCode::Get(10), &a);
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(nullptr));
  EXPECT_FALSE(a == ErrorCode::TarFailure());
  EXPECT_EQ(a.GetHashCode(), std::hash<int32_t>{}(10));
  // A second definition of a registered number yields the registered instance.
  EXPECT_EQ(&ErrorCode::DefineErrorCode(10, "Other text", false), &a);
  // The first definition wins: "Other text" is dropped without an error.
  EXPECT_EQ(a.InternalErrorText(), "Bundle download failure");
}

TEST_F(ErrorCodeTest, DefinitionErrors) {
  EXPECT_EQ(ErrorMessage([] { ErrorCode::DefineErrorCode(1000, "Too big", true); }),
            "Error code 1000 is out of range [0, 999] for the ErrorCode class");
  EXPECT_EQ(ErrorMessage([] { ErrorCode::DefineErrorCode(-1, "Too small", true); }),
            "Error code -1 is out of range [0, 999] for the ErrorCode class");
  // The text is checked before the range.
  EXPECT_EQ(ErrorMessage([] { ErrorCode::DefineErrorCode(1000, "  ", true); }),
            "A value for \"internalErrorText\" must be provided");
  EXPECT_EQ(ErrorMessage([] { ErrorCode::DefineErrorCode(1000, "", true); }),
            "A value for \"internalErrorText\" must be provided");
  // A refused definition leaves no entry behind.
  EXPECT_FALSE(ErrorCode::Contains(1000));
  EXPECT_THROW(ErrorCode::Get(500), std::out_of_range);
  EXPECT_EQ(ErrorMessage([] { ErrorCode::Get(500); }), "The given key '500' was not present in the dictionary.");
}

// Looking up an existing number comes before the range check: 14 lies outside [500, 599] too, yet
// defining it as a FeatureErrorCode fails with bad_cast, not with the range message.
TEST_F(ErrorCodeTest, SubclassesShareTheRegistryWithTheirOwnRange) {
  FeatureErrorCode& own = ErrorCode::DefineErrorCode<FeatureErrorCode>(550, "Feature failure", true);
  EXPECT_EQ(&ErrorCode::Get(550), &own);
  // The limits are those of the requested type, so 42 is refused although the base class would
  // allow it.
  EXPECT_EQ(ErrorMessage([] { ErrorCode::DefineErrorCode<FeatureErrorCode>(42, "Inside the base range", true); }),
            "Error code 42 is out of range [500, 599] for the ErrorCode class");
  // Reading a registered number as another type is a type error.
  EXPECT_THROW(ErrorCode::DefineErrorCode<FeatureErrorCode>(14, "x", true), std::bad_cast);
  EXPECT_EQ(ErrorCode::GetAllCodes().back(), 550);
}

TEST_F(ErrorCodeTest, PlainInstancesFailEveryOperation) {
  // Constructing one raises nothing; the error comes when it is first used.
  ErrorCode plain;
  const char* expected =
      "Attempting to access an uninitialized ErrorCode. Don't create ErrorCodes via a constructor, use "
      "ErrorCode.StaticReference";
  EXPECT_EQ(ErrorMessage([&] { (void)plain.Code(); }), expected);
  EXPECT_EQ(ErrorMessage([&] { (void)plain.ToString(true); }), expected);
  EXPECT_EQ(ErrorMessage([&] { plain.WithSubCode("x"); }), expected);
  // The registered argument does not help: the uninitialised object on the left already fails the
  // call.
  EXPECT_EQ(ErrorMessage([&] { (void)plain.Equals(&ErrorCode::None()); }), expected);
}

}  // namespace
