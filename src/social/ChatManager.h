#pragma once
// The chat word check, least form: until the chat filter exists every line is answered Invalid,
// so typed chat never goes out unchecked. Tests may set the answer.
#include <cstdint>
#include <string>

enum class CommunicationMethod : int32_t { Chat = 0, QUIB = 1 };
enum class ChatValidity : int32_t { Invalid = 0, Valid = 1, SuperNaughty = 2 };

class ChatManager {
 public:
  static ChatValidity AdjustTextKVInput(std::string& /*text*/, bool /*finishedTyping*/, CommunicationMethod /*method*/) {
    return answer;
  }
  inline static ChatValidity answer = ChatValidity::Invalid;
};
