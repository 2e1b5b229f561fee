/*
 * Provides memory handles on top of the C heap, with copy, string and byte-order helpers. A handle
 * is created by MyNewPH, must be locked to get a usable address, and goes back to null in
 * MyDisposePH.
 */
#include "Hueforge.h"

#include <cstdlib>
#include <cstring>
#include <utility>

// Relocatable handles become plain zero-filled blocks: nothing here moves memory, so a handle's
// address is its block, set when it is locked.

extern "C" {

// Overwrites the handle without releasing what it held, so pass a null one. A size of 0 still gets
// a one-byte block.
int32_t MyNewPH(size_t size, tagPTRHDL* ph) {
    if (!ph)
        return -1;
    *ph = NULLPH;
    void* block = std::calloc(size ? size : 1, 1);
    if (!block)
        return -1;
    ph->handle = block;
    ph->kind = 2;
    return 0;
}

// Resetting the handle makes a second dispose do nothing. Kinds other than 1 and 2 are left as
// they are.
void MyDisposePH(tagPTRHDL* ph) {
    if (!ph || MyNullPHCheck(ph))
        return;
    if (ph->kind == 1 || ph->kind == 2)
        std::free(ph->handle);
    else
        return;
    *ph = NULLPH;
}

void* MyLockPH(tagPTRHDL* ph) {
    if (!ph || !ph->handle)
        return nullptr;
    ph->address = ph->handle;
    return ph->address;
}

void MyUnLockPH(tagPTRHDL*) {}

int32_t MyNullPHCheck(const tagPTRHDL* ph) {
    return ph && !ph->address && !ph->handle && ph->kind == 0 ? 1 : 0;
}

// Stores the handle at the start of its own block, so MyDisposeMasterWorkPtr can free it from the
// address alone. Users must keep those first bytes intact.
void* MyNewMasterWorkPtr(size_t size) {
    tagPTRHDL ph;
    if (size < sizeof(tagPTRHDL) || MyNewPH(size, &ph) != 0)
        return nullptr;
    void* address = MyLockPH(&ph);
    std::memcpy(address, &ph, sizeof ph);
    return address;
}

void MyDisposeMasterWorkPtr(void* address) {
    if (!address)
        return;
    tagPTRHDL ph;
    std::memcpy(&ph, address, sizeof ph);
    MyUnLockPH(&ph);
    MyDisposePH(&ph);
}

void* MyNewPtr(size_t size) {
    return std::calloc(size ? size : 1, 1);
}

void MyDisposePtr(void* p) {
    std::free(p);
}

void* MyLockResource(void* p) {
    return p;
}

void MyUnlockFreeResource(void*) {}

void Mymemcpy(void* dst, const void* src, size_t count) {
    if (dst && src && count)
        std::memmove(dst, src, count);
}

char* MyMemCopy2(char* dst, const char* src) {
    if (dst && src)
        std::memmove(dst, src, std::strlen(src) + 1);
    return dst;
}

// The caller must provide room in dst for both strings and the terminator.
char* MyStrCat(char* dst, const char* src) {
    if (dst && src)
        std::memmove(dst + std::strlen(dst), src, std::strlen(src) + 1);
    return dst;
}

// Returns 1 on a big-endian machine, where the first byte of 1 is 0.
int32_t SwapBinaryDataCheck(void) {
    const uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 0 ? 1 : 0;
}

int32_t MySwapBinaryDataCheck(void) {
    return SwapBinaryDataCheck();
}

// Reverses each unit in place; a trailing partial unit stays unchanged, so 7 bytes at width 2 swap
// three pairs.
void SwapBinaryData(void* data, size_t byteCount, int32_t width) {
    if (!data || (width != 2 && width != 4))
        return;
    auto* p = static_cast<unsigned char*>(data);
    const size_t units = byteCount / static_cast<size_t>(width);
    for (size_t i = 0; i < units; ++i, p += width) {
        if (width == 2) {
            std::swap(p[0], p[1]);
        } else {
            std::swap(p[0], p[3]);
            std::swap(p[1], p[2]);
        }
    }
}

void MySwapBinaryData(void* data, size_t byteCount, int32_t width) {
    SwapBinaryData(data, byteCount, width);
}

} // extern "C"
