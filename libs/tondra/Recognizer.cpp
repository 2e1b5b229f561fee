/*
 * Decides the document type of one picture. Some image kinds and modes are answered at once,
 * without parameters; otherwise parameters are loaded, a resolution row is chosen, buffers are
 * allocated and the recognizer runs. Parameters and buffers are global, so calls must not overlap.
 */
#include "TondraState.h"

using namespace tondra;

extern "C" uint8_t DocumentTypeRecognize(uint8_t mode, const char* deviceName,
                                         const tagTONDRA_IMAGE_INFO* info, const void* pixels, uint16_t* type,
                                         uint32_t length, const uint8_t* image) {
    if (!info || !type)
        return 240;
    if (info->imageKind == 0x3000 || info->imageKind == 0x3100 || info->imageKind == 0x3200) {
        *type = kTondraTypePhoto;
        return 0;
    }
    if (mode == 12 || mode == 14) {
        *type = 0;
        return 0;
    }
    uint32_t word = 0;
    uint8_t r = LoadParameterOfTONDRA(deviceName, info, &IPPforTONDRA, &word, length, image);
    if (r != 0)
        return r;
    if (SelectResolutionRow(IPPforTONDRA, info->xResolution) != 0)
        return 82;
    // Allocated last, so the earlier returns have nothing to free.
    if (allocate_ImageProcessingBufferStrage() != 0)
        return 224;
    uint16_t recognised = 0;
    r = AdaptiveImageOptimize_DocType(&mode, deviceName, info, pixels, &recognised, nullptr);
    // These four codes count as success with type 0; any other failure leaves *type unchanged.
    if (r == 18 || r == 20 || r == 26 || r == 27) {
        *type = 0;
        r = 0;
    } else if (r == 0) {
        *type = recognised;
    }
    release_ImageProcessingBufferStrage();
    return r;
}
