/*
 * Translates an operating-system file error into the message key and alert type of the write-file
 * alert. Codes that call for the same message share a case group, and a code without a case gets
 * the general key with type 0. The caller measures the free space beforehand and passes the result
 * in, so the lookup itself touches no disk.
 */
#include "mfpOSErrorTable.h"

namespace qlr {

std::optional<WriteFileMessage> writeFileMessage(OSErr code, bool systemVolumeShort) {
    switch (code) {
    case 0:
        return std::nullopt;
    case -5000:
    case -54:
    case -49:
        return WriteFileMessage{QStringLiteral("IDS_ERROR4_MSG_3"), 2};
    case -1003:
    case -34:
        return WriteFileMessage{QStringLiteral("IDS_ERROR4_MSG_7"), 2};
    case -1002:
    case -116:
    case -108:
    case -41:
        return WriteFileMessage{QStringLiteral("IDS_ERROR1_MSG_2"), 2};
    case -48:
    case -37:
        return WriteFileMessage{QStringLiteral("IDS_ERROR4_MSG_11"), 2};
    case -46:
    case -44:
        return WriteFileMessage{QStringLiteral("IDS_ERROR4_MSG_8"), 2};
    case -43:
        return WriteFileMessage{QStringLiteral("IDS_ERROR8_MSG_1"), 0};
    case -8966: // an unnamed write failure blames the disk only when it really is short
        return WriteFileMessage{
            systemVolumeShort ? QStringLiteral("IDS_ERROR4_MSG_7") : QStringLiteral("IDS_ERROR1_MSG_4"), 0};
    default:
        return WriteFileMessage{QStringLiteral("IDS_ERROR1_MSG_4"), 0};
    }
}

} // namespace qlr
