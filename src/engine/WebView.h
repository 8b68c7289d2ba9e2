#pragma once
// An embedded web view on an object: a frame in screen pixels, shown or hidden, loading https
// addresses only (anything else is refused with a log that leaves the address out), script
// calls into the page, and the load's finished and failed events, which a test or the input
// script fires ("finished", "failed" with the error text, "message" with the page's message).
// Threads: main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/ScriptedLayer.h"

namespace Engine {

class WebView : public Behaviour, public ScriptedLayer {
  KVRT_TYPE(WebView, Behaviour, "Engine.WebView")

 public:
  WebView();

  void SetFrame(int x, int y, int width, int height);
  // False when the address is not https: nothing is loaded.
  bool Load(const std::string& url);
  void Show();
  void Hide();
  void EvaluateScript(const std::string& script);

  bool visible() const { return visible_; }
  const std::string& url() const { return url_; }
  bool loading() const { return loading_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // True for "https://" followed by a host (no spaces or control characters).
  static bool IsSecureAddress(const std::string& url);

  Delegate<void(const std::string& url)> loadFinished;
  Delegate<void(const std::string& url, const std::string& error)> loadFailed;
  Delegate<void(const std::string& message)> messageReceived;

 private:
  std::string url_;
  bool loading_ = false;
  bool visible_ = false;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace Engine
