#pragma once
// A row of the mail inbox: one mail note's sender, date and preview, read, unread and selected
// colours, and in bulk-deletion mode a mark. Set up by the inbox (row-grid form) or by the paged
// item grid (page-system form; a null note logs "inQuibInfo is NULL for UI_Inbox_Item"). The
// object's name is "<10000 - id, three digits or more>-<id>"; the inbox orders rows by the note id
// itself (highest first). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"

namespace Engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
class UITexture;
}  // namespace Engine
class QuibInfo;
class UI_Inbox;
class UI_PageSystemItem;

class UI_Inbox_Item : public ManagedBehaviour {
  KVRT_TYPE(UI_Inbox_Item, ManagedBehaviour, "UI_Inbox_Item")
  KVRT_MEMBERS(UI_Inbox_Item)

 public:
  UI_Inbox_Item() = default;
  UI_Inbox_Item(const UI_Inbox_Item& other) = default;

  // Row-grid form: parented at the origin under `parent`.
  void Setup(Engine::Transform* parent, std::shared_ptr<QuibInfo> quib, UI_Inbox* window);
  // Page-system form.
  void Setup(std::shared_ptr<QuibInfo> quib, UI_PageSystemItem* holder);
  static std::string SortName(int32_t messageId);

  void MarkRead();
  void MarkUnread();
  void MarkSelected();
  void MarkUnselected();
  void OnClick();
  bool selectedForDeletion() const { return _selectedForDeletion; }

  std::shared_ptr<QuibInfo> quibInfo;
  UI_PageSystemItem* pageSystemItem = nullptr;  // the holder of the last page-system set-up
  int32_t setups = 0;

  Engine::Color unreadColor = Engine::Color::white(), selectedColor = Engine::Color::white(),
                unselectedColor = Engine::Color::white();
  Engine::Color selectedNameColor = Engine::Color::white(), unselectedNameColor = Engine::Color::white(),
                unreadNameColor = Engine::Color::white();
  Engine::Ref<Engine::GameObject> newMailIcon;
  Engine::Ref<Engine::UILabel> labelSender, labelDate, labelPreview;
  Engine::Ref<Engine::UISprite> background;
  Engine::Ref<Engine::UITexture> textureIcon;

 private:
  void SharedSetup();
  void Paint(const Engine::Color& back, const Engine::Color& name);

  Engine::Ref<UI_Inbox> _messageWindow;
  bool _selectedForDeletion = false;
};
