/*
 * Turns a cutscene's localised lines into dialogue data and steps through them. LoadScene parses
 * every line up front, which also fills the jump map, and then moves to the first line. NextLine
 * advances within the scene and at its end loads the scene the jump map gives for the current
 * trigger, so a caller can walk through linked scenes with one call. A content fault sets a flag
 * that stops this stepping until another scene is loaded.
 */
#include "ui/widgets/DialogueTextManager.h"

#include <algorithm>
#include <cctype>

#include "core/logging/Dbg.h"
#include "data/charts/CutsceneChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/features/BookDefs.h"
#include "engine/HtmlColor.h"

namespace {

constexpr const char* kDialogueCommand = R"(\{[a-z]:[^{}]*?\})";

// Keeps empty pieces and returns at least one: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece.
std::vector<std::string> SplitDialogueValue(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace

DialogueTextManager::DialogueTextManager(const std::string& inCutsceneDefId) : _controlRegex(kDialogueCommand) {
  LoadScene(inCutsceneDefId);
}

DialogueTextManager::~DialogueTextManager() = default;

// Only the first fault of a scene is logged. The flag stays set until LoadScene resets it.
void DialogueTextManager::Fault(std::string_view what) {
  if (!_ended) Dbg::LogError("Cutscene " + _sceneDefId + ": " + std::string(what) + "; the dialogue ends");
  _ended = true;
}

void DialogueTextManager::LoadScene(const std::string& inCutsceneDefId) {
  // Set before anything can fail, so that a fault names the scene being loaded and not the
  // previous one.
  _sceneDefId = inCutsceneDefId;
  _ended = false;
  _sceneDef = CutsceneChartData::GetDefWithDefID(inCutsceneDefId, false);
  _processedLines.clear();
  _jumpMap.clear();
  _jumpTrigger.clear();
  _lineIndex = -1;
  if (!_sceneDef) {
    Fault("no such cutscene");
    return;
  }
  // A fault in one line does not stop the loop; the remaining lines are still parsed.
  for (const std::string& id : _sceneDef->lines) _processedLines.push_back(ProcessLine(LocalizationChartData::GetString(id)));
  if (_processedLines.empty()) {
    Fault("the cutscene has no lines");
    return;
  }
  if (_ended)
    _lineIndex = 0;  // a fault in a line: the dialogue shows the first line and ends there
  else
    NextLine();
}

// Besides returning the line, this writes the jump map and may end the dialogue, so calling it
// outside LoadScene changes where the scene leads.
DialogueLineData DialogueTextManager::ProcessLine(std::string_view inLine) {
  DialogueLineData data;
  for (const RuntimeRegex::Match& match : _controlRegex.Matches(inLine)) {
    const std::string_view whole = match.Value(inLine);
    // The braces are cut off and the rest is split: "{s:abc}" gives "s" and "abc". The pattern
    // demands a colon after the letter, so pieces[1] exists even for "{s:}", where it is empty.
    const std::vector<std::string> pieces = SplitDialogueValue(whole.substr(1, whole.size() - 2), ':');
    std::string letter = pieces[0];
    std::transform(letter.begin(), letter.end(), letter.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string& value = pieces[1];
    if (letter == "s") {
      data.SpeakerName = LocalizationChartData::GetString(value);
    } else if (letter == "c") {
      Engine::Color color;
      if (Engine::HtmlColor::TryParseWithNames(value, color))
        data.SpeakerColor = color;
      else
        data.SpeakerColor.reset();
    } else if (letter == "i") {
      data.SpeakerImageDefId = value;
    } else if (letter == "j") {
      _jumpMap.clear();
      // The empty key equals the trigger after a load, so this jump is followed without any option
      // being chosen.
      _jumpMap[""] = value;
    } else if (letter == "b") {
      const std::vector<std::string> items = SplitDialogueValue(value, ',');
      data.ButtonTextDefIds.emplace();
      _jumpMap.clear();
      // An empty value also lands here, because it splits into one empty item.
      if (items.size() % 2 != 0) Fault("the options \"" + value + "\" have an odd number of items");
      for (size_t i = 0; i + 1 < items.size(); i += 2) {
        // A repeated option still adds its button: "a,x,a,y" yields two buttons "a", and both lead
        // to "y".
        data.ButtonTextDefIds->push_back(items[i]);
        if (_jumpMap.count(items[i]))
          Dbg::LogError("Cutscene " + _sceneDefId + ": the option " + items[i] + " is repeated; its later pair wins");
        _jumpMap[items[i]] = items[i + 1];
      }
    }
  }
  // Braces that do not fit the pattern, such as "{wait}" with no colon, stay in the visible text.
  data.DialogueLine = _controlRegex.Replace(inLine, "");
  return data;
}

DialogueLineData DialogueTextManager::NextLine() {
  if (!_ended) {
    if (static_cast<size_t>(_lineIndex + 1) < _processedLines.size()) {
      ++_lineIndex;
    } else if (auto jump = _jumpMap.find(_jumpTrigger); jump != _jumpMap.end()) {
      // Copied because LoadScene clears the jump map, which would destroy the string a reference
      // points to.
      const std::string next = jump->second;
      LoadScene(next);
    }
  }
  return GetCurrentLine();
}

bool DialogueTextManager::HasNextLine() const {
  if (_ended || _processedLines.empty()) return false;
  if (static_cast<size_t>(_lineIndex) + 1 < _processedLines.size()) return true;
  // On the last line of a scene with options this stays false until SetJumpTrigger names one of
  // them, unless an option id is empty.
  return _jumpMap.count(_jumpTrigger) > 0;
}

DialogueLineData DialogueTextManager::GetCurrentLine() const {
  if (_lineIndex < 0 || static_cast<size_t>(_lineIndex) >= _processedLines.size()) return {};
  return _processedLines[static_cast<size_t>(_lineIndex)];
}

DialogueLineData DialogueTextManager::RewindLine() {
  // Goes back within the loaded scene only and stops at its first line; it also works after the
  // dialogue has ended.
  if (!_processedLines.empty()) _lineIndex = std::max(0, _lineIndex - 1);
  return GetCurrentLine();
}
