#pragma once
// The player-art downloader, least form: made once by Create, it hands each picture request to
// its fetch (filled by the player-art service, or a test), which later stores the texture in the
// record's `smallTexture` or `texture`. Without a fetch a request is logged and nothing arrives.
#include <functional>
#include <memory>

class MasterpieceItemInfo;

class MasterpieceDownloadManager {
 public:
  using Done = std::function<void()>;
  using Fetch = std::function<void(const std::shared_ptr<MasterpieceItemInfo>& record, bool full, Done done)>;

  static MasterpieceDownloadManager* instance() { return instance_.get(); }
  static void Create();
  static void Destroy() { instance_.reset(); }
  static Fetch& fetch() { return fetch_; }
  void DownloadMasterpieceLQ(const std::shared_ptr<MasterpieceItemInfo>& record, Done callback);
  void DownloadMasterpieceFull(const std::shared_ptr<MasterpieceItemInfo>& record, Done callback);

 private:
  void Download(const std::shared_ptr<MasterpieceItemInfo>& record, bool full, Done callback);
  inline static std::unique_ptr<MasterpieceDownloadManager> instance_;
  inline static Fetch fetch_;
};
