/*
 * Checks the parameter state that ties the job manager, the position conversion, the Exif data and
 * the detection results together. Jobs enter through JobNewEntry and are read either as effective
 * values or, through the Status functions, as committed ones. TransPosition and resizeSrcImageSize
 * rewrite the stored positions after a cut or a change of source size, and ParamClear drops part
 * of the state while the rest survives. The default values and the two red-eye value sets are
 * checked as well.
 */
#include "CZQException.h"
#include "CZQParamPrv.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

CZQParamJobInfo job(int kind, int level) {
    CZQParamJobInfo j;
    j.kind = kind;
    j.level = level;
    return j;
}

} // namespace

TEST(ZQParamPrv, FreshState) {
    auto prv = std::make_unique<CZQParamPrv>();
    // For a kind without a job the level is -1 and the position and data pointers are null, so a
    // caller has to test the pointers before use.
    for (int kind = 1; kind <= 26; ++kind) {
        EXPECT_EQ(prv->JobGetLevel(kind), -1) << kind;
        EXPECT_EQ(prv->JobGetPosition(kind), nullptr) << kind;
        EXPECT_EQ(prv->JobGetData(kind), nullptr) << kind;
    }
    EXPECT_EQ(prv->faceDetWidth, 0);
    EXPECT_EQ(prv->faceDetHeight, 0);
    EXPECT_EQ(prv->sceneAnalysisOK, 1);
    EXPECT_EQ(prv->apfLastUseExif, -1);
    EXPECT_EQ(prv->apfLastScene, -1);
    EXPECT_EQ(prv->lut3DA.setUp, 1);
    EXPECT_EQ(prv->usmTableAuto.valid, 1);
    EXPECT_EQ(prv->exif.version, -1);
    EXPECT_EQ(prv->exif.whitePoint[1].denominator, -1);
    EXPECT_STREQ(prv->debug.fileName, "cfdp_debug_param.csv");
}

TEST(ZQParamPrv, PendingJobsComeBeforeTheHistory) {
    auto prv = std::make_unique<CZQParamPrv>();
    for (int level : {1, 2, 3})
        prv->JobNewEntry(job(3, level));
    // Levels 1 to 3 go to the history here; 4 and 5, entered below, stay pending in front of them.
    prv->jobManager.reflectNewJobInfo();
    CZQQuadrangle q;
    q.pt[0] = {5, 6};
    prv->JobNewEntry(3, 4, q);
    prv->JobNewEntry(3, 5, q);
    EXPECT_EQ(prv->JobGetLevel(3), 5);
    EXPECT_EQ(prv->JobGetPosition(3)->pt[0].y, 6);
    EXPECT_EQ(prv->JobGetLevelStatus(3), 3);

    CZQArray<int, 256> levels;
    prv->JobGetLevelList(3, levels);
    ASSERT_EQ(levels.GetSize(), 5);
    const int expected[5] = {5, 4, 3, 2, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(levels[i], expected[i]) << i;
    // The call appends to the array and does not empty it, so the same 5 levels come in again and
    // make 10. A caller that reuses an array has to clear it first.
    prv->JobGetLevelList(3, levels);
    EXPECT_EQ(levels.GetSize(), 10);

    CZQClassArray<CZQQuadrangle, 256> positions;
    prv->JobGetPositionList(3, positions);
    EXPECT_EQ(positions.GetSize(), 5);
    EXPECT_EQ(positions[0].pt[0].x, 5);

    CZQArray<int*, 256> data;
    prv->JobGetDataList(3, data);
    ASSERT_EQ(data.GetSize(), 5);
    EXPECT_EQ(data[0], prv->JobGetData(3)); // the stored record's own array
    // Entries 0 and 1 are the pending jobs, so entry 2 is the newest committed one. The pointers
    // lead into the stored jobs and are not copies.
    EXPECT_EQ(data[2], prv->JobGetDataStatus(3));
}

TEST(ZQParamPrv, TransPositionKeepsEverythingOnAnInvalidCut) {
    auto prv = std::make_unique<CZQParamPrv>();
    CZQFacePosition face;
    for (CZQPoint& p : face.pt)
        p = {200, 150};
    prv->faceArray.InsertAt(0, face);
    prv->redEyeRectsAuto.InsertAt(0, CZQRect{100, 50, 300, 250});
    // This count, not the array size, decides how many rectangles a cut maps.
    prv->redEyeNumAuto = 1;
    CZQTransInfo info;
    info.oldWidth = 400;
    info.oldHeight = 300;
    info.cut.pt[0] = {100, 50};
    info.cut.pt[1] = {300, 50};
    info.cut.pt[2] = {100, 250};
    info.cut.pt[3] = {300, 250};
    info.scale = 0.0;
    info.newWidth = 100;
    info.newHeight = 100;
    try {
        prv->TransPosition(info);
        FAIL() << "no exception";
    } catch (const CZQException& e) {
        EXPECT_EQ(e.code, CZQException::ZQEX_TRANSFORM);
    }
    // The cut is checked before the first position is changed, so a refused one leaves no mixture
    // of old and new coordinates.
    EXPECT_EQ(prv->faceArray[0].pt[0].x, 200);

    info.scale = 0.5;
    prv->redEyeRectsAuto.InsertAt(1, CZQRect{1000, 1000, 1001, 1001}); // past the valid count: untouched
    prv->TransPosition(info);
    // The face moves to (200 - 100) x 0.5 = 50, and the right edge below to (300 - 100) x 0.5 =
    // 100.
    EXPECT_EQ(prv->faceArray[0].pt[0].x, 50);
    EXPECT_EQ(prv->redEyeRectsAuto[0].right, 100);
    EXPECT_EQ(prv->redEyeRectsAuto[1].left, 1000);

    // A face that falls outside stays, with its mapped coordinates.
    prv->TransPosition(info);
    EXPECT_EQ(prv->faceArray.GetSize(), 1);
    EXPECT_EQ(prv->faceArray[0].pt[0].x, -25);
}

TEST(ZQParamPrv, ParamClearFreesTheObjectMaskButKeepsTheDrcMask) {
    auto prv = std::make_unique<CZQParamPrv>();
    prv->imgY8ObjectMask.Create(4, 4);
    prv->imgY8DRCMask.Create(2, 2);
    prv->faceDetWidth = 640;
    prv->exif.flash = 1;
    prv->JobNewEntry(job(6, 3));
    prv->toneLUT.InsertAt(0, 7);
    prv->apfLastScene = 2;
    // The buffer is handed over to the parameter state, so the test does not free it itself.
    // ParamClear leaves the pointer null.
    prv->drcWork.work = ZQAlloc(64);
    prv->drcWork.workSize = 64;
    // Jobs, tone table, object mask and last scene are reset, while the detection size and the
    // Exif data stay along with the DRC mask.
    prv->ParamClear();
    EXPECT_EQ(prv->imgY8ObjectMask.GetImagePtr(), nullptr);
    EXPECT_NE(prv->imgY8DRCMask.GetImagePtr(), nullptr);
    EXPECT_EQ(prv->faceDetWidth, 640);
    EXPECT_EQ(prv->exif.flash, 1);
    EXPECT_EQ(prv->JobGetLevel(6), -1);
    EXPECT_EQ(prv->toneLUT.GetSize(), 0);
    EXPECT_EQ(prv->apfLastScene, -1);
    EXPECT_EQ(prv->drcWork.work, nullptr);
}

TEST(ZQRedEyeParam, ValueSets) {
    CZQRedEyeParam p;
    p.ZQSubRedEyeGetDefaultParams();
    EXPECT_EQ(p.testOn[12], 0);
    EXPECT_EQ(p.testOn[25], 1);
    EXPECT_DOUBLE_EQ(p.minRedHueRatio, 0.4);
    EXPECT_EQ(p.pairMaxFeatureDiff, 200);
    // Loaded over the first set in the same object, the second one replaces its values: 0.4
    // becomes 0.3 and 200 becomes 205.
    p.ZQSubRedEyeGetDefaultParamsforAMN();
    EXPECT_DOUBLE_EQ(p.minRedHueRatio, 0.3);
    EXPECT_EQ(p.minRedHueMeanS, 29);
    EXPECT_EQ(p.pairMaxFeatureDiff, 205);
    EXPECT_EQ(p.maxDarkMeanY, 137);
}

TEST(ZQParamPrv, ResizeSourceSizeRescalesEveryStoredPosition) {
    auto prv = std::make_unique<CZQParamPrv>();
    try {
        prv->posTransducer.resizeSrcImageSize(prv.get(), 100, 100); // no source size yet
        FAIL() << "no exception";
    } catch (const CZQException& e) {
        EXPECT_EQ(e.code, CZQException::ZQEX_PARAMETER);
    }
    // Going from 400 x 200 to 200 x 400 halves x and doubles y, so swapped axes would show in the
    // results.
    prv->posTransducer.setSrcImageSize(400, 200);
    CZQFacePosition face;
    face.pt[3] = {400, 200};
    face.mouth = {100, 100};
    prv->faceArray.InsertAt(0, face);
    prv->redEyeRectsAuto.InsertAt(0, CZQRect{10, 10, 20, 20});
    CZQParamJobInfo dust;
    dust.kind = 11;
    dust.level = 30;
    dust.position.pt[0] = {200, 100};
    prv->JobNewEntry(dust);
    prv->jobManager.reflectNewJobInfo();
    CZQParamJobInfo pending;
    pending.kind = 11;
    pending.level = 8;
    prv->JobNewEntry(pending);

    // The radius of kind 11 follows the width, in the history (30 to 15) as well as among the
    // pending jobs (8 to 4).
    prv->posTransducer.resizeSrcImageSize(prv.get(), 200, 400);
    EXPECT_EQ(prv->faceArray[0].pt[3].x, 200);
    EXPECT_EQ(prv->faceArray[0].pt[3].y, 400);
    EXPECT_EQ(prv->faceArray[0].mouth.y, 200);
    // This test does not set redEyeNumAuto, and the rectangle is still rescaled, whereas a cut
    // stops at that count.
    EXPECT_EQ(prv->redEyeRectsAuto[0].right, 10);
    EXPECT_EQ(prv->JobGetLevelStatus(11), 15);      // the committed dust radius
    EXPECT_EQ(prv->JobGetLevel(11), 4);             // the pending one
    EXPECT_EQ(prv->JobGetPosition(11)->pt[0].x, 0); // -1 x 0.5
    // The new size is stored as the source size, so a further rescale would start from 200 x 400.
    int w = 0, h = 0;
    prv->posTransducer.getSrcImageSize(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 400);
}
