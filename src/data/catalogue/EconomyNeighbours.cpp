/*
 * Holds the single shared hook table, created on first use.
 */
#include "data/catalogue/EconomyNeighbours.h"

EconomyNeighbours& EconomyNeighbours::Env() {
  static EconomyNeighbours env;
  return env;
}
