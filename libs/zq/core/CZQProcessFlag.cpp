#include "CZQProcessFlag.h"

const int CZQProcessFlag::JobFlgTable[kKinds][kStages] = {
    {0, 0, 0, 0, 0},          // 0 (unused)
    {0x47, 0x601, 0x1, 0, 0}, // 1 automatic photo fix
    {0x8, 0, 0x8, 0, 0},      // 2 red-eye, automatic
    {0, 0, 0x10, 0, 0},       // 3 red-eye, manual
    {0x1, 0, 0x20, 0, 0},     // 4 smart skin, automatic
    {0, 0, 0x40, 0, 0},       // 5 smart skin, manual
    {0, 0x100, 0, 0, 0x200},  // 6 contrast
    {0, 0x80, 0, 0, 0x8},     // 7 brightness
    {0, 0, 0, 0x4, 0},        // 8 sharpness
    {0, 0, 0, 0x2, 0},        // 9 shade-off
    {0, 0, 0, 0, 0x40},       // 10 groundwork removal
    {0, 0, 0x200, 0, 0},      // 11 dust removal
    {0x1, 0x8, 0x80, 0, 0},   // 12 face sharpness, automatic
    {0, 0x10, 0x100, 0, 0},   // 13 face sharpness, manual
    {0x11, 0x20, 0x2, 0, 0},  // 14 backlight, automatic
    {0x20, 0x40, 0x4, 0, 0},  // 15 backlight, manual
    {0x1, 0, 0, 0, 0},        // 16 face detection
    {0, 0, 0, 0, 0x20},       // 17 CMYD colour balance
    {0, 0x600, 0x400, 0, 0},  // 18 noise reduction
    {0, 0, 0, 0, 0x10},       // 19 RGB fine tune
    {0, 0, 0, 0x80, 0},       // 20 monotone
    {0, 0, 0, 0x100, 0},      // 21 sepia
    {0, 0, 0, 0x400, 0},      // 22 fish-eye
    {0, 0, 0, 0x800, 0},      // 23 miniature
    {0, 0, 0, 0x2000, 0},     // 24 background blur
    {0, 0, 0, 0x1000, 0},     // 25 soft focus
    {0, 0, 0, 0x4000, 0},     // 26 pinhole
};

void CZQProcessFlag::clearFlg() {
    for (int& w : words_)
        w = 0;
}

void CZQProcessFlag::setUpFlg(int kind) {
    for (int s = 0; s < kStages; ++s)
        words_[s] |= JobFlgTable[kind][s];
}

void CZQProcessFlag::setUpFlg(int kind, int stage) {
    words_[stage] |= JobFlgTable[kind][stage];
}

void CZQProcessFlag::setDownFlg(int kind) {
    for (int s = 0; s < kStages; ++s)
        words_[s] &= ~JobFlgTable[kind][s];
}

void CZQProcessFlag::setDownFlg(int kind, int stage) {
    words_[stage] &= ~JobFlgTable[kind][stage];
}

int CZQProcessFlag::isSetUpFlg(int kind, int stage) const {
    return (words_[stage] & JobFlgTable[kind][stage]) != 0 ? 1 : 0;
}

CZQProcessFlag CZQProcessFlag::operator&(const CZQProcessFlag& other) const {
    CZQProcessFlag r(*this);
    r &= other;
    return r;
}

CZQProcessFlag CZQProcessFlag::operator|(const CZQProcessFlag& other) const {
    CZQProcessFlag r(*this);
    r |= other;
    return r;
}

CZQProcessFlag& CZQProcessFlag::operator&=(const CZQProcessFlag& other) {
    for (int s = 0; s < kStages; ++s)
        words_[s] &= other.words_[s];
    return *this;
}

CZQProcessFlag& CZQProcessFlag::operator|=(const CZQProcessFlag& other) {
    for (int s = 0; s < kStages; ++s)
        words_[s] |= other.words_[s];
    return *this;
}
