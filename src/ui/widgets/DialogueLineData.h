#pragma once
// One parsed line of a cutscene: the text with its commands removed, and what the commands set
// (speaker name, picture, name colour and the option buttons). Unset fields mean "no change".
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"

class DialogueLineData {
 public:
  std::string DialogueLine;
  std::optional<std::string> SpeakerName;
  std::optional<std::string> SpeakerImageDefId;
  std::optional<Engine::Color> SpeakerColor;
  std::optional<std::vector<std::string>> ButtonTextDefIds;

  bool ChangeSpeakerName() const { return SpeakerName && !SpeakerName->empty(); }
  bool ChangeSpeakerImage() const { return SpeakerImageDefId && !SpeakerImageDefId->empty(); }
  bool ChangeNameColor() const { return SpeakerColor.has_value(); }
  bool HasButtons() const { return ButtonTextDefIds && !ButtonTextDefIds->empty(); }
};
