#pragma once
// A content host on 127.0.0.1 that serves the files of a folder tree (the sample chart
// databases as the build laid them out), counting the requests per path. Handlers may be put in
// front of the files for single paths (a 404 hash, a 500 database, garbage).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace TestSupport {

class ChartHost {
 public:
  // Serves `root` (for example SampleChartsPath("scrambled")).
  explicit ChartHost(std::filesystem::path root);
  ~ChartHost();

  // Status and body answered for `path` ("/Dev/charts/charts_shared_hash.txt") instead of the file.
  void Override(const std::string& path, int status, std::string body = {});
  // Requests for `path` get no answer until the host ends (a stalled download).
  void Stall(const std::string& path);
  // "http://127.0.0.1:<port>/".
  std::string BaseUrl() const;
  // Paths asked for so far, in order.
  std::vector<std::string> Requests() const;
  void ClearRequests();

 private:
  std::filesystem::path root_;
  LoopbackHttpServer server_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::map<std::string, std::pair<int, std::string>> overrides_;
  std::set<std::string> stalled_;
};

}  // namespace TestSupport
