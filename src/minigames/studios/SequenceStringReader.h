#pragma once
// Tokens of a text split at one delimiter (empty tokens kept), read in order. Each read takes
// the next token and advances; a read past the end or of a token that is no number raises
// std::invalid_argument (Invariant::FormatError for bad numbers, std::out_of_range past the end).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SequenceStringReader {
 public:
  SequenceStringReader(std::string text, char delimiter);

  int32_t Length() const { return static_cast<int32_t>(_tokens.size()); }
  int32_t Remaining() const { return Length() - _index; }
  int32_t ReadInt();
  float ReadFloat();
  std::string ReadString();

 private:
  const std::string& Next();

  std::string _sequenceString;
  std::vector<std::string> _tokens;
  int32_t _index = 0;
};
