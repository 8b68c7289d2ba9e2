#pragma once
// The registration windows' e-mail check. The domain (everything after the first "@") is turned
// into its ASCII form label by label as the runtime's IDN mapping does: ASCII labels stay as they
// are, others are mapped and Punycode-encoded (libidn2, IDNA2008 with the TR46 mapping); an empty
// label (but a last one after a closing dot) or a label longer than 63 characters is refused.
// The converted address must then match the window's pattern (the runtime's dialect, ignoring
// case; an empty pattern lets every address through). A '%' is refused anywhere in an address:
// it separates the fields of the request the address travels in.
#include <optional>
#include <string>
#include <string_view>

class RuntimeRegex;

class EmailAddress {
 public:
  // The default pattern of the e-mail windows.
  static const char kDefaultPattern[];

  // The domain in ASCII form; none when it is refused.
  static std::optional<std::string> DomainToAscii(std::string_view domain);
  // The address with the text after its first "@" (when there is any) in ASCII form.
  static std::optional<std::string> ToAscii(std::string_view address);
  static bool IsValid(std::string_view address, std::string_view pattern = kDefaultPattern);
  // The pattern compiled with kIgnoreCase by the caller.
  static bool IsValid(std::string_view address, const RuntimeRegex& pattern);
};
