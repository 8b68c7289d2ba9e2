#pragma once
// The pack window's feed list, member list and invite lists, least form: the operations the window
// calls on them, recorded by name in call order. No row is built.
#include <string>
#include <vector>

class PackTabLists {
 public:
  static void OpenPackChatTab() { calls.emplace_back("OpenPackChatTab"); }
  static void OpenPackInfoTab() { calls.emplace_back("OpenPackInfoTab"); }
  static void SetupPackInvites() { calls.emplace_back("SetupPackInvites"); }
  static void TableMembersSort() { calls.emplace_back("TableMembersSort"); }
  inline static std::vector<std::string> calls;
};
