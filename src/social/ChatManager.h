#pragma once
// Validation of a typed chat line or mail-note text against the chat dictionary. While the global
// switch CUSTOMKEYBOARD ("25827") is off every line is accepted unchanged. Otherwise the line is
// cut to its method's limit (MAXCHATTEXTLENGTH "17457", MAXQUIBTEXTLENGTH "27288"), its leading
// white space dropped and runs of spaces made one, and split at every space; a word of the
// instant-ban list (localised "64217", exact comparison, cached per account language) anywhere but
// under the cursor (anywhere once the line is finished) refuses the whole line as SuperNaughty.
// Every other word is looked up in lower case with its trailing punctuation set aside, corrected
// when missing (CHAT_USEDICTIONARY "64122" on, not in CHAT_DONOTAUTOCORRECT, and not the word
// being typed) and given back in the case shape in which it was typed. Lengths count UTF-16
// units. Main thread only.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/LanguageIDUtil.h"

class UI_UserInput;
class UIInputKV;

enum class CommunicationMethod : int32_t { Chat = 0, QUIB = 1 };
enum class ChatAdjustResult : int32_t { Invalid = 0, Valid = 1, SuperNaughty = 2 };

class ChatManager {
 public:
  enum class CaseType : int32_t { AllUpper = 0, AllLower = 1, FirstUpper = 2 };

  struct ChatWordValidationResult {
    std::string text;
    ChatAdjustResult result = ChatAdjustResult::Valid;
  };

  // What a keyboard front end makes of a line: the plain text to keep, the marked-up text to show
  // and the overall result.
  struct KeyboardText {
    ChatAdjustResult result = ChatAdjustResult::Valid;
    std::string text;
    std::string coloredText;
  };

  // One entry per word of the tidied text, or a single SuperNaughty entry with empty text.
  static std::vector<ChatWordValidationResult> AdjustText(std::string_view text, int32_t cursorPosition,
                                                          bool finishedTyping, CommunicationMethod method);

  // The keyboard front ends: the field's text, coloured text and cursor are set from the result
  // (SuperNaughty leaves the field as it is). The wrapper form also recolours the field with the
  // switch off. Both are defined with the fields (ui/input/ChatInputFields.cpp).
  static ChatAdjustResult AdjustTextKVInput(UI_UserInput& field, bool finishedTyping, CommunicationMethod method);
  static ChatAdjustResult AdjustTextKVInput(UIInputKV& field, bool finishedTyping, CommunicationMethod method);
  // The same on a plain text with the cursor at its end; the text becomes the plain result.
  static ChatAdjustResult AdjustTextKVInput(std::string& text, bool finishedTyping, CommunicationMethod method);
  // The shared step of the keyboard front ends, capped at MAXCHATTEXTLENGTH for both methods.
  static KeyboardText AdjustKeyboardText(std::string_view text, int32_t cursorPosition, bool finishedTyping,
                                         CommunicationMethod method);

  // --- the steps, each usable on its own ---
  static bool CustomKeyboardOn();
  static const std::set<std::string>& SuperNaughtyWords();
  static int32_t MaxLength(CommunicationMethod method);
  static std::string FixLength(std::string_view text, CommunicationMethod method);
  static std::string FixSpacing(std::string_view text);
  static size_t GetCurrWordIndex(const std::vector<std::string>& words, int32_t cursorPosition);
  static bool ContainsSuperNaughtyWords(const std::vector<std::string>& words, bool finishedTyping,
                                        size_t currentWordIndex);
  // Splits at the first of "!,.?" found at position 1 or later.
  static void SplitWordAndRemainder(std::string_view text, std::string& word, std::string& remainder);
  static CaseType GetCaseType(std::string_view word);
  static std::string ToCaseType(std::string_view word, CaseType type);
  static bool IsWordInDictionary(std::string_view word, CommunicationMethod method);
  static bool IsWordInDoNotAutoCorrectList(const std::string& word);
  static std::string AutoCorrectWord(std::string_view word, CommunicationMethod method);
  // A case normaliser the validation does not use.
  static std::string AdjustCase(std::string_view word);

  // The manager's first use (each front end and AdjustText run it; later calls do nothing until
  // ResetStatics): the phrase-chat tables of both modes are built and the index of the store items
  // a chat line may name starts on the global routine runner.
  static void Init();
  static bool Initialized() { return initialized_; }

  // Forgets the cached instant-ban list and the first use (tests, a language change).
  static void ResetStatics();

  // Kept for the keyboard's tests: when set, the plain-text front end answers it without checking.
  inline static std::optional<ChatAdjustResult> answer;

 private:
  inline static std::set<std::string> _superNaughtyWords;
  inline static LanguageId _superNaughtyWordsLanguage = LanguageId::English;
  inline static bool superNaughtyWordsBuilt_ = false;
  inline static bool initialized_ = false;
};
