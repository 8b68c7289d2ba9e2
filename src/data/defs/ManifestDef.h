#pragma once
// One downloadable bundle: its file name (the def id), the hash of its current version
// ("Timestamp") and size. Its def name is the bundle path of the file name. Files are named
// file name + "." + hash + the bundle extension; a file name or hash that is not a plain name
// (letters, digits, '.', '-', '_', no "..", not starting with '.') names no file.
#include <cstdint>
#include <optional>
#include <string>

#include "data/defs/BaseDef.h"

class ManifestDef : public BaseDef {
  KVRT_TYPE(ManifestDef, BaseDef, "ManifestDef")

 public:
  std::string hash;
  int32_t size = -1;
  std::string fileName;

  void LoadEntry() override;

  // "UNDEFINED_MODE" outside the download mode; else the hashed or plain bundle address.
  static const std::string& BaseDownloadURL();
  const std::string& DownloadURL();
  // Empty when the id or hash is not a plain name.
  std::string HashedFileName() const;
  std::string TempHashedFileName() const;
  std::optional<std::string> BundleCacheFilePath() const;
  std::optional<std::string> BundleTarCacheFilePath() const;
  std::optional<std::string> BundleCacheTempFilePath() const;
  std::optional<std::string> BundleDownloaderCacheTempFilePath() const;
  // The packaged file, when the packaged list names one inside the packaged folder.
  std::optional<std::string> BundleIncludedFilePath() const;
  // Where the packaged file of a hashed file name is, or nothing; the bundle manager installs it
  // when the program starts (no lookup: no file is packaged).
  using PackagedFileLookup = std::optional<std::string> (*)(const std::string& hashedFileName);
  static void SetPackagedFileLookup(PackagedFileLookup lookup);
  bool IsIncluded() const;
  bool IsCached() const;
  bool IsDownloaderCached() const;
  bool IsCachedInAnyWay() const;
  // The packaged file, else the tar-cache file, else the bundle-cache file, when present.
  std::optional<std::string> BundleLocalFilePath() const;
  // False when the bundle path begins with a text of list 33099.
  bool IsImportant() const;
  void DeleteFromCache() const;
  static void FastPlayModeReset();

 private:
  std::optional<std::string> _downloadURL;
};
