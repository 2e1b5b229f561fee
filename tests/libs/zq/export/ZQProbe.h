#pragma once

// A small library that links the engine the way the index library does, to check that what the
// engine throws can be caught outside it.
#define ZQ_PROBE_EXPORT __attribute__((visibility("default")))

// The CZQException code caught from the engine's allocator asked for an impossible block; -1 when
// something else was caught, 0 when nothing was thrown.
ZQ_PROBE_EXPORT int zqProbeCatchAllocationFailure();
// The same for the logarithm of 0.
ZQ_PROBE_EXPORT int zqProbeCatchLogOfZero();
// Whether the CZQException thrown inside the engine was recoverable, as seen from here.
ZQ_PROBE_EXPORT bool zqProbeLogOfZeroIsRecoverable();
