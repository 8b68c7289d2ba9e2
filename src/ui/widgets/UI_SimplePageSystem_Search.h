#pragma once
// The search box of one paged grid: a show/hide toggle, a kit text input whose every change is
// handed to the grid's search action, and groups shown exactly while the box is hidden.
#include <functional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UIInput;
}  // namespace Engine

class UI_SimplePageSystem_Search : public ManagedBehaviour {
  KVRT_TYPE(UI_SimplePageSystem_Search, ManagedBehaviour, "UI_SimplePageSystem_Search")

 public:
  UI_SimplePageSystem_Search() = default;
  UI_SimplePageSystem_Search(const UI_SimplePageSystem_Search& other) = default;

  Engine::Ref<Engine::GameObject> groupSearch;
  std::vector<Engine::Ref<Engine::GameObject>> groupOffWhenSearchActive;
  Engine::Ref<Engine::UIInput> input;
  bool setup = false;
  Engine::Ref<Engine::GameObject> groupClearButton;

  void Setup(std::function<void(const std::string&)> inOnSearchAction);
  void OnSearchInputChanged();
  void BtnClicked_Toggle();
  // Empties the input and unfocuses it.
  void Clear();
  void SetFocused(bool inValue);
  void BtnClicked_SetFocused() { SetFocused(true); }

  void MStart() override;
  void MUpdate() override;

 private:
  std::function<void(const std::string&)> _onSearchAction;
};
