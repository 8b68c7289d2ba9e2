#pragma once
// The chart of the table "AvatarEmoteChart", with the emote menus' lists (built on first use,
// kept for the chart object's life): "18689" every player's emotes, "52414" the extra emotes
// unlocked later, "57582" the members' extra emotes.
#include <memory>
#include <optional>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarLookDefs.h"

class AvatarEmoteChartData : public ChartDataObject<AvatarEmoteDef, AvatarEmoteChartData> {
  KVRT_TYPE(AvatarEmoteChartData, ChartDataObject<>, "AvatarEmoteChartData")

 public:
  using List = std::vector<std::shared_ptr<AvatarEmoteDef>>;
  AvatarEmoteChartData() = default;
  AvatarEmoteChartData(const AvatarEmoteChartData& other) : ChartDataObject(other) {}

  const List& AvatarUserEmoteList();
  const List& AvatarUserEmoteListPhD();
  const List& AvatarUserEmoteListMember();

 private:
  std::optional<List> user_, phd_, member_;
};
