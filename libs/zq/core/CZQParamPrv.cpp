/*
 * Sets up, empties and remaps the state kept for one handle, and answers queries about its
 * recorded jobs. Job entries are built here and handed to the job manager. The getters take the
 * record it returns and pick out one field, giving -1 or a null pointer when there is no record.
 * The work buffers in drcWork and nrWork are owned by this class and released with ZQFree.
 */
#include "CZQParamPrv.h"

#include "CZQException.h"
#include "CZQTransPosition.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

// Delegates first, so the lookup tables are already set up when ParamClear deletes and rebuilds
// them.
CZQParamPrv::CZQParamPrv() : CZQParamPrv(nullptr) {
    Initialize();
}

CZQParamPrv::CZQParamPrv(CZQParam*) {
    lut3DA.SetUpLUT();
    lut3DB.SetUpLUT();
    // The tone tables have no initialiser in the class, so they would hold indeterminate values
    // without these fills.
    std::fill(rgbToneR, rgbToneR + kToneEntries, 0.0);
    std::fill(rgbToneG, rgbToneG + kToneEntries, 0.0);
    std::fill(rgbToneB, rgbToneB + kToneEntries, 0.0);
}

CZQParamPrv::~CZQParamPrv() {
    ZQFree(drcWork.work);
    ZQFree(nrWork.work);
}

void CZQParamPrv::ParamClear() {
    jobManager.Init();
    faceArray.RemoveAll();
    std::memset(&sceneVector, 0, sizeof sceneVector);
    blImageLuminance = blFaceLuminance = blRegionLuminance = 0;
    apfDrcFlag = 0;
    apfParam1 = apfParam2 = apfParam3 = apfParam4 = apfParam5 = 0;
    exifWhiteBalance = exifExposureMode = exifFlashFired = exifExposureValue = 0;
    sceneType = sceneReliability = 0;
    apfLastUseExif = apfLastScene = -1;
    redEyeRectsAPF.RemoveAll();
    redEyeNumAPF = 0;
    std::memset(&sceneState, 0, sizeof sceneState);
    // The mask maker's work buffer belongs to the state: release it before the record is zeroed.
    ZQFree(drcWork.work);
    // Zeroing also clears the work pointer just released; otherwise the destructor would free it a
    // second time.
    std::memset(&drcWork, 0, sizeof drcWork);
    lut3DA.Delete();
    lut3DA.SetUpLUT();
    lut3DB.Delete();
    lut3DB.SetUpLUT();
    sceneAnalysisOK = 1;
    toneLUT.RemoveAll();
    apfNoiseLevel = 0.0;
    redEyeRectsAuto.RemoveAll();
    redEyeNumAuto = 0;
    std::fill(rgbToneR, rgbToneR + kToneEntries, 0.0);
    std::fill(rgbToneG, rgbToneG + kToneEntries, 0.0);
    std::fill(rgbToneB, rgbToneB + kToneEntries, 0.0);
    usmTableAuto.Reset();
    usmTableManual.Reset();
    blCurveAuto.RemoveAll();
    blCurveManual.RemoveAll();
    lseFaceInfo.RemoveAll();
    lseColorTemperature = lseSpare = 0;
    std::fill(lseCam02Param, lseCam02Param + 9, 0.0);
    std::fill(lseTable, lseTable + 256, 0.0);
    for (int* colour : {lseColor0, lseColor1, lseColor2, lseColor3})
        std::fill(colour, colour + 3, 0);
    std::memset(lseHlpData, 0, sizeof lseHlpData);
    std::fill(lseCoef, lseCoef + 4, 0.0);
    lseFaceState = lseIndoorReliability = 0;
    imgY8ObjectMask.Delete();
}

// Maps faces, both red-eye lists and the job positions with the same description. The check comes
// first, so a refused description leaves all of them as they were.
void CZQParamPrv::TransPosition(const CZQTransInfo& info) {
    const CZQTransPosition transform(info);
    transform.checkTransParam();
    faceArray.FillEmptySlots();
    for (int i = 0; i < faceArray.GetSize(); ++i) {
        CZQFacePosition face = faceArray[i];
        transform.transPosition(face);
        faceArray.ReplaceAt(i, face);
    }
    for (auto* list : {&redEyeRectsAPF, &redEyeRectsAuto}) {
        // The recorded count may differ from the list size, so the smaller one bounds the loop: a
        // count of 5 with 3 stored rectangles maps 3.
        const int n = std::min(list == &redEyeRectsAPF ? redEyeNumAPF : redEyeNumAuto, list->GetSize());
        list->FillEmptySlots();
        for (int i = 0; i < n; ++i) {
            CZQRect r = (*list)[i];
            transform.transPosition(r);
            list->ReplaceAt(i, r);
        }
    }
    // transJobInfo takes a non-const reference, to which the const transform above cannot bind.
    CZQTransPosition mapper(info);
    jobManager.transJobInfo(mapper);
}

// The data values and the flag keep their zero defaults, so the job counts as present. A full
// table of new jobs makes the last call throw.
void CZQParamPrv::JobNewEntry(int kind, int level, const CZQQuadrangle& position) {
    CZQParamJobInfo job;
    job.kind = kind;
    job.level = level;
    for (int i = 0; i < 4; ++i)
        job.position.pt[i] = position.pt[i];
    jobManager.setNewJobList(job);
}

int CZQParamPrv::JobGetLevel(int kind) {
    const CZQParamJobInfo* job = jobManager.getJobList(kind);
    return job ? job->level : -1;
}

// The pointer leads into the manager's own record, so writing through it changes the recorded job.
CZQQuadrangle* CZQParamPrv::JobGetPosition(int kind) {
    CZQParamJobInfo* job = jobManager.getJobList(kind);
    return job ? &job->position : nullptr;
}

int* CZQParamPrv::JobGetData(int kind) {
    CZQParamJobInfo* job = jobManager.getJobList(kind);
    return job ? job->data : nullptr;
}

// Looks at the history alone, so it can differ from JobGetLevel: with level 10 in the history and
// a new job of level 30 waiting, this gives 10 and JobGetLevel gives 30.
int CZQParamPrv::JobGetLevelStatus(int kind) {
    const CZQParamJobInfo* job = jobManager.getJobStatus(kind);
    return job ? job->level : -1;
}

int* CZQParamPrv::JobGetDataStatus(int kind) {
    CZQParamJobInfo* job = jobManager.getJobStatus(kind);
    return job ? job->data : nullptr;
}

void CZQParamPrv::JobGetJobInfoStatus(int kind, CZQClassArray<CZQParamJobInfo, 256>& out) {
    jobManager.getJobStatus(kind, out);
}

// Appends behind whatever the caller's array already holds, keeping the manager's order of new
// jobs before history jobs.
void CZQParamPrv::JobGetLevelList(int kind, CZQArray<int, 256>& out) {
    CZQClassArray<CZQParamJobInfo, 256> jobs;
    jobManager.getJobList(kind, jobs);
    for (int i = 0; i < jobs.GetSize(); ++i)
        out.InsertAt(out.GetSize(), jobs[i].level);
}

void CZQParamPrv::JobGetPositionList(int kind, CZQClassArray<CZQQuadrangle, 256>& out) {
    CZQClassArray<CZQParamJobInfo, 256> jobs;
    jobManager.getJobList(kind, jobs);
    for (int i = 0; i < jobs.GetSize(); ++i)
        out.InsertAt(out.GetSize(), jobs[i].position);
}

void CZQParamPrv::JobGetDataList(int kind, CZQArray<int*, 256>& out) {
    jobManager.getDataList(kind, out);
}
