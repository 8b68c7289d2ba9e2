#pragma once
// What a suit's music asks of the den, without the den's and the song players' classes: whether
// a den is loaded, and pausing and restoring the den's music. Defined with the den music
// switcher (minigames/studios/DenMusicSeam.cpp).

struct DenMusicSeam {
  static bool InDen();
  static void PauseDenMusic();
  static void ResumeOriginalMusic();
};
