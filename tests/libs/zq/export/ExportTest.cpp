#include "CZQException.h"
#include "ZQMath.h"
#include "ZQProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// The demangled names of the library's defined dynamic symbols, without their argument lists.
std::set<std::string> exportedNames() {
    const std::string command = std::string("nm -D --defined-only -C '") + ZQ_LIBRARY_PATH + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    if (!pipe)
        return names;
    std::array<char, 4096> line{};
    while (fgets(line.data(), line.size(), pipe.get())) {
        std::string text(line.data());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // "<address> <type> <name>"
        const auto first = text.find(' ');
        const auto second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second == std::string::npos)
            continue;
        std::string name = text.substr(second + 1);
        const auto paren = name.find('(');
        if (paren != std::string::npos)
            name.resize(paren);
        names.insert(name);
    }
    return names;
}

const std::set<std::string> kExported = {
    // allocator
    "ZQAlloc",
    "ZQReAlloc",
    "ZQFree",
    // memory, maths and debug services
    "ZQmemcpy",
    "ZQmemmove",
    "ZQmemset",
    "ZQlog",
    "ZQpow",
    "ZQexp",
    "ZQsqrt",
    "ZQatan2",
    "ZQcos",
    "ZQsin",
    "ZQfabs",
    "CZQ_GetCurrentTime",
    "CZQ_strcpy",
    "CZQ_sprintf",
    "CZQ_printf",
    // geometry
    "ZQQuadrangle_IsPointRightSide",
    "ZQQuadrangle_IsValid",
    "ZQFaceArray_IsValidFacePositions",
    "ZQQuadrangle_Rotate",
    "RotatePoint",
    "ZQQuadrangle_Inflate",
    "ZQQuadrangle_Multiply",
    "ZQQuadrangle_MultiplyXY",
    "ZQFacePosition_MultiplyXY",
    "ZQQuadrangle_Move",
    "ZQQuadrangle_SetSquare",
    "ZQQuadrangle_SetEyeQuadrangle",
    "ZQFacePosition_PartsToFacePosition",
    // the exception type other libraries catch
    "typeinfo for CZQException",
    "typeinfo name for CZQException",
};

} // namespace

TEST(ZQExports, LibraryExportsItsFunctionsAndNothingElse) {
    const std::set<std::string> names = exportedNames();
    ASSERT_FALSE(names.empty()) << "nm gave nothing for " << ZQ_LIBRARY_PATH;
    for (const std::string& name : kExported)
        EXPECT_TRUE(names.count(name)) << "not exported: " << name;
    for (const std::string& name : names)
        EXPECT_TRUE(kExported.count(name)) << "exported but internal: " << name;
}

TEST(ZQExports, AnotherLibraryCatchesWhatTheEngineThrows) {
    EXPECT_EQ(zqProbeCatchAllocationFailure(), CZQException::ZQEX_MEMORY);
    EXPECT_EQ(zqProbeCatchLogOfZero(), CZQException::ZQEX_MATH);
    EXPECT_TRUE(zqProbeLogOfZeroIsRecoverable());
    // And so does the program itself.
    try {
        ZQsqrt(-1.0);
        FAIL() << "no exception";
    } catch (const CZQException& e) {
        EXPECT_EQ(e.getZQResult(), ZQ_ERR_OTHER);
    }
}
