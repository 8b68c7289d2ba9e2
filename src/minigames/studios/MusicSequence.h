#pragma once
// One track of a song and its notes. A note is a MIDI pitch (kept within 0..127), a gain (kept,
// not played), a start beat and a duration in grid beats; its staff row is the pitch mod 12.
// A track holds one column of 12 note slots per grid beat: slot [beat][row] holds the note that
// starts there (the beats it is held over stay empty). Notes are shared with whoever holds them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SequenceStringReader;

class Note {
 public:
  static constexpr const char* _midiMap[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

  Note(int32_t midiNote, float gain, int32_t start, int32_t duration);

  int32_t MidiNote() const { return _midiNote; }
  void SetMidiNote(int32_t midiNote);
  int32_t EndIndex() const { return StartIndex + Duration; }
  void ShiftOctave(bool up) { SetMidiNote(_midiNote + (up ? 12 : -12)); }
  int32_t GetOctaveNumber() const { return _midiNote / 12 - 1; }
  int32_t GetOffsetFromC() const { return _midiNote % 12; }
  std::string GetNoteName() const { return _midiMap[GetOffsetFromC()]; }
  // Row and octave to MIDI (row clamped to 0..11, the result to 0..127); the row's name.
  static int32_t GetMidiNoteFromC(int32_t row, int32_t octave);
  static std::string GetNameFromC(int32_t row);
  // MIDI, gain, start, duration, each followed by a comma.
  std::string SerializeNote() const;

  float Gain = 1;
  int32_t StartIndex = 0;
  int32_t Duration = 1;

 private:
  int32_t _midiNote = 60;
};

class MusicSequence {
 public:
  using Column = std::array<std::shared_ptr<Note>, 12>;

  MusicSequence(int32_t length, int32_t rows, std::string patchDefId);

  int32_t Length() const { return static_cast<int32_t>(_notes.size()); }
  void AddNewBeat(int32_t n);
  void RemoveBeat(int32_t n);
  bool IsValid(int32_t beat, int32_t row) const;
  std::shared_ptr<Note> GetNote(int32_t beat, int32_t row) const;
  void SetNote(std::shared_ptr<Note> note, int32_t beat, int32_t row);
  void ClearNote(int32_t beat, int32_t row);
  bool IsNoteSet(int32_t beat, int32_t row) const { return GetNote(beat, row) != nullptr; }
  // The longest duration up to `desired` that reaches neither the next note on the row nor the end.
  int32_t GetLargestPossibleDuration(int32_t beat, int32_t row, int32_t desired) const;
  // The start of the note that covers the empty slot (beat, row); -1 when none does.
  int32_t GetNearestBeatIndex(int32_t beat, int32_t row) const;
  // Every note, by start beat, then row.
  std::vector<std::shared_ptr<Note>> GetAllNotes() const;
  // Note count, patch, then the notes; each token followed by a comma.
  std::string SerializeSequence() const;
  // Reads what SerializeSequence wrote; a note starting outside the columns is dropped. Raises
  // the reader's errors on a short or bad text (what was read stays).
  void DeSerializeSequence(SequenceStringReader& reader);

  std::string PatchDefId;

 private:
  int32_t _staffSize = 12;
  std::vector<Column> _notes;
};
