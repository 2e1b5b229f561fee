#pragma once

// Marks what the engine library exports; everything else is hidden (-fvisibility=hidden).
#define ZQ_EXPORT __attribute__((visibility("default")))
