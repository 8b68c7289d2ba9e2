#pragma once
// The facilitator extension's reports, least form: each "fsnw" report (a line with a word that
// must never be said) is recorded with its text, in order. The text goes to the server only.
#include <string>
#include <vector>

class FacilitatorXtHandler {
 public:
  static void SaidSuperNaughtyWord(const std::string& text) { sent_.push_back("fsnw " + text); }
  static std::vector<std::string>& Sent() { return sent_; }

 private:
  inline static std::vector<std::string> sent_;
};
