#pragma once
// One help-centre article: its title and its body as plain text (tags already removed).
#include <string>

struct ZendeskArticle {
  std::string title;
  std::string body;
  friend bool operator==(const ZendeskArticle&, const ZendeskArticle&) = default;
};
