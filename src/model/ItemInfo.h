#pragma once
// The root of the owned-item records: the catalogue def of the item, and the local factory of
// the right record class for a def. Records are shared (std::shared_ptr) between the owner's
// lists, reply payloads and windows.
#include <memory>
#include <stdexcept>
#include <string>

class BaseDef;

class ItemInfo {
 public:
  ItemInfo() = default;
  explicit ItemInfo(std::shared_ptr<BaseDef> inDef) : def(std::move(inDef)) {}
  virtual ~ItemInfo();
  ItemInfo(const ItemInfo&) = delete;
  ItemInfo& operator=(const ItemInfo&) = delete;

  // Copies `def` into `target`.
  virtual void CopyInto(ItemInfo& target) const;

  // The record of the def's kind built locally: den accessory (plain class), pet, avatar or pet
  // accessory with the four colours; den room, den music, potion and user variable records
  // (their def kept only when it is of that kind); none for any other kind.
  static std::shared_ptr<ItemInfo> Create(const std::shared_ptr<BaseDef>& def, const std::string& color1 = {},
                                          const std::string& color2 = {}, const std::string& color3 = {},
                                          const std::string& color4 = {});

  // The catalogue def; may be none.
  std::shared_ptr<BaseDef> def;
};

// The colours of any coloured record, read without knowing its class.
class IColoredItemInfo {
 public:
  virtual ~IColoredItemInfo() = default;
  virtual std::string color1DefID() const = 0;
  virtual std::string color2DefID() const = 0;
  virtual std::string color3DefID() const = 0;
  virtual std::string color4DefID() const = 0;
};

