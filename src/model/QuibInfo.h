#pragma once
// One mail note of the inbox. The shown text is decided once, when the note is made: a number is
// the def id of a phrase and shows its localized text; other text shows as written when it is in
// the player's account language and is no old phrase reference (one or two digits, optionally a
// ',' and one or two more); anything else shows the localized "29309". `rawText` keeps the wire text.
// A staff note (VUZE) whose text is a JSON object shows FormattedJsonMessage: the localised text of
// its "id" filled with the pieces of its "params" (split at ','), each piece that is a whole
// number replaced by its localised text; empty, logged, when they do not fit.
#include <cstdint>
#include <string>

enum class AccountType : int32_t;
enum class LanguageId : int32_t;
enum class UserNameStatus : int32_t;

class QuibInfo {
 public:
  enum class QuibMessageType : int32_t { BUBBLE = 0, LIMITED = 1, BUDDY = 2, VUZE = 3 };

  QuibInfo(int32_t id, std::string sender, std::string cardImage, std::string stampImage, bool read,
           std::string text, QuibMessageType kind, AccountType senderAccountType, int32_t senderNameBarData,
           UserNameStatus senderNameStatus, LanguageId language, int64_t sentTime);

  // One or two digits, optionally followed by ',' and one or two digits.
  static bool IsOldPhraseReference(const std::string& text);
  // The shown form of a wire text in a language, by the rule above.
  static std::string ShownText(const std::string& text, LanguageId language);

  bool IsVUZEJsonMessage() const;
  // Computed on first use and kept once not empty.
  const std::string& FormattedJsonMessage();
  std::string GetFormattedTextFromJsonMessage() const;
  // What the inbox shows.
  std::string MessageStringOrFormattedMessage();

  int32_t MessageID;
  std::string Sender;
  std::string CardImageDefId;
  std::string StampImageDefId;
  bool Read;
  std::string rawText;
  std::string Text;
  QuibMessageType Kind;
  AccountType SenderAccountType;
  int32_t SenderNameBarData;
  UserNameStatus SenderNameStatus;
  LanguageId Language;
  // As the server sends it.
  int64_t SentTime;

 private:
  std::string _formatedJsonMessage;
};
