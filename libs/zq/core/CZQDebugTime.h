#pragma once

// A timing mark: the time and its label.
struct CZQDebugTime {
    int time;
    char text[256];
};
