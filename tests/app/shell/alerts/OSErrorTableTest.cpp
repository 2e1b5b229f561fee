/*
 * Checks which message key and alert type each write error code leads to, without showing an
 * alert. Every code is tried both with and without a shortage of space, to prove that the shortage
 * matters to a single code.
 */
#include "mfpOSErrorTable.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using qlr::WriteFileMessage;

TEST(OSErrorTable, MapsEachCodeToItsKeyAndType) {
    struct Case {
        OSErr code;
        // Empty when there is nothing to report, as for code 0.
        std::optional<WriteFileMessage> expected;
    };
    const WriteFileMessage permission{"IDS_ERROR4_MSG_3", 2};
    const WriteFileMessage full{"IDS_ERROR4_MSG_7", 2};
    const WriteFileMessage volume{"IDS_ERROR1_MSG_2", 2};
    const WriteFileMessage name{"IDS_ERROR4_MSG_11", 2};
    const WriteFileMessage locked{"IDS_ERROR4_MSG_8", 2};
    const WriteFileMessage missing{"IDS_ERROR8_MSG_1", 0};
    // The fallback for codes without a message of their own, such as 1 and -32768.
    const WriteFileMessage other{"IDS_ERROR1_MSG_4", 0};
    const Case cases[] = {
        {0, std::nullopt}, {-5000, permission}, {-54, permission}, {-49, permission}, {-1003, full},
        {-34, full},       {-1002, volume},     {-116, volume},    {-108, volume},    {-41, volume},
        {-48, name},       {-37, name},         {-46, locked},     {-44, locked},     {-43, missing},
        {-8966, other},    {-36, other},        {-35, other},      {1, other},        {-32768, other},
    };
    for (bool shortOfSpace : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.code << " short " << shortOfSpace);
            std::optional<WriteFileMessage> expected = c.expected;
            // The shortage changes the key but not the type, which stays 0, whereas the codes -34
            // and -1003 use the same key with type 2.
            if (c.code == -8966 && shortOfSpace)
                expected = WriteFileMessage{"IDS_ERROR4_MSG_7", 0};
            EXPECT_EQ(qlr::writeFileMessage(c.code, shortOfSpace), expected);
        }
    }
}

} // namespace
