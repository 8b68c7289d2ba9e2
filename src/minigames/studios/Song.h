#pragma once
// A sequencer song, least form: built from its text form and an id ("-1" for a downloaded song);
// the text form is kept as given and answered by SerializeSong; CombinedNameDefIds is the name's
// def ids joined by "/" (empty while the song has no name).
#include <string>
#include <utility>

struct Song {
  Song() = default;
  Song(std::string sequenceText, std::string songId) : data(std::move(sequenceText)), id(std::move(songId)) {}

  const std::string& SerializeSong() const { return data; }

  std::string data;
  std::string id = "-1";
  std::string CombinedNameDefIds;
};
