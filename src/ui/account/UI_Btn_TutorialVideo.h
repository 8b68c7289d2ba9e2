#pragma once
// The tutorial video button, least form: the movie reference it was given; no video is played.
#include <string>

#include "core/SceneBehaviour.h"

class UI_Btn_TutorialVideo : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_TutorialVideo, SceneBehaviour, "UI_Btn_TutorialVideo")

 public:
  UI_Btn_TutorialVideo() = default;
  UI_Btn_TutorialVideo(const UI_Btn_TutorialVideo& other) : SceneBehaviour(other), movieRef(other.movieRef) {}
  std::string movieRef;
};
