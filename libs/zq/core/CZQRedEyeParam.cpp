/*
 * Fills the red-eye parameters with one of two value sets. Both public methods first call
 * setCommon and then write the same 15 remaining fields with their own numbers. Together they
 * assign all fields, so switching from one set to the other leaves nothing behind, and a new field
 * must be added either to setCommon or to both methods.
 */
#include "CZQRedEyeParam.h"

// The values both sets share.
void CZQRedEyeParam::setCommon() {
    hueTestOn = 1;
    reserved0 = 0;
    for (int& on : testOn)
        on = 1;
    // Must follow the loop, which switches on all 36 entries; these four go off again, leaving 32
    // on.
    testOn[12] = testOn[14] = testOn[18] = testOn[24] = 0;
    reserved1 = 0.5;
    maxDarkMeanY = 137;
    maxMeanY = 170;
    minMeanY = 35;
    maxRedHueMeanS = 90;
    minRedHueMaxS = 48;
    minRangeS = 24;
    redSRatio = 0.6;
    minMaxDiffS = 14;
    reserved2 = 55;
    reserved3 = 55;
    reserved4 = 45;
    lowSatRatio = 0.68;
    reserved5 = 1;
    minEdgeMean = 9;
    minEdgeRange = 62;
    reserved6 = 1.0;
    maxAroundMeanY = 245;
    minOuterMeanY = 56;
    minAroundMeanY = 15;
    minAroundRangeY = 60;
    minAroundRangeRG = 30;
    reserved7 = 50;
    reserved8 = 15;
    redHueMarginA = 40;
    maxNonRedPct = 30;
    maxNonRedBlocks = 3;
    blockNonRedRatio = 0.49;
    minOuterMeanS = 8;
    maxOuterMeanS = 62;
    minBlockMeanS = 9;
    maxBlockMeanS = 71;
    minEdgeRatio = 1.26;
    minInnerEdge = 0.41;
    maxAroundSpreadY = 92;
    minRoundness = 0.59;
    maxDirShare = 0.7;
    eyeScale = 1.5;
    lumaStrength = 0.5;
    chromaStrength = 0.8;
    expLumaDist = 2;
    expLumaSat = 1;
    expLumaY = 1;
    expChromaDist = 3;
    expChromaSat = 2;
}

void CZQRedEyeParam::ZQSubRedEyeGetDefaultParams() {
    setCommon();
    minRedHueRatio = 0.4;
    minRedHueMeanS = 34;
    minStdR = 18;
    darkRatioY = 0.57;
    minMeanDiffR = 5;
    maxAroundRedness = 0.75;
    redHueMarginB = 32;
    maxEdgeCentroidDist = 1.2;
    minAspect = 0.41;
    minRelSize = 0.004;
    minFill = 0.41;
    pairAreaRatio = 0.5;
    pairMinDist = 5.0;
    pairMaxDist = 13.0;
    pairMaxFeatureDiff = 200;
}

// Compared with the default set, each minimum here is lower and each maximum higher, such as
// minRedHueRatio 0.3 against 0.4 and pairMaxDist 13.2 against 13.0.
void CZQRedEyeParam::ZQSubRedEyeGetDefaultParamsforAMN() {
    setCommon();
    minRedHueRatio = 0.3;
    minRedHueMeanS = 29;
    minStdR = 15;
    darkRatioY = 0.61;
    minMeanDiffR = 0;
    maxAroundRedness = 0.76;
    redHueMarginB = 34;
    maxEdgeCentroidDist = 1.21;
    minAspect = 0.36;
    minRelSize = 0.0035;
    minFill = 0.38;
    pairAreaRatio = 0.45;
    pairMinDist = 3.5;
    pairMaxDist = 13.2;
    pairMaxFeatureDiff = 205;
}
