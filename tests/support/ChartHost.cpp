/*
 * Serves the files below a root folder over HTTP, with exceptions per path. One catch-all GET
 * handler logs the path, then tries a stall, an override and the file, in that order. The handler
 * and the test's own calls share the log, the overrides and the stalls, so each use of them holds
 * the mutex.
 */
#include "support/ChartHost.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace TestSupport {

ChartHost::ChartHost(std::filesystem::path root) : root_(std::move(root)) {
  server_.Get("/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
    bool stall = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(req.path);
      stall = stalled_.count(req.path) != 0;
    }
    // The wait runs with the mutex released; held, it would block Requests() and the handlers of
    // other requests. A path both stalled and overridden stalls.
    if (stall) {
      server_.WaitForRelease();
      res.status = 503;
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (auto it = overrides_.find(req.path); it != overrides_.end()) {
        res.status = it->second.first;
        res.set_content(it->second.second, "application/octet-stream");
        return;
      }
    }
    // relative_path() drops the leading slash: "/Dev/a.txt" becomes root_/Dev/a.txt. Appending an
    // absolute path would replace root_ altogether.
    const std::filesystem::path file = root_ / std::filesystem::path(req.path).relative_path();
    std::ifstream in(file, std::ios::binary);
    if (req.path.find("..") != std::string::npos || !in) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::ostringstream body;
    body << in.rdbuf();
    res.status = 200;
    res.set_content(body.str(), "application/octet-stream");
  });
  server_.Start();
}

// The handler writes the request list and reads the overrides: stop it before they go.
ChartHost::~ChartHost() { server_.Stop(); }

void ChartHost::Override(const std::string& path, int status, std::string body) {
  std::lock_guard<std::mutex> lock(mutex_);
  overrides_[path] = {status, std::move(body)};
}

void ChartHost::Stall(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  stalled_.insert(path);
}

std::string ChartHost::BaseUrl() const { return server_.Url("/"); }

std::vector<std::string> ChartHost::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void ChartHost::ClearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

}  // namespace TestSupport
