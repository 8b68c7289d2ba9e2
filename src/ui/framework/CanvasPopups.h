#pragma once
// Ready-made canvas popups: an OK popup (title, message, one button) and a yes/no popup. Their
// ids are their class names, so their templates load from "UI/Windows/UI_Window_OkPopup" and
// "UI/Windows/UI_Window_YesNoPopup". Empty title or button texts keep the template's (the yes/no
// popup hides its header without a title). The OK popup sizes its body by buckets: the first
// bucket whose height threshold is at least the body's preferred height gives its width.
#include <functional>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/UI_Window.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine
class OVRichTextLabel;

struct SizeBucket {
  float heightThreshold = 0;
  float width = 0;
  KVRT_MEMBERS(SizeBucket)
};

class UI_Window_OkPopup : public UI_Window {
  KVRT_TYPE(UI_Window_OkPopup, UI_Window, "UI_Window_OkPopup")
  KVRT_MEMBERS(UI_Window_OkPopup)

 public:
  UI_Window_OkPopup() = default;
  UI_Window_OkPopup(const UI_Window_OkPopup& other) = default;

  Engine::Ref<Engine::RectTransform> _rootLayout, _body;
  Engine::Ref<OVRichTextLabel> _titleText, _messageText, _okBtnText;
  std::vector<SizeBucket> _sizeBuckets;

  void Setup(const std::string& title, const std::string& message, const std::string& okText, std::function<void()> onOk);
  void RefreshBodySize();
  void BtnClicked_Ok();

  static void OpenWindow(const std::string& title, const std::string& message, const std::string& okText, std::function<void()> onOk);
  static void QueueWindow(const std::string& title, const std::string& message, const std::string& okText, std::function<void()> onOk);
  static void CloseWindow();

  // Builds a template in code: title, body with the message, OK button, buckets as given.
  static UI_Window_OkPopup* BuildTemplate(std::vector<SizeBucket> buckets);

 private:
  std::function<void()> _okCallback;
};

class UI_Window_YesNoPopup : public UI_Window {
  KVRT_TYPE(UI_Window_YesNoPopup, UI_Window, "UI_Window_YesNoPopup")
  KVRT_MEMBERS(UI_Window_YesNoPopup)

 public:
  UI_Window_YesNoPopup() = default;
  UI_Window_YesNoPopup(const UI_Window_YesNoPopup& other) = default;

  Engine::Ref<Engine::GameObject> _headerGroup;
  Engine::Ref<OVRichTextLabel> _titleText, _messageText, _yesBtnText, _noBtnText;

  void Setup(const std::string& title, const std::string& message, const std::string& yesText, const std::string& noText,
             std::function<void(bool)> onResponse);
  void BtnClicked_Response(bool answer);

  static void OpenWindow(const std::string& title, const std::string& message, const std::string& yesText,
                         const std::string& noText, std::function<void(bool)> onResponse);
  static void QueueWindow(const std::string& title, const std::string& message, const std::string& yesText,
                          const std::string& noText, std::function<void(bool)> onResponse);
  static void CloseWindow();

  static UI_Window_YesNoPopup* BuildTemplate();

 private:
  std::function<void(bool)> _responseCallback;
};
