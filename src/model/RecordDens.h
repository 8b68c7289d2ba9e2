#pragma once
// What the player's den item records ask of the dens above them, without the dens' classes: the
// den shown, its placed items and the picture downloader. The dens define these
// (dens/RecordDens.cpp).
#include <cstdint>
#include <memory>

class DenAccessoryInfo;
class DenItem;
class MasterpieceItemInfo;

struct RecordDens {
  // The eco power the den has left.
  static int32_t EcoPowerRemaining();

  // The record of a placed teleporter of that inventory id; none when no such item is placed.
  static std::shared_ptr<DenAccessoryInfo> PlacedTeleporterRecord(int32_t invId);
  // The item's record when the item is a teleporter; none otherwise.
  static std::shared_ptr<DenAccessoryInfo> TeleporterRecordOf(const DenItem& item);

  // The picture downloader: whether it exists, making it, and a download of the small or full
  // picture (false without a downloader).
  static bool HasMasterpieceDownloader();
  static void CreateMasterpieceDownloader();
  static bool DownloadMasterpiece(const std::shared_ptr<MasterpieceItemInfo>& record, bool full);
};
