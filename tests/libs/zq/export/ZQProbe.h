#pragma once

// A small library that links the engine the way the index library does, to check that what the
// engine throws can be caught outside it.
#define ZQ_PROBE_EXPORT __attribute__((visibility("default")))

// The CZQException code caught from the engine's allocator asked for an impossible block; -1 when
// something else was caught, 0 when nothing was thrown.
ZQ_PROBE_EXPORT int zqProbeCatchAllocationFailure();
// The same for the logarithm of 0.
ZQ_PROBE_EXPORT int zqProbeCatchLogOfZero();
// Sets a 4 x 2 bottom-up picture through the header wrappers compiled into this library and returns
// the handle's error code; with dropState the engine state is removed first (expected: 3).
ZQ_PROBE_EXPORT int zqProbeSetImage(bool dropState, int* workingWidth);
// Whether the CZQException thrown inside the engine was recoverable, as seen from here.
ZQ_PROBE_EXPORT bool zqProbeLogOfZeroIsRecoverable();
