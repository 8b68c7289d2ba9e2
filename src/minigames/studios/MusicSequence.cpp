/*
 * Keeps a tune as a grid of beats by up to twelve rows, one shared note or null per cell, and
 * turns it into comma-separated text and back. Cell access goes through IsValid, so a position off
 * the grid reads as null and a write there is dropped. A note sits in the column of its start beat
 * only; the beats it sounds over stay empty, which is why the duration and nearest-beat searches
 * exist.
 */
#include "minigames/studios/MusicSequence.h"

#include <algorithm>
#include <utility>

#include "minigames/studios/SequenceStringReader.h"
#include "util/InvariantNumber.h"

Note::Note(int32_t midiNote, float gain, int32_t start, int32_t duration)
    : Gain(gain), StartIndex(start), Duration(duration) {
  SetMidiNote(midiNote);
}

void Note::SetMidiNote(int32_t midiNote) { _midiNote = std::clamp(midiNote, 0, 127); }

int32_t Note::GetMidiNoteFromC(int32_t row, int32_t octave) {
  // Computed in 64 bits so that an extreme octave cannot overflow before the clamp. Row 9 in
  // octave 4 gives 9 + 48 + 12 = 69.
  const int64_t midi = int64_t{std::clamp(row, 0, 11)} + 12 * int64_t{octave} + 12;
  return static_cast<int32_t>(std::clamp<int64_t>(midi, 0, 127));
}

std::string Note::GetNameFromC(int32_t row) { return _midiMap[std::clamp(row, 0, 11)]; }

std::string Note::SerializeNote() const {
  return Invariant::ToString(_midiNote) + ',' + Invariant::ToString(Gain, "R") + ',' + Invariant::ToString(StartIndex) +
         ',' + Invariant::ToString(Duration) + ',';
}

MusicSequence::MusicSequence(int32_t length, int32_t rows, std::string patchDefId)
    : PatchDefId(std::move(patchDefId)), _staffSize(std::clamp(rows, 0, 12)) {
  AddNewBeat(length);
}

void MusicSequence::AddNewBeat(int32_t n) {
  if (n > 0) _notes.resize(_notes.size() + static_cast<size_t>(n));
}

void MusicSequence::RemoveBeat(int32_t n) {
  if (n <= 0) return;
  // Removing more beats than there are empties the sequence; the unsigned size cannot wrap below
  // zero.
  _notes.resize(_notes.size() - std::min(_notes.size(), static_cast<size_t>(n)));
}

bool MusicSequence::IsValid(int32_t beat, int32_t row) const {
  return beat >= 0 && beat < Length() && row >= 0 && row < _staffSize;
}

std::shared_ptr<Note> MusicSequence::GetNote(int32_t beat, int32_t row) const {
  return IsValid(beat, row) ? _notes[static_cast<size_t>(beat)][static_cast<size_t>(row)] : nullptr;
}

void MusicSequence::SetNote(std::shared_ptr<Note> note, int32_t beat, int32_t row) {
  if (IsValid(beat, row)) _notes[static_cast<size_t>(beat)][static_cast<size_t>(row)] = std::move(note);
}

void MusicSequence::ClearNote(int32_t beat, int32_t row) { SetNote(nullptr, beat, row); }

// Counts free beats to the right until the next note in the row, the end or `desired`. From beat 2
// with a note at beat 5 and 8 desired, the answer is 3. The start cell itself may be occupied.
int32_t MusicSequence::GetLargestPossibleDuration(int32_t beat, int32_t row, int32_t desired) const {
  if (!IsValid(beat, row)) return 0;
  int32_t i = 1;
  while (beat + i < Length() && i < desired && !IsNoteSet(beat + i, row)) ++i;
  return std::min(i, desired);
}

// Finds the start of the note that sounds through an empty cell by walking left along the row.
// Notes that end too early are passed over, and −1 means none reaches the cell or the cell holds a
// note itself.
int32_t MusicSequence::GetNearestBeatIndex(int32_t beat, int32_t row) const {
  if (!IsValid(beat, row) || IsNoteSet(beat, row)) return -1;
  for (int32_t b = beat; b >= 0; --b) {
    const auto note = GetNote(b, row);
    if (note && note->EndIndex() > beat) return note->StartIndex;
  }
  return -1;
}

std::vector<std::shared_ptr<Note>> MusicSequence::GetAllNotes() const {
  std::vector<std::shared_ptr<Note>> all;
  for (const Column& column : _notes)
    for (int32_t row = 0; row < _staffSize; ++row)
      if (const auto& note = column[static_cast<size_t>(row)]) all.push_back(note);
  return all;
}

// Each note ends with its own comma, so the text does too: one note with patch "70" gives
// "1,70,60,0.5,4,2,".
std::string MusicSequence::SerializeSequence() const {
  const auto notes = GetAllNotes();
  std::string text = Invariant::ToString(static_cast<int64_t>(notes.size())) + ',' + PatchDefId + ',';
  for (const auto& note : notes) text += note->SerializeNote();
  return text;
}

// The beats must exist beforehand, as the text carries no length. Notes already in the grid stay
// unless overwritten.
void MusicSequence::DeSerializeSequence(SequenceStringReader& reader) {
  const int32_t count = reader.ReadInt();
  PatchDefId = reader.ReadString();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t midi = reader.ReadInt();
    const float gain = reader.ReadFloat();
    const int32_t start = reader.ReadInt();
    const int32_t duration = reader.ReadInt();
    auto note = std::make_shared<Note>(midi, gain, start, duration);
    // Skipped only after all four fields are read, so the reader stands at the next note.
    if (start < 0 || start >= Length()) continue;
    // The row is the pitch within its octave, 69 % 12 = 9, matching GetMidiNoteFromC. A row beyond
    // the staff is dropped by SetNote.
    SetNote(note, start, note->MidiNote() % 12);
  }
}
