#pragma once
// The collection details sub-window of the missions window, least form: a plain window of the
// template that keeps the collection it was set up with and whether it was claimed.
#include <memory>
#include <utility>

#include "engine/MemberTable.h"
#include "ui/framework/KVRTWindow.h"

class CollectionsDef;

class UI_Window_MissionCollectionDetails : public KVRTWindow {
  KVRT_TYPE(UI_Window_MissionCollectionDetails, KVRTWindow, "UI_Window_MissionCollectionDetails")
  KVRT_MEMBERS(UI_Window_MissionCollectionDetails)

 public:
  UI_Window_MissionCollectionDetails() = default;
  UI_Window_MissionCollectionDetails(const UI_Window_MissionCollectionDetails& other) = default;
  void Setup(std::shared_ptr<CollectionsDef> shown, bool isClaimed) {
    collection = std::move(shown);
    claimed = isClaimed;
  }
  std::shared_ptr<CollectionsDef> collection;
  bool claimed = false;
};
