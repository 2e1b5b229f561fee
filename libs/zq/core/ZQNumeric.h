#pragma once

// Small numeric helpers of the engine.

template <typename A, typename B, typename C> int MAX(A a, B b, C c) {
    const int ab = a > b ? a : b;
    return ab > c ? ab : c;
}

template <typename A, typename B, typename C, typename D> int MAX(A a, B b, C c, D d) {
    const int abc = MAX<A, B, C>(a, b, c);
    return abc > d ? abc : d;
}

template <typename A, typename B, typename C> int MIN(A a, B b, C c) {
    const int ab = a < b ? a : b;
    return ab < c ? ab : c;
}

// The square root of n rounded up to the next integer, exact for every 32-bit n.
int CZQ_SQRT(unsigned int n);
