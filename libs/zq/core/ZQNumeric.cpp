/*
 * Takes an integer square root, settling one result bit per pass.
 */
#include "ZQNumeric.h"

int CZQ_SQRT(unsigned int n) {
    // Digit-by-digit square root in base 4.
    unsigned int root = 0, remainder = 0, trial = 0;
    for (int i = 0; i < 16; ++i) {
        remainder = (remainder << 2) | ((n >> 30) & 3u);
        n <<= 2;
        trial <<= 1;
        root <<= 1;
        // trial equals 2 * root here, so this asks whether 2 * root + 1 fits.
        if (trial < remainder) {
            ++trial;
            ++root;
            remainder -= trial;
            ++trial;
        }
    }
    // For n = 10, root 3 and remainder 1 give 4.
    return static_cast<int>(remainder == 0 ? root : root + 1);
}
