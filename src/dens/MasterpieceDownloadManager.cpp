/*
 * Passes picture requests, small or full, to one replaceable fetch function. The fetch is static,
 * so it outlives Destroy and serves the next instance.
 */
#include "dens/MasterpieceDownloadManager.h"

#include "core/logging/Dbg.h"

// A repeated call keeps the existing instance.
void MasterpieceDownloadManager::Create() {
  if (!instance_) instance_ = std::make_unique<MasterpieceDownloadManager>();
}

void MasterpieceDownloadManager::DownloadMasterpieceLQ(const std::shared_ptr<MasterpieceItemInfo>& record, Done callback) {
  Download(record, false, std::move(callback));
}

void MasterpieceDownloadManager::DownloadMasterpieceFull(const std::shared_ptr<MasterpieceItemInfo>& record, Done callback) {
  Download(record, true, std::move(callback));
}

void MasterpieceDownloadManager::Download(const std::shared_ptr<MasterpieceItemInfo>& record, bool full, Done callback) {
  if (!fetch_) {
    Dbg::LogError("MasterpieceDownloadManager: no player-art service; picture not downloaded");
    // The callback is dropped without being called, so callers must not depend on it.
    return;
  }
  fetch_(record, full, std::move(callback));
}
