#pragma once

#include <sane/sane.h>

namespace qlr::brisko {

// The one place where SANE statuses become the layer's codes.
int openResultFor(SANE_Status status); // OpenScanner results
int detailFor(SANE_Status status);     // detail of event 6

enum class RunEnd { Finished, Cancelled, Failed };
// How a status met while scanning ends the run (NO_DOCS: the feeder is empty, the run is finished).
RunEnd runEndFor(SANE_Status status);

} // namespace qlr::brisko
