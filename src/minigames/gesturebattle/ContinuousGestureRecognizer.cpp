/*
 * Classifies a stroke by comparing its shape with template strokes point by point. Normalize turns
 * any path of two or more points into kPoints points of a common size and centre, so index i of
 * one path can be measured against index i of another. The constructor does this once per template
 * and recognize does it for each input, scoring every comparable template and sorting the scores.
 * Both use the spaced_ buffer, whose contents last only until the next Normalize call.
 */
#include "minigames/gesturebattle/ContinuousGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

float Dist(Engine::Vector2 a, Engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Points every `spacing` along the path, first and last included.
void Space(const std::vector<Engine::Vector2>& input, float spacing, std::vector<Engine::Vector2>& out) {
  // `walked` carries the distance since the last emitted point across corners. With spacing 5, a
  // path from (0, 0) to (12, 0) gives x = 0, 5, 10, and then 12 from the final push.
  out.clear();
  out.push_back(input.front());
  float walked = 0;
  Engine::Vector2 previous = input.front();
  for (size_t i = 1; i < input.size(); ++i) {
    Engine::Vector2 current = input[i];
    float d = Dist(previous, current);
    // A spacing of 0 would give t = 0 and never move `previous`, so the loop would not end; d > 0
    // keeps the division defined.
    while (spacing > 0 && d > 0 && walked + d >= spacing) {
      const float t = (spacing - walked) / d;
      previous = {previous.x + t * (current.x - previous.x), previous.y + t * (current.y - previous.y)};
      out.push_back(previous);
      d = Dist(previous, current);
      walked = 0;
    }
    walked += d;
    previous = current;
  }
  if (Dist(out.back(), input.back()) > 0) out.push_back(input.back());
}

}  // namespace

ContinuousGestureRecognizer::Template::Template(std::string templateId, std::vector<Engine::Vector2> templatePoints)
    : id(std::move(templateId)), points(std::move(templatePoints)) {}

ContinuousGestureRecognizer::ContinuousGestureRecognizer(std::vector<Template> templates, double samplePointDistance)
    : samplePointDistance_(samplePointDistance) {
  for (Template& t : templates) {
    auto shared = std::make_shared<const Template>(std::move(t));
    std::vector<Engine::Vector2> normalized;
    // A template with fewer than two points keeps an empty entry, so both lists share one index;
    // recognize skips it by its size.
    if (shared->points.size() >= 2) Normalize(shared->points, normalized);
    normalizedTemplates_.push_back(std::move(normalized));
    templates_.push_back(std::move(shared));
  }
}

void ContinuousGestureRecognizer::Normalize(const std::vector<Engine::Vector2>& input, std::vector<Engine::Vector2>& out) {
  Space(input, static_cast<float>(samplePointDistance_), spaced_);
  float length = 0;
  for (size_t i = 1; i < spaced_.size(); ++i) length += Dist(spaced_[i - 1], spaced_[i]);
  // A path of zero length keeps these copies of its first point, which end up at (0, 0) after
  // centring.
  out.assign(kPoints, spaced_.front());
  if (length > 0) {
    const float step = length / (kPoints - 1);
    size_t segment = 1;
    float segmentStart = 0;
    // `at` only grows, so `segment` never has to go back. A length of 62 gives a step of 2, and k
    // = 31 lands on the end; the clamp absorbs rounding there.
    for (int k = 1; k < kPoints; ++k) {
      const float at = step * static_cast<float>(k);
      while (segment < spaced_.size() - 1 && segmentStart + Dist(spaced_[segment - 1], spaced_[segment]) < at) {
        segmentStart += Dist(spaced_[segment - 1], spaced_[segment]);
        ++segment;
      }
      const float d = Dist(spaced_[segment - 1], spaced_[segment]);
      const float t = d > 0 ? std::clamp((at - segmentStart) / d, 0.0f, 1.0f) : 0.0f;
      out[static_cast<size_t>(k)] = {spaced_[segment - 1].x + t * (spaced_[segment].x - spaced_[segment - 1].x),
                                     spaced_[segment - 1].y + t * (spaced_[segment].y - spaced_[segment - 1].y)};
    }
  }
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const Engine::Vector2& p : out) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const float size = std::max(maxX - minX, maxY - minY);
  // One scale for both axes keeps the proportions: a 40 by 10 box becomes 1 by 0.25.
  const float scale = size > 0 ? 1.0f / size : 1.0f;
  const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  for (Engine::Vector2& p : out) p = {(p.x - cx) * scale, (p.y - cy) * scale};
}

std::vector<ContinuousGestureRecognizer::Result> ContinuousGestureRecognizer::recognize(const std::vector<Engine::Vector2>& input) {
  if (input.size() < 2) throw std::invalid_argument("input must consist of at least two points");
  Normalize(input, normalized_);
  std::vector<Result> results;
  for (size_t t = 0; t < templates_.size(); ++t) {
    const std::vector<Engine::Vector2>& templ = normalizedTemplates_[t];
    if (templ.size() != normalized_.size()) continue;
    double sum = 0;
    for (size_t i = 0; i < templ.size(); ++i) sum += Dist(templ[i], normalized_[i]);
    // A mean distance of 0 scores 1 and 0.25 scores 0.8.
    results.push_back({templates_[t], 1.0 / (1.0 + sum / static_cast<double>(templ.size()))});
  }
  // Equal scores stay in template order.
  std::stable_sort(results.begin(), results.end(), [](const Result& a, const Result& b) { return a.prob > b.prob; });
  return results;
}
