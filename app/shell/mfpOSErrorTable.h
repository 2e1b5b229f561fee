#pragma once

#include "FourCC.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace qlr {

// What the write-file alert shows for an operating-system file error.
struct WriteFileMessage {
    QString key;
    int16_t type = 0;
    friend bool operator==(const WriteFileMessage&, const WriteFileMessage&) = default;
};

// The message for an error code; nothing for 0 (no error). systemVolumeShort says whether the
// system volume has less than 200 MiB free, which decides the key of -8966.
std::optional<WriteFileMessage> writeFileMessage(OSErr code, bool systemVolumeShort);

} // namespace qlr
