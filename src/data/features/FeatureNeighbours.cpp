/*
 * Holds the one shared set of hooks, created on first use.
 */
#include "data/features/FeatureNeighbours.h"

FeatureNeighbours& FeatureNeighbours::Env() {
  static FeatureNeighbours env;
  return env;
}
