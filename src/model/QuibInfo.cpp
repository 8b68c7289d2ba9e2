/*
 * Decides what a mail note shows. The constructor settles the plain text once through ShownText,
 * while a staff note's JSON is turned into a sentence only when MessageStringOrFormattedMessage
 * first asks for it. That second step works on the shown text, not on `rawText`, so JSON replaced
 * by the fallback phrase is no longer treated as JSON.
 */
#include "model/QuibInfo.h"

#include <cctype>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "util/CompositeFormat.h"
#include "util/InvariantNumber.h"

#include "model/ItemDefs.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digits from `at`, at most two and at least one; the index behind them, or npos.
size_t OneOrTwoDigits(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && end - at < 2 && IsDigit(text[end])) ++end;
  return end == at ? std::string::npos : end;
}

}  // namespace

// `Text` is computed from the member `rawText`, because the parameter has been moved from by then.
// This relies on `rawText` being declared before `Text` in the class.
QuibInfo::QuibInfo(int32_t id, std::string sender, std::string cardImage, std::string stampImage, bool read,
                   std::string text, QuibMessageType kind, AccountType senderAccountType, int32_t senderNameBarData,
                   UserNameStatus senderNameStatus, LanguageId language, int64_t sentTime)
    : MessageID(id),
      Sender(std::move(sender)),
      CardImageDefId(std::move(cardImage)),
      StampImageDefId(std::move(stampImage)),
      Read(read),
      rawText(std::move(text)),
      Text(ShownText(rawText, language)),
      Kind(kind),
      SenderAccountType(senderAccountType),
      SenderNameBarData(senderNameBarData),
      SenderNameStatus(senderNameStatus),
      Language(language),
      SentTime(sentTime) {}

bool QuibInfo::IsOldPhraseReference(const std::string& text) {
  // The whole text must be used up: "12,3" ends at index 2, passes the comma and ends at 4, its
  // size. "123" stops at 2 and fails, and "12," gives npos, which never equals the size.
  size_t end = OneOrTwoDigits(text, 0);
  if (end == std::string::npos) return false;
  if (end < text.size() && text[end] == ',') end = OneOrTwoDigits(text, end + 1);
  return end == text.size();
}

std::string QuibInfo::ShownText(const std::string& text, LanguageId language) {
  int32_t number = 0;
  // The number test comes first, so "12" is looked up as a phrase id although it also has the form
  // of an old reference.
  if (Invariant::TryParseInt32(text, number)) return ItemDefs::LocalizedString(text);
  if (language == UserInfo::Me::AccountLanguageId() && !IsOldPhraseReference(text)) return text;
  return ItemDefs::LocalizedString("29309");
}

bool QuibInfo::IsVUZEJsonMessage() const { return Kind == QuibMessageType::VUZE && !Text.empty() && Text[0] == '{'; }

const std::string& QuibInfo::FormattedJsonMessage() {
  // An empty result is not kept, so a note that fails to format is parsed, and its error logged,
  // again on each call.
  if (_formatedJsonMessage.empty()) _formatedJsonMessage = GetFormattedTextFromJsonMessage();
  return _formatedJsonMessage;
}

std::string QuibInfo::MessageStringOrFormattedMessage() { return IsVUZEJsonMessage() ? FormattedJsonMessage() : Text; }

std::string QuibInfo::GetFormattedTextFromJsonMessage() const {
  if (!IsVUZEJsonMessage()) return "";
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // test catches.
  const nlohmann::json json = nlohmann::json::parse(Text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Dbg::LogError("A staff mail note's text is no JSON object: " + Text);
    return "";
  }
  const auto member = [&json](const char* name) {
    const auto it = json.find(name);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::string id = member("id");
  const std::string params = member("params");
  std::vector<FormatArg> args;
  size_t start = 0;
  // Empty pieces are kept so that later arguments hold their positions: "5,,Bo" gives three
  // arguments, and an empty `params` gives one empty argument.
  for (;;) {
    const size_t at = params.find(',', start);
    std::string piece = params.substr(start, at == std::string::npos ? std::string::npos : at - start);
    int32_t number = 0;
    args.emplace_back(Invariant::TryParseInt32(piece, number) ? ItemDefs::LocalizedString(piece) : piece);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  try {
    return CompositeFormat::Format(ItemDefs::LocalizedString(id), args);
  } catch (const std::exception& e) {
    Dbg::LogError("Mismatched params between QUIB and VUZE message defid: " + id + " ex details:" + e.what() + " ");
    return "";
  }
}
