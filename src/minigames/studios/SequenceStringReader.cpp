/*
 * Splits the whole text in the constructor, then hands out the tokens through Next, which the
 * typed reads share.
 */
#include "minigames/studios/SequenceStringReader.h"

#include <stdexcept>
#include <utility>

#include "util/InvariantNumber.h"

SequenceStringReader::SequenceStringReader(std::string text, char delimiter) : _sequenceString(std::move(text)) {
  size_t start = 0;
  for (size_t at = _sequenceString.find(delimiter); at != std::string::npos; at = _sequenceString.find(delimiter, start)) {
    _tokens.push_back(_sequenceString.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last delimiter counts too: "1,2," gives "1", "2" and an empty token.
  _tokens.push_back(_sequenceString.substr(start));
}

// Advances before the caller parses, so a token that fails to parse is used up.
const std::string& SequenceStringReader::Next() {
  if (_index >= Length()) throw std::out_of_range("no token left");
  return _tokens[static_cast<size_t>(_index++)];
}

int32_t SequenceStringReader::ReadInt() { return Invariant::ParseInt32(Next()); }
float SequenceStringReader::ReadFloat() { return Invariant::ParseSingle(Next()); }
std::string SequenceStringReader::ReadString() { return Next(); }
