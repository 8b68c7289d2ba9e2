#pragma once
// The parser of a cutscene's lines. Each localised line is text with brace commands
// "{letter:value}": s (speaker name, a localisation id), c (speaker name colour, an HTML colour or
// a colour name; unreadable clears it), i (speaker picture def id, as written), j (the cutscene
// that follows the scene) and b (option buttons "opt1,scene1,opt2,scene2"); other letters are
// removed and ignored. All lines are parsed when a scene loads; the jump map belongs to the scene
// and the last "j" or "b" command of the scene decides where it leads. At the end of the scene
// `NextLine` follows the jump of the current trigger (empty after every load, an option id once
// chosen), else stays on the last line.
//
// Content faults end the dialogue (`HasNextLine` false, `NextLine` stays put) after one logged
// error naming the cutscene: a def id without cutscene, a cutscene without lines, a "b" value with
// an odd number of items (its unpaired last item is dropped). A repeated option id of one "b"
// value is logged and its later pair wins.
// Threads: main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/widgets/DialogueLineData.h"
#include "util/RuntimeRegex.h"

class CutsceneDef;

class DialogueTextManager {
 public:
  explicit DialogueTextManager(const std::string& inCutsceneDefId);
  ~DialogueTextManager();

  void LoadScene(const std::string& inCutsceneDefId);
  DialogueLineData ProcessLine(std::string_view inLine);
  DialogueLineData NextLine();
  bool HasNextLine() const;
  DialogueLineData GetCurrentLine() const;
  DialogueLineData RewindLine();
  void SetJumpTrigger(const std::string& inTrigger) { _jumpTrigger = inTrigger; }

  int32_t LineIndex() const { return _lineIndex; }
  size_t LineCount() const { return _processedLines.size(); }
  const std::map<std::string, std::string>& JumpMap() const { return _jumpMap; }
  // The cutscene's content broke a limit: the dialogue ends on the current line.
  bool Ended() const { return _ended; }
  const std::string& SceneDefId() const { return _sceneDefId; }

 private:
  void Fault(std::string_view what);

  std::shared_ptr<CutsceneDef> _sceneDef;
  std::vector<DialogueLineData> _processedLines;
  int32_t _lineIndex = -1;
  RuntimeRegex _controlRegex;
  std::map<std::string, std::string> _jumpMap;
  std::string _jumpTrigger;
  std::string _sceneDefId;
  bool _ended = false;
};
