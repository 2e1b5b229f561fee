/*
 * Holds the numbers for red-eye work as plain public fields, which start at zero and get usable
 * values from one of the two fill methods. Call one of them before reading the fields; a caller
 * may then adjust single values, which last until the next fill overwrites them.
 */
#pragma once

// Parameters of red-eye detection, judgement, pairing and correction, with the default and the
// photo-fix value sets.
class CZQRedEyeParam {
public:
    // Leaves every switch and limit at 0; no value set is chosen here.
    CZQRedEyeParam() = default;
    virtual ~CZQRedEyeParam() = default;

    void ZQSubRedEyeGetDefaultParams();
    void ZQSubRedEyeGetDefaultParamsforAMN();

    int hueTestOn = 0;
    int reserved0 = 0;
    // Switches addressed by index, 0 to 35, where non-zero means on.
    int testOn[36] = {};
    double minRedHueRatio = 0;
    double reserved1 = 0;
    int maxDarkMeanY = 0;
    int maxMeanY = 0;
    int minMeanY = 0;
    int minRedHueMeanS = 0;
    int maxRedHueMeanS = 0;
    int minRedHueMaxS = 0;
    int minStdR = 0;
    double darkRatioY = 0;
    int minRangeS = 0;
    double redSRatio = 0;
    int minMeanDiffR = 0;
    int minMaxDiffS = 0;
    int reserved2 = 0, reserved3 = 0, reserved4 = 0;
    double lowSatRatio = 0;
    int reserved5 = 0;
    int minEdgeMean = 0;
    int minEdgeRange = 0;
    double maxAroundRedness = 0;
    double reserved6 = 0;
    int maxAroundMeanY = 0;
    int minOuterMeanY = 0;
    int minAroundMeanY = 0;
    int minAroundRangeY = 0;
    int minAroundRangeRG = 0;
    int reserved7 = 0, reserved8 = 0;
    int redHueMarginA = 0;
    int maxNonRedPct = 0;
    int redHueMarginB = 0;
    int maxNonRedBlocks = 0;
    double blockNonRedRatio = 0;
    int minOuterMeanS = 0;
    int maxOuterMeanS = 0;
    int minBlockMeanS = 0;
    int maxBlockMeanS = 0;
    double maxEdgeCentroidDist = 0;
    double minEdgeRatio = 0;
    double minInnerEdge = 0;
    int maxAroundSpreadY = 0;
    double minAspect = 0;
    double minRelSize = 0;
    double minRoundness = 0;
    double maxDirShare = 0;
    double minFill = 0;
    double eyeScale = 0;
    double lumaStrength = 0;
    double chromaStrength = 0;
    int expLumaDist = 0, expLumaSat = 0, expLumaY = 0, expChromaDist = 0, expChromaSat = 0;
    // The four pairing limits differ between the sets: pairMinDist is 5.0 in one and 3.5 in the
    // other.
    double pairAreaRatio = 0;
    double pairMinDist = 0;
    double pairMaxDist = 0;
    int pairMaxFeatureDiff = 0;

private:
    // Private because it is only half a fill: used alone on a new object, it would leave 15 fields
    // at 0.
    void setCommon();
};
