/*
 * Compares the dynamic symbols the built library defines with a fixed list of names, in both
 * directions. The symbols are read from the library file itself, so the result follows what was
 * linked rather than what a header declares. Standard-library instantiations are passed over; any
 * other symbol outside the list fails, and so does a listed name the library lacks. Adding,
 * renaming or dropping an exported function therefore needs a matching edit to the list.
 */
#include "Hueforge.h"

#include "DynamicSymbols.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The library's defined dynamic symbols, as the linker sees them.
std::set<std::string> exportedSymbols() {
    const auto names = qlr::test::dynamicSymbols(HUEFORGE_LIBRARY_PATH, false);
    return {names.begin(), names.end()};
}

// Weak instantiations of standard-library templates are the compiler's, not ours.
bool isStandardLibrary(const std::string& symbol) {
    // Searching backwards from position 0 can match only at the start, so each call is a prefix
    // test. The prefixes are the mangled forms of members of std, const members of std, and
    // functions directly in std. Other mangled names, such as vtables under _ZTV, still count as
    // ours.
    return symbol.rfind("_ZNSt", 0) == 0 || symbol.rfind("_ZNKSt", 0) == 0 || symbol.rfind("_ZSt", 0) == 0;
}

// The names are unmangled, so a function matches only when it has C linkage. Without it, its _Z
// name would fail as an extra export and its plain name as missing.
const std::set<std::string> kExported = {
    // memory handles and file helpers
    "MyNewPH",
    "MyDisposePH",
    "MyLockPH",
    "MyUnLockPH",
    "MyNullPHCheck",
    "MyNewPtr",
    "MyDisposePtr",
    "MyNewMasterWorkPtr",
    "MyDisposeMasterWorkPtr",
    "Mymemcpy",
    "MyMemCopy2",
    "MyStrCat",
    "MyCreateFile",
    "MyFileRead",
    "MyFileWrite",
    "MyFileSeek",
    "MySizeofFile",
    "MyWriteTable",
    "MyLoadLibrary2",
    "MyFreeLibrary2",
    "MyLockResource",
    "MyLoadLockResource2",
    "MyUnlockFreeResource",
    "MyUnlockFreeResource2",
    "MySwapBinaryData",
    "MySwapBinaryDataCheck",
    "SwapBinaryData",
    "SwapBinaryDataCheck",
    // picture record
    "CheckExifColorSpaceAsAdobeRGB",
    // pixel formats
    "LFPZPixelOperation",
    "TransformBGR8toEXTsRGB",
    "TransformCMY8toEXTsRGB",
    "TransformCMY8toRGB8",
    "TransformRGB8toBGR8",
    "TransformRGB8toEXTsRGB",
    "TransformSrc16toDst16",
    "TransformSrc16toDst8",
    "TransformSrc8toDst16",
    "TransformSrc8toDst8",
    "TransformYCC8toBGR8",
    "TransformYCC8toEXTsRGB",
    "TransformYCC8toRGB8",
    // 3D colour tables
    "IPLAlloc",
    "IPLFree",
    "IPLCorrectionCubic",
    "IPLCorrectionTetra",
    "CubicInterpolation16bitTo16bit",
    "CubicInterpolation16bitTo8bit",
    "CubicInterpolation8bitTo16bit",
    "CubicInterpolationStandard",
    "TetraInterpolation16bitTo16bit",
    "TetraInterpolation16bitTo8bit",
    "TetraInterpolation8bitTo16bit",
    "TetraInterpolationStandard",
    "MakeFLIGridTable",
    "DeleteFLIGridTable",
    "MakeFLINormTable",
    "DeleteFLINormTable",
    "MakeUniformGridData",
    "DeleteUniformGridData",
    "GetMaxValueForElementBits",
    "GetTableSize_fromTBL",
    // colour spaces
    "ExecuteImageCorrection",
    "TransformColorSpace",
    "TransformXRGBtoDstColor",
    "Transform_AdobeRGB8toPZYCC",
    "Transform_sRGB8toPZYCC",
    // vivid Lab
    "LabtoLabforVIVID",
    "HueExchange",
    "LumiExchange",
    "SatuExchange",
};

TEST(HueforgeExports, TheLibraryExportsItsNamedFunctionsAndNothingElse) {
    const std::set<std::string> symbols = exportedSymbols();
    // An empty set would pass the first loop without checking anything, so the test stops here.
    ASSERT_FALSE(symbols.empty());
    for (const std::string& symbol : symbols) {
        if (!isStandardLibrary(symbol)) {
            EXPECT_TRUE(kExported.count(symbol)) << symbol << " is exported";
        }
    }
    for (const std::string& name : kExported)
        EXPECT_TRUE(symbols.count(name)) << name << " is missing";
}

} // namespace
