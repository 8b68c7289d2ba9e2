#pragma once
// A player-made song: a tempo (BPM), a length in grid beats (a sixteenth note, 15 / BPM
// seconds), its tracks and its name as def ids joined by "/".
//
// The text form is the tokens 1 (the data version), the name ids, BPM, track count, length,
// then per track its note count, its patch def id and per note MIDI, gain, start and duration;
// comma-separated (no comma at the end), compressed by TextCompressor. Reading keeps the given
// text in OriginalDataString; a text that is not Base64 or not gzip raises TextCompressor::Error
// from the constructor. A plain text of fewer than 4 tokens gives an empty song; a wrong version
// is logged and read on; a bad number or a short text ends the reading with what was read so
// far; a track count or length past the limits below (or below 0) is logged and ends it too.
// Writing the same song twice gives the same text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/studios/MusicSequence.h"

class Song {
 public:
  static constexpr int32_t DataVersion = 1;
  static constexpr int32_t NUM_TOKENS = 4;
  static constexpr const char* kDefaultNameDefId = "51992";
  // Most tracks and grid beats a read song may ask for.
  static constexpr int32_t kMaxTracks = 64;
  static constexpr int32_t kMaxLength = 16384;

  Song(const std::string& text, std::string defaultPatchDefId);
  Song(int32_t numTracks, int32_t length, int32_t bpm, std::string defaultPatchDefId);

  void AddTrack(int32_t n);
  void RemoveTrack(int32_t index);
  bool IsValid(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(_tracks.size()); }
  MusicSequence* GetTrack(int32_t index) const { return IsValid(index) ? _tracks[static_cast<size_t>(index)].get() : nullptr; }
  void AddBeat(int32_t n);
  void RemoveBeat(int32_t n);
  void SetNameByDefIds(std::vector<std::string> ids);
  void setDefIdsByString(const std::string& text);
  std::string SerializeSong() const;
  double GetSongLengthInSeconds() const;

  std::string LocalizedSongName;
  std::string CombinedNameDefIds;
  std::vector<std::string> _defIds;
  int32_t BPM = 0;
  int32_t NumTracks = 0;
  int32_t SongLength = 0;
  int32_t StaffSize = 12;
  std::string DefaultPatchDefId;
  std::optional<std::string> OriginalDataString;
  std::vector<std::string> NameDefIds;

 private:
  void DeSerializeSong(const std::string& text);
  std::vector<std::unique_ptr<MusicSequence>> _tracks;
};
