#pragma once
// The lore-book browser, least form: the openings asked of it (the lore-book def ids and the
// title's localisation id, none for no title), in order. No browser is shown.
#include <optional>
#include <string>
#include <utility>
#include <vector>

class UI_Window_LoreBookBrowser {
 public:
  struct Opening {
    std::vector<std::string> books;
    std::optional<std::string> title;
  };
  inline static std::vector<Opening> openings;
  static void OpenWindow(std::vector<std::string> books, std::optional<std::string> title) {
    openings.push_back({std::move(books), std::move(title)});
  }
};
