// The reset dialog's texts with any chart text and any required version. Input: the message text,
// a newline, the version text, a newline, then an error byte and a language byte. Checks that
// only "{0}" is replaced (a text without it comes back unchanged), that the length grows by the
// version for each placeholder, and that every error's built-in texts agree with the dialog's
// message and button rules.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "ui/framework/KVRTErrors.h"
#include "ui/framework/UI_Reset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const std::string message(in.Until('\n'));
  const std::string version(in.Until('\n'));
  const std::string out = KVRTErrors::WithVersion(message, version);
  size_t placeholders = 0;
  for (size_t at = message.find("{0}"); at != std::string::npos; at = message.find("{0}", at + 3)) ++placeholders;
  if (placeholders == 0) FUZZ_CHECK(out == message);
  FUZZ_CHECK(out.size() == message.size() + placeholders * version.size() - placeholders * 3);
  const auto error = static_cast<SplashError>(static_cast<int32_t>(in.Byte()) - 8);
  const auto language = static_cast<Engine::SystemLanguage>(in.Byte() % 48);
  const ResetTexts texts = KVRTErrors::BuiltIn(error, language);
  FUZZ_CHECK(texts.message.empty() == !UI_Reset::HasMessage(error));
  FUZZ_CHECK(texts.button.empty() == !UI_Reset::HasButton(error));
  return 0;
}
