#pragma once
// Membership benefits, badges, item highlights, collections and bundle-id defs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableDef.h"
#include "engine/Color.h"

namespace Engine {
class Texture;
class UITexture;
}  // namespace Engine

// Free aspect while an icon loads; on arrival the given width, the height in the image's
// proportions (a widget gone meanwhile is left alone).
void FitIconToWidth(Engine::UITexture* widget, const Engine::Texture* texture, int32_t width);

class MemberBenefitDef : public BaseDef {
  KVRT_TYPE(MemberBenefitDef, BaseDef, "MemberBenefitDef")

 public:
  std::string title = "Missing";
  std::string description = "Missing";
  std::string icon = "Missing";
  std::string URL = "Missing";
  bool isNew = false;

  void LoadEntry() override;
  std::string GetLocalizedTitle() const;
  std::string GetLocalizedDescription() const;
  // Neither empty nor "-1".
  bool HasURL() const;
  // The icon on the widget: free aspect while loading, then the given width with the height
  // following it in the image's proportions.
  void GetAndSetIcon(Engine::UITexture* widget, int32_t width) const;
};

class BadgeDef : public BaseDef {
  KVRT_TYPE(BadgeDef, BaseDef, "BadgeDef")

 public:
  std::string TitleDefID = "Missing";
  std::string DescriptionDefID = "Missing";
  std::string ImageDefID = "Missing";
  bool Flippable = false;
  bool ShowLevel = false;
  float Offset = -1;
  Engine::Color LabelColor;

  void LoadEntry() override;
};

class HighlightDef : public BaseDef {
  KVRT_TYPE(HighlightDef, BaseDef, "HighlightDef")

 public:
  std::string localizationDefID = "Missing";
  std::string buttonLocalizationDefID = "Missing";
  std::string itemDefID = "Missing";
  std::string storeDefID = "Missing";
  std::string imageDefID = "Missing";
  std::string movieDefID = "Missing";
  std::string titleDefID = "Missing";

  void LoadEntry() override;
  bool hasVideo() const { return movieDefID != "-1"; }
  // The second '&' element of itemDefID ("" without one).
  std::string ItemDefID() const;
  // "" for "-1", else the second '&' element of storeDefID.
  std::string StoreDefID() const;
};

class CollectionsDef : public BaseDef {
  KVRT_TYPE(CollectionsDef, BaseDef, "CollectionsDef")

 public:
  std::string titleLocDefID = "Missing";
  std::string iconDefID = "Missing";
  std::string categoryLocDefID = "Missing";
  int32_t requiredLevel = -1;
  // List def ids, the cell's chart name dropped.
  StringList collectionLists;
  bool isDisabled = false;
  int32_t sortOrder = -1;
  std::string prizeRef = "Missing";
  std::string calendarDefID = "Missing";
  std::string backgroundImageRef = "Missing";

  struct CollectionInfo {
    std::shared_ptr<CollectionsDef> def;
    std::vector<std::shared_ptr<BaseDef>> purchasableDefs;
    int32_t collectionTotal = 0;
    int32_t collectionOwned = 0;
    // Owned ÷ total × 100; not a number without items.
    float progress() const {
      return static_cast<float>(collectionOwned) / static_cast<float>(collectionTotal) * 100.0f;
    }
  };

  void LoadEntry() override;
  // The purchasable items of the collection's lists (missing lists and other defs skipped), how
  // many there are and how many the local player has collected.
  CollectionInfo GetCollectionInfo();
  // Off when disabled; on for "-1" or a calendar id without a def; else the calendar's window.
  bool IsAvailable() const;
};

class BundlePackDef : public PurchasableDef {
  KVRT_TYPE(BundlePackDef, PurchasableDef, "BundlePackDef")

 public:
  std::optional<StringList> avatarAccessories;
  std::optional<StringList> denAccessories;
  std::optional<StringList> denAudio;
  std::optional<StringList> avatars;
  std::optional<StringList> pets;
  std::optional<StringList> dens;
  int32_t gems = -1;
  int32_t sapphires = -1;
  std::string imageIconRef = "Missing";
  std::string imageDetailRef = "Missing";
  std::optional<StringList> marketingMessages;
  std::string bonusMessage = "Missing";

  void LoadEntry() override;
  // A message drawn by SharedUtils::Randomize (the first twice as likely); none without messages.
  std::optional<std::string> GetRandomMarketingMessage() const;
  // The item of highlight "69149" is this pack; false without that highlight.
  bool IsGreenBundle() const;
};

class BundleIDDef : public BaseDef {
  KVRT_TYPE(BundleIDDef, BaseDef, "BundleIDDef")

 public:
  std::string path = "Missing";

  void LoadEntry() override;
};

// The second '&' element of a "chart&id" cell; "" when there is none.
std::string SecondAmpersandElement(const std::string& inCell);
