#pragma once
// Unpacks a tar archive (plain, or gzip-compressed) below a folder with libarchive, streaming
// from the file. Entry names must stay inside the folder: an absolute name, a ".." part, a write
// through a link on disk, or a link (symbolic or hard) whose target leaves the folder fails the
// archive; the entries written before it stay. Devices and pipes are skipped. Reads no game
// state and logs nothing, so a worker thread may run it.
#include <string>

class TarArchiveExtractor {
 public:
  // False when the archive is missing (`error` empty) or fails (`error` says why:
  // "Caught Exception: \n" + reason + "\n" + archive path + "\n").
  static bool Extract(const std::string& archivePath, const std::string& folder, bool gzip, std::string& error);
};
