#pragma once
// Every den item behaviour plug-in, least form: each record class (a data asset of the content)
// and its behaviour class are registered by name, the record answers whether it is wanted on
// previews, and the behaviour keeps only the copies of its set-up (record, item record, flags).
// Each plug-in does its work once its own files land; the tappable pet interaction has
// (DenAccessoryBehaviour_TappablePetInteraction.h).
#include <string_view>
#include <vector>

struct DenAccessoryBehaviourPlugins {
  // The record class names of every plug-in, in the list's order.
  static const std::vector<std::string_view>& Names();
};
