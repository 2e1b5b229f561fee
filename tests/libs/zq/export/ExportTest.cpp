/*
 * Checks the library's binary interface from both sides. The first test reads the defined dynamic
 * symbols, cuts them down to bare names and compares them with a fixed list in both directions, so
 * a lost export fails as well as a leaked internal. The second calls probe functions that live in
 * another library, then the engine directly, to show that a thrown CZQException can be caught by
 * type across the library boundary.
 */
#include "CZQException.h"
#include "DynamicSymbols.h"
#include "ZQMath.h"
#include "ZQProbe.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// The demangled names of the library's defined dynamic symbols, without their argument lists.
std::multiset<std::string> exportedNames() {
    // Overloads differ only in their argument lists, so after the cut they share one name. A
    // multiset keeps one entry for each, which is what lets the test count them.
    std::multiset<std::string> names;
    for (std::string name : qlr::test::dynamicSymbols(ZQ_LIBRARY_PATH, true)) {
        // Names without a parenthesis, such as "typeinfo for CZQException", are kept whole.
        const auto paren = name.find('(');
        if (paren != std::string::npos)
            name.resize(paren);
        names.insert(name);
    }
    return names;
}

// One entry covers all overloads of a name. Adding or removing an export means changing this list
// too.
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
    // handles and the caller's picture
    "CZQ_Init",
    "CZQ_Exit",
    "CZQ_ParamInit",
    "CZQ_ParamExit",
    "CZQ_SetImageToCZQ",
    // EXIF values and face queries
    "CZQ_SetExifReset",
    "CZQ_SetExifVersion",
    "CZQ_SetExifExpTime",
    "CZQ_SetExifFlash",
    "CZQ_SetExifExpMode",
    "CZQ_SetExifWBMode",
    "CZQ_SetExifSceneCaptureType",
    "CZQ_SetExifCustomRendered",
    "CZQ_SetExifISOSpeedRatings",
    "CZQ_SetExifFileSource",
    "CZQ_SetExifColorSpace",
    "CZQ_SetExifWhitePoint",
    "CZQ_SetExifPrimaryChroma",
    "CZQ_SetExifGamma",
    "CZQ_SetExifYCbCrCoef",
    "CZQ_IsAdobeRGB",
    "CZQ_GetFacePosNum",
    "CZQ_GetFacePos",
    "CZQ_GetFaceDetectImageSize",
    "CZQ_SetFaceDetectMode",
    "CZQ_CheckDeviceType",
    // the exception type other libraries catch
    "typeinfo for CZQException",
    "typeinfo name for CZQException",
};

} // namespace

TEST(ZQExports, LibraryExportsItsFunctionsAndNothingElse) {
    const std::multiset<std::string> names = exportedNames();
    // An empty list would otherwise be reported as one failure for each expected name.
    ASSERT_FALSE(names.empty()) << "nm gave nothing for " << ZQ_LIBRARY_PATH;
    for (const std::string& name : kExported)
        EXPECT_TRUE(names.count(name)) << "not exported: " << name;
    for (const std::string& name : names)
        EXPECT_TRUE(kExported.count(name)) << "exported but internal: " << name;
    EXPECT_EQ(names.count("CZQ_SetImageToCZQ"), 10u); // one overload per caller image kind
}

TEST(ZQExports, AnotherLibraryCatchesWhatTheEngineThrows) {
    EXPECT_EQ(zqProbeCatchAllocationFailure(), CZQException::ZQEX_MEMORY);
    EXPECT_EQ(zqProbeCatchLogOfZero(), CZQException::ZQEX_MATH);
    EXPECT_TRUE(zqProbeLogOfZeroIsRecoverable());
    // The header wrappers compiled into another library trap what the engine throws.
    int width = 0;
    // With the state in place the width comes back as the picture's 4. The second call reuses the
    // variable, but only its error code is checked.
    EXPECT_EQ(zqProbeSetImage(false, &width), ZQ_SUCCESS);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(zqProbeSetImage(true, &width), ZQ_ERR_PARAMETER);
    // And so does the program itself.
    try {
        ZQsqrt(-1.0);
        // FAIL returns from the test when nothing was thrown, so the handler below runs only for
        // an exception.
        FAIL() << "no exception";
    } catch (const CZQException& e) {
        EXPECT_EQ(e.getZQResult(), ZQ_ERR_OTHER);
    }
}
