#pragma once
// The connection's automatic log-in choice, which a chart change hands over before the reset,
// without the connection's class: defined with it (net/connection/AutoLoginSeam.cpp).
struct AutoLoginSeam {
  static void SetAutoLogin(bool autoLogin);
};
