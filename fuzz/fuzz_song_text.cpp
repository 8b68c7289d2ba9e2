// Song text forms into the Song reader. Mode byte 0: the rest is a plain text, compressed first;
// otherwise the rest is the text form as given. Reading raises only TextCompressor::Error; a
// song read keeps its track count and limits, its notes inside their track, and, once written
// and read, writes a text that reads back to the same text.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "minigames/studios/Song.h"
#include "util/misc/TextCompressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string rest(in.Rest());
  const std::string text = mode == 0 ? TextCompressor::Compress(rest) : rest;
  std::unique_ptr<Song> song;
  try {
    song = std::make_unique<Song>(text, "-1");
  } catch (const TextCompressor::Error&) {
    return 0;
  }
  FUZZ_CHECK(song->NumTracks >= 0 && song->NumTracks <= Song::kMaxTracks);
  FUZZ_CHECK(song->SongLength >= 0 && song->SongLength <= Song::kMaxLength);
  for (int32_t t = 0; t < song->NumTracks; ++t) {
    const MusicSequence* track = song->GetTrack(t);
    FUZZ_CHECK(track != nullptr && track->Length() == song->SongLength);
    for (const auto& note : track->GetAllNotes()) {
      FUZZ_CHECK(note->MidiNote() >= 0 && note->MidiNote() <= 127);
      FUZZ_CHECK(note->StartIndex >= 0 && note->StartIndex < song->SongLength);
    }
  }
  // One pass settles the name (an id without "/" reads as the default name).
  const std::string written = Song(song->SerializeSong(), "-1").SerializeSong();
  const Song again(written, "-1");
  FUZZ_CHECK(again.SerializeSong() == written);
  return 0;
}
