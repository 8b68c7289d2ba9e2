#pragma once
// The continuous template recogniser, least form: classifies one stroke against
// template strokes. Input and templates are resampled at the sample-point distance, then to
// `kPoints` points evenly along the path, scaled so the larger side of their box is 1 and
// centred; a template's distance is the mean distance of matching points in drawing order (so a
// template and its reverse differ). Results are every template's score 1 / (1 + distance), best
// first. It does not prove the probabilities, partial strokes or the timing of the full
// recogniser.
//
// Threads: `recognize` works in buffers of the instance, so one instance must not classify two
// strokes at once; the owner runs its classifications one after another.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class ContinuousGestureRecognizer {
 public:
  static constexpr int kPoints = 32;

  struct Template {
    Template(std::string templateId, std::vector<Engine::Vector2> templatePoints);
    std::string id;
    std::vector<Engine::Vector2> points;
  };

  struct Result {
    std::shared_ptr<const Template> template_;  // the template it names
    double prob = 0;
  };

  ContinuousGestureRecognizer(std::vector<Template> templates, double samplePointDistance);

  // Best first. Fewer than two points throw std::invalid_argument
  // ("input must consist of at least two points").
  std::vector<Result> recognize(const std::vector<Engine::Vector2>& input);

  const std::vector<std::shared_ptr<const Template>>& templates() const { return templates_; }

 private:
  void Normalize(const std::vector<Engine::Vector2>& input, std::vector<Engine::Vector2>& out);

  std::vector<std::shared_ptr<const Template>> templates_;
  std::vector<std::vector<Engine::Vector2>> normalizedTemplates_;
  double samplePointDistance_;
  // Working buffers, kept between calls.
  std::vector<Engine::Vector2> spaced_, normalized_;
};

// What the game's event passes: the best result.
using ContinuousGestureRecognizerResult = ContinuousGestureRecognizer::Result;
