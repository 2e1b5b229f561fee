#pragma once

#include "ScanActionInfo.h"

#include <array>

// One-click task kinds, the index of a device's one-click records.
enum OneClickKind : int {
    kOneClickKind_None = -1,
    kOneClickKind_Save = 0,
    kOneClickKind_PDF = 1,
    kOneClickKind_Mail = 2,
    kOneClickKind_OCR = 3,
    kOneClickKind_Film = 4,
    kOneClickKind_Custom = 5,
    kOneClickKind_Copy = 6,
    kOneClickKind_Photo1 = 7,
    kOneClickKind_Photo2 = 8,
    kOneClickKind_Print = 9,
    kOneClickKind_MonochromePDF = 10,
    kOneClickKind_CustomPDF = 11,
    kOneClickKind_AutoScan = 12,
};

constexpr int kNumOneClickKinds = 13;

// The thirteen one-click records of a device, indexed by OneClickKind; the application that one-click
// tasks open travels beside them (oneClickLaunchAppURL).
using OneClickPref = std::array<ScanActionInfo, kNumOneClickKinds>;
