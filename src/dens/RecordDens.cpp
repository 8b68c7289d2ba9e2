/*
 * Answers den questions by forwarding them to the den managers, keeping no state of its own here.
 * Teleporter look-ups walk the placed den items and hand back the item's own shared record.
 */
#include "model/RecordDens.h"

#include "data/defs/DenDefs.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/MasterpieceDownloadManager.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemDefs.h"
#include "model/MasterpieceItemInfo.h"

int32_t RecordDens::EcoPowerRemaining() { return DenManager::GetEcoPowerRemaining(); }

std::shared_ptr<DenAccessoryInfo> RecordDens::PlacedTeleporterRecord(int32_t invId) {
  for (const auto& item : DenItemManager::denItems()) {
    if (!item) continue;
    // The first match in list order wins and ends the walk; items that are not teleporters give
    // null and are passed over.
    if (auto record = TeleporterRecordOf(*item.get()); record && record->invId == invId) return record;
  }
  return nullptr;
}

std::shared_ptr<DenAccessoryInfo> RecordDens::TeleporterRecordOf(const DenItem& item) {
  constexpr auto kTeleporter = static_cast<int32_t>(DenAccessoryDef::BehaviorType::Teleporter);
  if (item.denAccessoryInfo && ItemDefs::BehaviorType(item.denAccDef.get()) == kTeleporter) return item.denAccessoryInfo;
  return nullptr;
}

bool RecordDens::HasMasterpieceDownloader() { return MasterpieceDownloadManager::instance() != nullptr; }

void RecordDens::CreateMasterpieceDownloader() { MasterpieceDownloadManager::Create(); }

bool RecordDens::DownloadMasterpiece(const std::shared_ptr<MasterpieceItemInfo>& record, bool full) {
  MasterpieceDownloadManager* manager = MasterpieceDownloadManager::instance();
  // False means only that there is no manager yet; true means that the request was handed on, not
  // that a download has finished.
  if (!manager) return false;
  if (full)
    manager->DownloadMasterpieceFull(record, nullptr);
  else
    manager->DownloadMasterpieceLQ(record, nullptr);
  return true;
}
