/*
 * Describes a circle in whole-number coordinates, as plain data without checks.
 */
#pragma once

struct CZQCircle {
    int x; // centre
    int y;
    int radius;
};
