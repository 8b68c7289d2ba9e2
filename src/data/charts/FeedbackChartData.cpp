#include "data/charts/FeedbackChartData.h"

#include <array>

std::string_view FeedbackChartData::FeedbackDefIDOfType(int32_t feedbackType) {
  // Values 2 to 19: MessageBoard, ZephraExplorer, Theater, Parties, Games, Map, Chat, SkarnMart,
  // SapphireShop, ZavadaDizi, ZureZazuvuv, DenShop, CreateAvatar, (no member), Packs,
  // Anniversary, TutorialCamp, Crafting.
  static constexpr std::array<std::string_view, 18> kIds = {
      "82740", "82728", "82729", "82730", "82731", "82732", "82733", "82734", "82741",
      "82735", "82736", "82737", "82738", "82740", "82739", "82742", "82743", "83285",
  };
  if (feedbackType < 2 || feedbackType > 19) return "82740";
  return kIds[static_cast<size_t>(feedbackType - 2)];
}
