#pragma once
// The captcha window, least form: opened by name "UI_Window_Captcha" with the two images the
// server named; the player's answer goes out with FacilitatorXtHandler::RequestCaptcha.
#include <string>

#include "ui/framework/KVRTWindow.h"

class UI_Window_Captcha : public KVRTWindow {
  KVRT_TYPE(UI_Window_Captcha, KVRTWindow, "UI_Window_Captcha")
  KVRT_MEMBERS(UI_Window_Captcha)

 public:
  UI_Window_Captcha() = default;
  UI_Window_Captcha(const UI_Window_Captcha& other) = default;

  static void OpenWindow(std::string topImage, std::string bottomImage);
  void Setup(std::string topImage, std::string bottomImage) {
    topImage_ = std::move(topImage);
    bottomImage_ = std::move(bottomImage);
  }
  const std::string& topImage() const { return topImage_; }
  const std::string& bottomImage() const { return bottomImage_; }
  // Sends the answer.
  void Submit(double answer);

 private:
  std::string topImage_;
  std::string bottomImage_;
};
