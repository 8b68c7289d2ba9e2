#pragma once
// The explorer of numbered items, least form: whether it is open (`instance` answers it while
// `open` is set), the state changes asked of it (state, def id) in order and its closings. No
// list is requested, filtered or shown.
#include <cstdint>
#include <vector>

class UI_Window_AlphaItemExplorer {
 public:
  enum class ExplorerState : int32_t { AllItems = 0, InSpecificItemList = 1 };
  struct StateChange {
    ExplorerState state = ExplorerState::AllItems;
    int32_t defId = 0;
    bool operator==(const StateChange&) const = default;
  };

  inline static bool open = false;
  inline static std::vector<StateChange> stateChanges;
  inline static int32_t closings = 0;

  static UI_Window_AlphaItemExplorer* instance() {
    static UI_Window_AlphaItemExplorer window;
    return open ? &window : nullptr;
  }
  void ChangeExplorerState(ExplorerState state, int32_t defId) { stateChanges.push_back({state, defId}); }
  void CloseWindow() {
    ++closings;
    open = false;
  }
  static void ResetForTests() {
    open = false;
    stateChanges.clear();
    closings = 0;
  }
};
