/*
 * Keeps the web view's frame, address and flags, and passes each accepted request on to the
 * scripted layer as a text command. The page's answers come back as named events, whose handlers
 * are set up in the constructor and call the public delegates. Load is the gate: it sets the
 * loading flag that the finished and failed events check and clear.
 */
#include "engine/WebView.h"

#include "engine/AsciiText.h"
#include "engine/Log.h"

namespace Engine {

namespace {
bool StartsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}
}  // namespace

WebView::WebView() : ScriptedLayer("WebView") {
  OnEvent("finished", [this](std::span<const std::string>) {
    if (!loading_) Reject("nothing is loading");
    // Cleared before the delegate runs, so that a listener may call Load again and keep the flag
    // that Load sets.
    loading_ = false;
    loadFinished.Invoke(url_);
  });
  OnEvent("failed", [this](std::span<const std::string> args) {
    if (!loading_) Reject("nothing is loading");
    loading_ = false;
    loadFailed.Invoke(url_, args.empty() ? std::string("failed") : args[0]);
  });
  OnEvent("message", [this](std::span<const std::string> args) {
    messageReceived.Invoke(args.empty() ? std::string() : args[0]);
  });
}

void WebView::SetFrame(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  // Only the sizes are limited; a position may be negative. SetFrame(5, -3, -10, 40) sends
  // "SetFrame 5,-3 0x40".
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  Call("SetFrame " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width_) + "x" +
       std::to_string(height_));
}

bool WebView::IsSecureAddress(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || !StartsWithIgnoreAsciiCase(url, scheme)) return false;
  const char host = url[scheme.size()];
  if (host == '/' || host == '?' || host == '#') return false;
  // Compared as unsigned, so that bytes of 0x80 and above do not count as control characters where
  // char is signed.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool WebView::Load(const std::string& url) {
  if (!IsSecureAddress(url)) {
    Debug::LogWarning("WebView: refused an address that is not https");
    Call("Refused");
    return false;
  }
  // Reached only by an accepted address: a refused one leaves the url and the loading flag of an
  // earlier load as they were.
  url_ = url;
  loading_ = true;
  Call("Load " + url);
  return true;
}

void WebView::Show() {
  visible_ = true;
  Call("Show");
}

void WebView::Hide() {
  visible_ = false;
  Call("Hide");
}

void WebView::EvaluateScript(const std::string& script) { Call("EvaluateScript " + script); }

}  // namespace Engine
