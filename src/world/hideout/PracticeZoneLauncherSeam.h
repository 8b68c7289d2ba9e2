#pragma once
// What a practice zone asks of the HUD's paint-seed launcher control and of the local avatar's
// worn launcher, without their classes. Defined with the control (world/level/PracticeZoneLauncherSeam.cpp).
namespace Engine {
class Transform;
}

struct PracticeZoneLauncherSeam {
  // The HUD holds a launcher control.
  static bool ControlExists();
  // The local avatar wears a launcher accessory on its back.
  static bool LocalWearsLauncher();
  // Sets the control up with `target` (a later call only adds the target) and shows it.
  static void Offer(Engine::Transform* target);
  // Removes `target`; the control hides once no target remains.
  static void Withdraw(Engine::Transform* target);
  // Hides the control.
  static void Hide();
};
