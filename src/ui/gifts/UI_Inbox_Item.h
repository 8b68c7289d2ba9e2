#pragma once
// A row of the mail inbox, least form: the mail note and holder of its set-up.
#include <cstdint>
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class QuibInfo;
class UI_PageSystemItem;

class UI_Inbox_Item : public SceneBehaviour {
  KVRT_TYPE(UI_Inbox_Item, SceneBehaviour, "UI_Inbox_Item")

 public:
  UI_Inbox_Item() = default;
  UI_Inbox_Item(const UI_Inbox_Item& other) = default;

  void Setup(std::shared_ptr<QuibInfo> quib, UI_PageSystemItem* holder) {
    quibInfo = std::move(quib);
    pageSystemItem = holder;
    ++setups;
  }

  std::shared_ptr<QuibInfo> quibInfo;
  UI_PageSystemItem* pageSystemItem = nullptr;  // the holder of the last set-up
  int32_t setups = 0;
};
