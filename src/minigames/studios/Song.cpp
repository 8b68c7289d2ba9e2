/*
 * Keeps a song's tracks, length and name in step while it is edited, and converts it to and from
 * compressed text. NumTracks and SongLength mirror the track list, so the add and remove methods
 * update both sides together. Names pass through SetNameByDefIds, which rebuilds the id lists, the
 * joined form and the localised name.
 */
#include "minigames/studios/Song.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/logging/Dbg.h"
#include "minigames/studios/SequenceStringReader.h"
#include "util/misc/TextCompressor.h"
#include "util/InvariantNumber.h"
#include "data/names/SongNameUtils.h"

Song::Song(const std::string& text, std::string defaultPatchDefId) : DefaultPatchDefId(std::move(defaultPatchDefId)) {
  DeSerializeSong(text);
  OriginalDataString = text;
}

Song::Song(int32_t numTracks, int32_t length, int32_t bpm, std::string defaultPatchDefId)
    : LocalizedSongName("Unlocalized"), BPM(bpm), SongLength(length), DefaultPatchDefId(std::move(defaultPatchDefId)) {
  AddTrack(numTracks);
}

void Song::AddTrack(int32_t n) {
  // New tracks take the current SongLength and DefaultPatchDefId, so both must be set before this
  // is called.
  for (int32_t i = 0; i < n; ++i) _tracks.push_back(std::make_unique<MusicSequence>(SongLength, StaffSize, DefaultPatchDefId));
  NumTracks = static_cast<int32_t>(_tracks.size());
}

void Song::RemoveTrack(int32_t index) {
  if (!IsValid(index)) return;
  // Destroys the track and moves later ones down an index; pointers to the other tracks stay
  // valid.
  _tracks.erase(_tracks.begin() + index);
  NumTracks = static_cast<int32_t>(_tracks.size());
}

void Song::AddBeat(int32_t n) {
  if (n <= 0) return;
  for (auto& track : _tracks) track->AddNewBeat(n);
  SongLength += n;
}

void Song::RemoveBeat(int32_t n) {
  if (SongLength < 2 || n <= 0) return;
  // Capped so that the length cannot fall below 0: 16 beats less 20 gives 0.
  n = std::min(n, SongLength);
  for (auto& track : _tracks) track->RemoveBeat(n);
  SongLength -= n;
}

void Song::SetNameByDefIds(std::vector<std::string> ids) {
  NameDefIds = std::move(ids);
  _defIds = NameDefIds;
  CombinedNameDefIds.clear();
  for (size_t i = 0; i < NameDefIds.size(); ++i) {
    if (i > 0) CombinedNameDefIds += '/';
    CombinedNameDefIds += NameDefIds[i];
  }
  LocalizedSongName = SongNameUtils::getLocalizedNameFromCombinedDefId(CombinedNameDefIds);
}

void Song::setDefIdsByString(const std::string& text) {
  // A text without a slash, even an empty one, gets the default id. The argument may be
  // CombinedNameDefIds itself, so the ids are copied out before SetNameByDefIds clears that
  // string.
  if (text.find('/') == std::string::npos) {
    SetNameByDefIds({kDefaultNameDefId});
    return;
  }
  std::vector<std::string> ids;
  size_t start = 0;
  for (size_t at = text.find('/'); at != std::string::npos; at = text.find('/', start)) {
    ids.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  ids.push_back(text.substr(start));
  SetNameByDefIds(std::move(ids));
}

std::string Song::SerializeSong() const {
  std::string text = Invariant::ToString(DataVersion) + ',' + CombinedNameDefIds + ',' + Invariant::ToString(BPM) + ',' +
                     Invariant::ToString(NumTracks) + ',' + Invariant::ToString(SongLength) + ',';
  for (const auto& track : _tracks) text += track->SerializeSequence();
  // Drops the final comma, which would otherwise read back as an extra empty token. The header
  // ends in a comma, so this holds with no tracks too.
  text.pop_back();
  return TextCompressor::Compress(text);
}

double Song::GetSongLengthInSeconds() const {
  // A beat is a quarter of a BPM count: 64 beats at 120 BPM give 64 / 120 * 0.25 * 60 = 8 seconds.
  // A BPM of 0 gives 0 instead of dividing by it.
  return BPM == 0 ? 0.0 : static_cast<double>(SongLength) / static_cast<double>(BPM) * 0.25 * 60.0;
}

void Song::DeSerializeSong(const std::string& text) {
  SequenceStringReader reader(TextCompressor::Decompress(text), ',');
  // Exactly 4 tokens pass this test, but reading the length then raises and is caught, leaving no
  // tracks.
  if (reader.Length() < NUM_TOKENS) return;
  try {
    if (reader.ReadInt() != DataVersion) Dbg::LogError("Invalid data version in loaded sequence.");
    CombinedNameDefIds = reader.ReadString();
    setDefIdsByString(CombinedNameDefIds);
    BPM = reader.ReadInt();
    const int32_t tracks = reader.ReadInt();
    SongLength = reader.ReadInt();
    // Every track takes two tokens at least; more tracks than that, or a length past the limit,
    // would only allocate.
    if (tracks < 0 || tracks > kMaxTracks || tracks > reader.Remaining() / 2 + 1 || SongLength < 0 ||
        SongLength > kMaxLength) {
      Dbg::LogError("Song: " + Invariant::ToString(tracks) + " tracks of " + Invariant::ToString(SongLength) +
                    " beats refused");
      SongLength = 0;
      return;
    }
    // Comes after the limits are checked and SongLength is read, since each new track allocates
    // that many columns.
    AddTrack(tracks);
    for (auto& track : _tracks) track->DeSerializeSequence(reader);
  } catch (const std::exception&) {
    // A bad number or a short text ends the reading; what was read stays.
  }
}
