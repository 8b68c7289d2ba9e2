/*
 * Draws a float between the two stored limits.
 */
#include "util/misc/RandomRangeSampler.h"

#include "engine/Random.h"

float RandomRangeSampler::Sample() const { return Engine::Random::Range(min, max); }
