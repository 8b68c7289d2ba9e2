/*
 * These tests pin the text form of a song: comma-separated fields, compressed and then
 * Base64-encoded. A song is built from such a text or from plain numbers, its tracks are filled
 * with notes, and SerializeSong turns it back into text, so most checks go round that loop and
 * compare both the fields and the exact string. Malformed input falls into two groups: text that
 * can't be unpacked throws, while unpacked text with bad fields still gives a song, sometimes an
 * empty one. The later tests cover beat editing, note look-ups and the field reader on their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StudiosFixture.h"
#include "minigames/studios/MusicSequence.h"
#include "minigames/studios/SequenceStringReader.h"
#include "minigames/studios/Song.h"
#include "util/misc/TextCompressor.h"
#include "util/Base64.h"

namespace {

// Texts from tests/vectors/song_texts.py.
constexpr const char* kTwentyChars = "FAAAAB+LCAAAAAAAAAMrKU/NK6lUSM5ILCpWyE9TKEmtKAEA0udjjRQAAAA=";
constexpr const char* kNeverNamed = "EQAAAB+LCAAAAAAAAAMz1NGxNNMx0rHQMdAJAGEAAdUt1xEAAAA=";
constexpr const char* kTwoTrackExample =
    "MwAAAB+LCAAAAAAAAv8NyMEJADAMw8CFBI0dp3T/yZqH4JCQdGyf7kYuzNuScAtRLLLI3mJmPkLkA04zAAAA";
constexpr const char* kThreeTokens = "BQAAAB+LCAAAAAAAAv8z1DHSMQYA602JEQUAAAA=";

// (start, row, midi, duration) of every note of a track, in GetAllNotes order.
std::vector<std::vector<int>> NotesOf(const MusicSequence& track) {
  std::vector<std::vector<int>> out;
  for (const auto& n : track.GetAllNotes()) out.push_back({n->StartIndex, n->GetOffsetFromC(), n->MidiNote(), n->Duration});
  return out;
}

class SongTest : public studiostest::StudiosTest {};

TEST_F(SongTest, TextCompressorLayout) {
  const std::string text = "twenty chars of text";
  const std::string compressed = TextCompressor::Compress(text);
  EXPECT_EQ(compressed, kTwentyChars);
  const std::string bytes = Base64::Decode(compressed);
  // The layout is a four-byte little-endian length of the plain text (20 is 0x14) followed by the
  // gzip magic 1F 8B. The explicit 6 matters: without it the std::string would end at the first
  // zero byte.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\x14\x00\x00\x00\x1F\x8B", 6));
  EXPECT_EQ(TextCompressor::Compress(text), compressed) << "the same text twice";
  EXPECT_EQ(TextCompressor::Decompress(kTwentyChars), text);
  EXPECT_EQ(TextCompressor::Decompress(kTwoTrackExample), "1,111/222/333,120,2,8,2,444,60,1,0,4,64,1,4,2,0,555");
}

TEST_F(SongTest, UnreadableTextsMakeNoSong) {
  for (const char* text : {"not base64 at all!", "AAAAAAAAAAAA", "FAAAAGhlbGxvIHdvcmxk"}) {
    SCOPED_TRACE(text);
    // The error leaves the constructor itself, so a caller never holds a half-read song for these
    // inputs.
    EXPECT_THROW(Song(text, "-1"), TextCompressor::Error);
  }
}

TEST_F(SongTest, ReadsTheTwoTrackExample) {
  // The plain text reads as version 1, names, BPM 120, 2 tracks, 8 beats. Each track then gives
  // its note count, its patch id and four fields per note: midi, gain, start, duration. Track 0 is
  // "2,444" plus eight fields; track 1 is "0,555" and holds no notes.
  const Song song(kTwoTrackExample, "9");
  EXPECT_EQ(song.OriginalDataString, kTwoTrackExample);
  EXPECT_EQ(song.BPM, 120);
  EXPECT_EQ(song.SongLength, 8);
  EXPECT_EQ(song.NumTracks, 2);
  EXPECT_EQ(song.CombinedNameDefIds, "111/222/333");
  EXPECT_EQ(song.NameDefIds, (std::vector<std::string>{"111", "222", "333"}));
  ASSERT_NE(song.GetTrack(1), nullptr);
  EXPECT_EQ(song.GetTrack(0)->PatchDefId, "444");
  EXPECT_EQ(song.GetTrack(1)->PatchDefId, "555");
  EXPECT_EQ(NotesOf(*song.GetTrack(0)), (std::vector<std::vector<int>>{{0, 0, 60, 4}, {4, 4, 64, 2}}));
  EXPECT_TRUE(NotesOf(*song.GetTrack(1)).empty());
  EXPECT_EQ(song.GetTrack(2), nullptr);
  // Four song beats make one BPM beat: 8 / 4 = 2 beats at 120 per minute last 1 second.
  EXPECT_DOUBLE_EQ(song.GetSongLengthInSeconds(), 1.0);
  // Written back by this client it reads the same.
  EXPECT_EQ(TextCompressor::Decompress(song.SerializeSong()), "1,111/222/333,120,2,8,2,444,60,1,0,4,64,1,4,2,0,555");
}

TEST_F(SongTest, Names) {
  Song fresh(2, 8, 96, "P");
  EXPECT_EQ(fresh.LocalizedSongName, "Unlocalized");
  EXPECT_EQ(fresh.SerializeSong(), kNeverNamed);  // an empty name field: 1,,96,2,8,0,P,0,P
  const Song back(kNeverNamed, "P");
  // An empty name field comes back as the default id 51992, so reading a never-named song and
  // writing it again would not give the same text.
  EXPECT_EQ(back.NameDefIds, (std::vector<std::string>{"51992"}));
  EXPECT_EQ(back.CombinedNameDefIds, "51992");

  Song named(1, 4, 120, "P");
  named.setDefIdsByString("12/34");
  EXPECT_EQ(named.NameDefIds, (std::vector<std::string>{"12", "34"}));
  const Song namedBack(named.SerializeSong(), "P");
  EXPECT_EQ(namedBack.NameDefIds, (std::vector<std::string>{"12", "34"}));
  EXPECT_EQ(TextCompressor::Decompress(namedBack.SerializeSong()), "1,12/34,120,1,4,0,P");
  // An id string without a slash ends in the default name here, unlike "12/34" above.
  named.setDefIdsByString("7777");
  EXPECT_EQ(named.CombinedNameDefIds, "51992");
}

TEST_F(SongTest, WriteThenReadKeepsEverything) {
  Song song(3, 16, 132, "100");
  song.SetNameByDefIds({"1", "2", "3"});
  song.GetTrack(1)->PatchDefId = "200";
  // Placed out of order: written by start beat, then row.
  song.GetTrack(0)->SetNote(std::make_shared<Note>(71, 0.25f, 9, 3), 9, 11);
  // The row is the midi number modulo 12: 71 gives 11 and 62 gives 2. Both notes start at beat 9,
  // so the row decides that 62 is written before 71 although it was placed later.
  song.GetTrack(0)->SetNote(std::make_shared<Note>(62, 1.0f, 9, 1), 9, 2);
  song.GetTrack(0)->SetNote(std::make_shared<Note>(48, 0.7f, 0, 16), 0, 0);
  song.GetTrack(2)->SetNote(std::make_shared<Note>(127, 0.1f, 15, 1), 15, 7);
  const std::string text = song.SerializeSong();
  EXPECT_EQ(TextCompressor::Decompress(text),
            "1,1/2/3,132,3,16,3,100,48,0.7,0,16,62,1,9,1,71,0.25,9,3,0,200,1,100,127,0.1,15,1");
  // The second argument differs from each patch id in the text, so the comparison below shows that
  // patches come from the text.
  const Song back(text, "x");
  EXPECT_EQ(back.BPM, 132);
  EXPECT_EQ(back.SongLength, 16);
  EXPECT_EQ(back.NumTracks, 3);
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(back.GetTrack(t)->PatchDefId, song.GetTrack(t)->PatchDefId);
    EXPECT_EQ(NotesOf(*back.GetTrack(t)), NotesOf(*song.GetTrack(t)));
    const auto a = song.GetTrack(t)->GetAllNotes(), b = back.GetTrack(t)->GetAllNotes();
    // Gain is missing from NotesOf, so it is compared here. The equality is exact: 0.7 must be
    // written so that it parses back to the same float. The double bound avoids reading past the
    // shorter list if the counts differ.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) EXPECT_EQ(a[i]->Gain, b[i]->Gain);
  }
  EXPECT_EQ(back.SerializeSong(), text);
}

TEST_F(SongTest, ShortAndBadTexts) {
  // Three fields are too few for a header, and nothing is kept from them: BPM stays 0 although a
  // third field is present.
  const Song three(kThreeTokens, "P");  // 1,2,3
  EXPECT_EQ(three.NumTracks, 0);
  EXPECT_EQ(three.BPM, 0);
  EXPECT_TRUE(three.NameDefIds.empty());

  struct Case {
    const char* plain;
    int tracks, length;
    std::vector<std::vector<int>> firstTrack;
    // Null means the case makes no claim about the log.
    const char* logged;
  };
  // An unknown version is logged but still loaded. A note whose fields don't parse is dropped and
  // the earlier ones stay. Midi numbers are clamped to 0..127, so 130 becomes 127 in row 7 and -5
  // becomes 0; the note at beat 9 lies outside the 4 beats and is dropped. Oversized track counts
  // or lengths give a song with no tracks and no beats.
  const Case cases[] = {
      {"2,,120,1,4,0,P", 1, 4, {}, "Invalid data version in loaded sequence."},
      {"1,,120,2,4,1,P,60,1,0,2", 2, 4, {{0, 0, 60, 2}}, nullptr},  // short: the second track stays empty
      {"1,,120,1,4,2,P,60,1,0,2,x,1,1,1", 1, 4, {{0, 0, 60, 2}}, nullptr},
      {"1,,120,1,4,3,P,130,1,1,1,-5,1,2,1,61,1,9,1", 1, 4, {{1, 7, 127, 1}, {2, 0, 0, 1}}, nullptr},
      {"1,,120,1,4,2,P,60,1,0,1,72,1,0,3", 1, 4, {{0, 0, 72, 3}}, nullptr},  // same slot: the later wins
      {"1,,120,99999,4,0,P", 0, 0, {}, "tracks of 4 beats refused"},
      {"1,,120,1,2000000000,0,P", 0, 0, {}, "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    // Without this, a message logged by an earlier case could satisfy the check of a later one.
    t_->log().Clear();
    const Song song(TextCompressor::Compress(c.plain), "P");
    EXPECT_EQ(song.NumTracks, c.tracks);
    EXPECT_EQ(song.SongLength, c.length);
    if (c.tracks > 0) {
      EXPECT_EQ(NotesOf(*song.GetTrack(0)), c.firstTrack);
    }
    if (c.logged) {
      EXPECT_TRUE(t_->log().Contains(c.logged)) << t_->log().Dump();
    }
  }
}

TEST_F(SongTest, BeatsAndNoteLookUps) {
  Song song(1, 1, 120, "P");
  // A song keeps at least one beat, so this removal has no effect.
  song.RemoveBeat(1);
  EXPECT_EQ(song.SongLength, 1);
  song.AddBeat(7);
  EXPECT_EQ(song.SongLength, 8);
  MusicSequence& track = *song.GetTrack(0);
  EXPECT_EQ(track.Length(), 8);
  track.SetNote(std::make_shared<Note>(60, 1, 2, 4), 2, 0);
  track.SetNote(std::make_shared<Note>(60, 1, 7, 1), 7, 0);
  // Beats are taken from the end. Beat 7 disappears with the note that starts on it, while the
  // note on beats 2 to 5 still fits and keeps its duration.
  song.RemoveBeat(1);
  EXPECT_EQ(song.SongLength, 7);
  EXPECT_FALSE(track.IsNoteSet(7, 0));
  EXPECT_TRUE(track.IsNoteSet(2, 0));
  EXPECT_EQ(track.GetNote(2, 0)->Duration, 4);

  EXPECT_EQ(track.GetLargestPossibleDuration(6, 0, 4), 1);  // the last beat
  EXPECT_EQ(track.GetLargestPossibleDuration(0, 0, 5), 2);  // stops before the note at 2
  EXPECT_EQ(track.GetLargestPossibleDuration(0, 0, 0), 0);
  EXPECT_EQ(track.GetLargestPossibleDuration(9, 0, 3), 0);
  EXPECT_EQ(track.GetNearestBeatIndex(2, 0), -1);  // a note starts there
  EXPECT_EQ(track.GetNearestBeatIndex(4, 0), 2);   // third beat of the four-beat note
  EXPECT_EQ(track.GetNearestBeatIndex(6, 0), -1);
  EXPECT_EQ(track.GetNearestBeatIndex(4, 1), -1);

  EXPECT_EQ(Note(130, 1, 0, 1).MidiNote(), 127);
  EXPECT_EQ(Note(-5, 1, 0, 1).MidiNote(), 0);
  // Offsets past the last row are held at row 11 rather than wrapped; wrapping 15 would give row
  // 3.
  EXPECT_EQ(Note::GetNameFromC(15), "B");
  // The midi number is (octave + 1) * 12 + row: 5 * 12 + 4 = 64.
  EXPECT_EQ(Note::GetMidiNoteFromC(4, 4), 64);
  EXPECT_EQ(Note(60, 1, 0, 1).GetOctaveNumber(), 4);
  EXPECT_DOUBLE_EQ(Song(1, 16, 120, "P").GetSongLengthInSeconds(), 2.0);

  SequenceStringReader reader("a,,3", ',');
  EXPECT_EQ(reader.Length(), 3);
  EXPECT_EQ(reader.ReadString(), "a");
  // An empty field still counts as a field and reads as an empty string, which is how an empty
  // song name survives.
  EXPECT_EQ(reader.ReadString(), "");
  EXPECT_EQ(reader.ReadInt(), 3);
  EXPECT_THROW(reader.ReadInt(), std::out_of_range);
}

}  // namespace
