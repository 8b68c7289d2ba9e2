/*
 * Holds one mail note and works out the text to show for it. The constructor keeps the received
 * text in rawText and passes it with the note's language through ShownText, which picks a
 * localized phrase, the text itself or a stock replacement.
 */
#include "social/QuibInfo.h"

#include <cctype>
#include <utility>

#include "model/ItemDefs.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digits from `at`, at most two and at least one; the index behind them, or npos.
size_t OneOrTwoDigits(const std::string& text, size_t at) {
  // `at` may equal the text's size, as after a trailing comma; the loop then takes nothing and the
  // result is npos.
  size_t end = at;
  while (end < text.size() && end - at < 2 && IsDigit(text[end])) ++end;
  return end == at ? std::string::npos : end;
}

}  // namespace

// Text is computed from rawText because the parameter has been moved from by then; members
// initialize in declaration order, so rawText must stay declared before Text.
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

// Accepts one or two digits, optionally followed by a comma and one or two more: "7" and "12,3"
// match, while "", "123", "12," and "1,2,3" do not.
bool QuibInfo::IsOldPhraseReference(const std::string& text) {
  size_t end = OneOrTwoDigits(text, 0);
  if (end == std::string::npos) return false;
  if (end < text.size() && text[end] == ',') end = OneOrTwoDigits(text, end + 1);
  return end == text.size();
}

std::string QuibInfo::ShownText(const std::string& text, LanguageId language) {
  int32_t number = 0;
  // A whole number is taken as a string id and looked up whatever the note's language; the parsed
  // value itself is not used.
  if (Invariant::TryParseInt32(text, number)) return ItemDefs::LocalizedString(text);
  if (language == UserInfo::Me::AccountLanguageId() && !IsOldPhraseReference(text)) return text;
  return ItemDefs::LocalizedString("29309");
}
