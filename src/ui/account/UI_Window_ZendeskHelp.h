#pragma once
// The help-centre article window, least form. OpenWindow opens it (the one window, made on the
// first open) and hands it to `onOpened`; while open it is the static instance. It keeps what it
// was given: the articles as plain text (never read as markup), the ticket information and the
// loading state.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/account/ZendeskArticle.h"

class UI_Window_ZendeskHelp {
 public:
  static void OpenWindow(const std::function<void(UI_Window_ZendeskHelp&)>& onOpened) {
    if (!_instance) _instance = std::make_unique<UI_Window_ZendeskHelp>();
    ++_instance->opens;
    if (onOpened) onOpened(*_instance);
  }
  static UI_Window_ZendeskHelp* instance() { return _instance.get(); }
  static void Close() { _instance.reset(); }

  void SpawnArticles(std::vector<ZendeskArticle> list) { articles = std::move(list); }
  void SetTicketInformation(std::string inName, std::string inSubject) {
    name = std::move(inName);
    subject = std::move(inSubject);
  }
  void Loading(bool on) { loading = on; }

  std::vector<ZendeskArticle> articles;
  std::string name;
  std::string subject;
  bool loading = true;
  int opens = 0;

 private:
  inline static std::unique_ptr<UI_Window_ZendeskHelp> _instance;
};
