#pragma once

#include <cstddef>
#include <cstdint>

// The 31-byte settings record a device-button event may carry, filled from the event file's data.
// Bytes 0 and 1 give the layout and the event type, bytes 4 and 5 select the interpretation, and
// bytes 5 to 18 are the one-byte setting codes the decoder reads.
struct PushScanSettings {
    uint8_t layout;    // 0: low four bits scan type, high four bits document type
    uint8_t eventType; // 1
    uint8_t reserved2[2];
    uint8_t selector;   // 4
    uint8_t scanEvent;  // 5
    uint8_t sheetType;  // 6
    uint8_t color;      // 7
    uint8_t scanType;   // 8
    uint8_t autoDuplex; // 9
    uint8_t scanSize;   // 10
    uint8_t saveType;   // 11
    uint8_t resolution; // 12
    uint8_t prevent;    // 13
    uint8_t moire;      // 14
    uint8_t sharpness;  // 15
    uint8_t adfFeeder;  // 16
    uint8_t adfBind;    // 17
    uint8_t adfReject;  // 18
    uint8_t reserved19[12];

    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
};
static_assert(sizeof(PushScanSettings) == 31);
static_assert(offsetof(PushScanSettings, eventType) == 1);
static_assert(offsetof(PushScanSettings, selector) == 4);
static_assert(offsetof(PushScanSettings, scanEvent) == 5);
static_assert(offsetof(PushScanSettings, scanSize) == 10);
static_assert(offsetof(PushScanSettings, resolution) == 12);
static_assert(offsetof(PushScanSettings, adfReject) == 18);
static_assert(offsetof(PushScanSettings, reserved19) == 19);
