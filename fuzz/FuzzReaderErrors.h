#pragma once
// Runs a parse of server reply fields, letting only the reader's documented errors end it: a
// field past the end, or a field that is no number of the type. Anything else escapes (a crash
// for the fuzzer).
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

template <class F>
void GuardedReaderErrors(F&& f) {
  try {
    f();
  } catch (const XtReadError&) {
  } catch (const Invariant::FormatError&) {
  } catch (const Invariant::OverflowError&) {
  }
}
