#pragma once
// World characters and their lines. A character's line groups are list defs of dialogue lines,
// resolved once per def; which lines are offered is decided anew on every call, by the lines'
// calendars (a line without an open calendar is never offered) and the local player's
// membership: members get their own groups, and for approach lines the general ones when no
// member line is open today.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"

class CalendarDef;
class ListDef;
class LocalizationDef;

class NPCDialogueDef : public BaseDef {
  KVRT_TYPE(NPCDialogueDef, BaseDef, "NPCDialogueDef")

 public:
  StringList localizationRefArray;
  StringList calendarRefArray;
  std::string userVarDefID = "Missing";

  void LoadEntry() override;

  // Bulk look-ups (errors shown), fetched anew on every read.
  std::vector<std::shared_ptr<LocalizationDef>> LocalizationRefArray() const;
  std::vector<std::shared_ptr<CalendarDef>> CalendarRefArray() const;
  bool IsAvailable() const;
};

class NPCDef : public BaseDef {
  KVRT_TYPE(NPCDef, BaseDef, "NPCDef")

 public:
  using LineGroups = std::vector<std::shared_ptr<ListDef>>;
  using Lines = std::vector<std::shared_ptr<NPCDialogueDef>>;

  std::string avatarRef = "-1";
  std::string actorRef = "-1";
  std::string bundleIdRef = "-1";
  std::string bundleIdName = "-1";
  StringList dialogueApproach;
  StringList dialogueChat;
  StringList dialogueLeave;
  StringList dialoguePackStatusApproach;
  StringList dialoguePackStatusChat;
  StringList dialoguePackStatusLeave;
  std::optional<StringList> colors;
  std::optional<std::string> eyeTypeRef;
  std::optional<std::string> patternTypeRef;
  bool hasEyelashes = false;
  std::optional<StringList> accessories;
  std::string avatarActionRef = "-1";

  void LoadEntry() override;

  Lines AvailableDialogueApproach();
  Lines AvailableDialogueChat();
  Lines AvailableDialogueLeave();

  const LineGroups& DialoguePackMemberApproachList() { return Groups(_dialoguePackMemberApproachList, dialoguePackStatusApproach); }
  const LineGroups& DialoguePackMemberChatList() { return Groups(_dialoguePackMemberChatList, dialoguePackStatusChat); }
  const LineGroups& DialoguePackMemberLeaveList() { return Groups(_dialoguePackMemberLeaveList, dialoguePackStatusLeave); }
  const LineGroups& DialogueApproachList() { return Groups(_dialogueApproachList, dialogueApproach); }
  const LineGroups& DialogueChatList() { return Groups(_dialogueChatList, dialogueChat); }
  const LineGroups& DialogueLeaveList() { return Groups(_dialogueLeaveList, dialogueLeave); }

  // Appends the open lines of each group, in order (a line in two groups comes twice).
  static void CollectAvailable(const LineGroups& groups, Lines& out);

 private:
  static const LineGroups& Groups(std::optional<LineGroups>& cache, const StringList& ids);

  std::optional<LineGroups> _dialoguePackMemberApproachList, _dialoguePackMemberChatList, _dialoguePackMemberLeaveList;
  std::optional<LineGroups> _dialogueApproachList, _dialogueChatList, _dialogueLeaveList;
};
