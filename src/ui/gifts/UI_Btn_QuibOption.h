#pragma once
// The picture and stamp choices of the mail-note composer, least form: the holder, image def and
// index of each set-up.
#include <cstdint>
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class ImageDef;
class UI_PageSystemItem;

class UI_Btn_QuibOption : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_QuibOption, SceneBehaviour, "UI_Btn_QuibOption")

 public:
  UI_Btn_QuibOption() = default;
  UI_Btn_QuibOption(const UI_Btn_QuibOption& other) = default;

  void Setup(UI_PageSystemItem* holder, std::shared_ptr<ImageDef> def, int32_t index) {
    pageSystemItem = holder;
    imageDef = std::move(def);
    setupIndex = index;
    ++setups;
  }

  UI_PageSystemItem* pageSystemItem = nullptr;  // the holder of the last set-up
  std::shared_ptr<ImageDef> imageDef;
  int32_t setupIndex = -1;
  int32_t setups = 0;
};

class UI_Btn_QuibImage : public UI_Btn_QuibOption {
  KVRT_TYPE(UI_Btn_QuibImage, UI_Btn_QuibOption, "UI_Btn_QuibImage")

 public:
  UI_Btn_QuibImage() = default;
  UI_Btn_QuibImage(const UI_Btn_QuibImage& other) = default;
};

class UI_Btn_QuibStamp : public UI_Btn_QuibOption {
  KVRT_TYPE(UI_Btn_QuibStamp, UI_Btn_QuibOption, "UI_Btn_QuibStamp")

 public:
  UI_Btn_QuibStamp() = default;
  UI_Btn_QuibStamp(const UI_Btn_QuibStamp& other) = default;
};
