#pragma once

#include <cstdint>

// Result codes of the engine's exported functions and wrapper methods.
enum tagZQRESULT : std::int32_t {
    ZQ_SUCCESS = 0,
    ZQ_ERR_MEMORY = 2,    // out of memory
    ZQ_ERR_PARAMETER = 3, // missing or invalid handle, argument or working set; refused after a failure
    ZQ_ERR_NOIMAGE = 5,   // no image has been set
    ZQ_ERR_TRANSFORM = 8, // invalid transform information
    ZQ_ERR_OTHER = 9,     // any other failure
};
