#pragma once
// The phrase tables of bubble chat (`Chat`, from the categories list "29413") and of mail notes
// (`Quib`, from "29411"): per category the phrase text def ids of the category's list and their
// localised texts at build time. A missing category list keeps its place as an empty category, so
// later categories keep their numbers; a missing categories list leaves the mode empty. `Init`
// builds both again (after a language change). A place out of range falls back to category 0 or
// the category's first phrase and logs; a number that is no phrase of the mode shows the text of
// "29309".
// Threads: main thread only.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class BubbleChat {
 public:
  enum class Mode : int32_t { Chat = 0, Quib = 1 };

  class BubbleChatMode {
   public:
    void Init(std::string_view categoriesListDefId);
    int32_t CategoryCount() const { return static_cast<int32_t>(_defIds.size()); }
    bool IsValidDefId(const std::string& id) const { return _allDefIds.contains(id); }
    // No range check: callers pass 0 to CategoryCount() - 1.
    const std::vector<std::string>& GetCategoryStrings(int32_t category) const;
    const std::vector<std::string>& GetCategoryDefIds(int32_t category) const;
    // The phrase id at a place, with the logged fallbacks; empty for an empty category.
    std::string GetLocalizationDefId(int32_t category, int32_t index) const;
    std::string GetString(int32_t category, int32_t index) const;
    // Text that is no decimal integer comes back unchanged.
    std::string GetString(const std::string& textOrId) const;

   private:
    std::vector<std::vector<std::string>> _defIds;
    std::vector<std::vector<std::string>> _localizedStrings;
    std::set<std::string, std::less<>> _allDefIds;
  };

  static constexpr const char* FALLBACK_BUBBLE_CHAT_DEFID = "29309";
  static constexpr const char* kChatCategoriesListDefId = "29413";
  static constexpr const char* kQuibCategoriesListDefId = "29411";

  static BubbleChatMode& Chat() { return chat_; }
  static BubbleChatMode& Quib() { return quib_; }
  static void Init();
  // Quib for 1, Chat for 0, none otherwise.
  static BubbleChatMode* GetMode(int32_t mode);

 private:
  inline static BubbleChatMode chat_;
  inline static BubbleChatMode quib_;
};
