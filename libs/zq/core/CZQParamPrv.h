#pragma once

#include "CZQ3DLUT.h"
#include "CZQArray.h"
#include "CZQClassArray.h"
#include "CZQCorrectionParamProducer100.h"
#include "CZQDebug.h"
#include "CZQExif.h"
#include "CZQFaceArray.h"
#include "CZQImageKinds.h"
#include "CZQJobManager.h"
#include "CZQParamJobInfo.h"
#include "CZQPositionTransducer.h"
#include "CZQRect.h"
#include "CZQRedEyeParam.h"
#include "CZQTransInfo.h"
#include "IICC_DRC_MASKINFO.h"
#include "UsmTable.h"
#include "ZQSceneRecords.h"
#include "tagLSEFaceInfo.h"

class CZQParam;

// Everything the engine remembers between calls for one caller handle: the recorded jobs, the results
// of every analysis, the tables the parameter stage builds, masks, the caller's EXIF values, the
// position mapping and the timing marks. Stages and modules read and write the members directly.
class CZQParamPrv {
public:
    static constexpr int kToneEntries = 65281;

    CZQParamPrv();
    explicit CZQParamPrv(CZQParam* param);
    CZQParamPrv(const CZQParamPrv&) = delete;
    CZQParamPrv& operator=(const CZQParamPrv&) = delete;
    ~CZQParamPrv(); // also frees the mask makers' work buffers

    void Initialize() { ParamClear(); }
    // Empties the state for a new picture; the spare and mask images, nrWork, the face-detection size,
    // the EXIF values, the position mapping and the timing marks keep their contents.
    void ParamClear();
    // Maps every stored position into an image cut out of the current one; CZQException 8 for an
    // invalid description, before anything changes.
    void TransPosition(const CZQTransInfo& info);

    // Job operations (kinds 1-26), forwarded to the job manager.
    void JobNewEntry(const CZQParamJobInfo& job) { jobManager.setNewJobList(job); }
    void JobNewEntry(int kind, int level, const CZQQuadrangle& position);
    void JobEnable(int kind) { jobManager.JobOn(kind); }
    void JobDisable(int kind) { jobManager.JobOff(kind); }
    int JobIsEnable(int kind) const { return jobManager.isJobOn(kind); }
    int JobCanBack(int kind) { return jobManager.canBack(kind); }
    int JobCanForward(int kind) { return jobManager.canForward(kind); }
    void JobBack(int kind) { jobManager.currentJobBack(kind); }
    void JobForward(int kind) { jobManager.currentJobForward(kind); }
    int JobGetLevel(int kind);
    CZQQuadrangle* JobGetPosition(int kind);
    int* JobGetData(int kind);
    int JobGetLevelStatus(int kind);
    int* JobGetDataStatus(int kind);
    void JobGetJobInfoStatus(int kind, CZQClassArray<CZQParamJobInfo, 256>& out);
    void JobGetLevelList(int kind, CZQArray<int, 256>& out);
    void JobGetPositionList(int kind, CZQClassArray<CZQQuadrangle, 256>& out);
    void JobGetDataList(int kind, CZQArray<int*, 256>& out);

    CZQImageY8 imgY8Spare0;
    CZQImageY8 imgY8Spare1;
    CZQImageY8 imgY8DRCMask;
    CZQImageY8 imgY8NRMask;
    CZQJobManager jobManager;
    CZQFaceArray faceArray; // source-image coordinates
    int faceDetWidth = 0;
    int faceDetHeight = 0;
    _ANALYSIS_INFO sceneVector{};
    int blImageLuminance = 0;
    int blFaceLuminance = 0;
    int blRegionLuminance = 0;
    int apfDrcFlag = 0;
    int apfParam1 = 0, apfParam2 = 0, apfParam3 = 0, apfParam4 = 0, apfParam5 = 0;
    int apfLastUseExif = -1;
    int apfLastScene = -1;
    int exifWhiteBalance = 0;
    int exifExposureMode = 0;
    int exifFlashFired = 0;
    int exifExposureValue = 0;
    int sceneType = 0;
    int sceneReliability = 0;
    CZQRedEyeParam redEyeParamAPF;
    CZQClassArray<CZQRect, 256> redEyeRectsAPF;
    int redEyeNumAPF = 0;
    _IICS_OUTPUTINFO sceneState{};
    int sceneAnalysisOK = 1;
    IICC_DRC_MASKINFO drcWork{};
    IICC_DRC_MASKINFO nrWork{};
    CZQ3DsRGB lut3DA;
    CZQ3DsRGB lut3DB;
    double apfNoiseLevel = 0.0;
    CZQArray<unsigned short, 256> toneLUT;
    CZQRedEyeParam redEyeParamAuto;
    CZQClassArray<CZQRect, 256> redEyeRectsAuto;
    int redEyeNumAuto = 0;
    double rgbToneR[kToneEntries];
    double rgbToneG[kToneEntries];
    double rgbToneB[kToneEntries];
    UsmTable usmTableAuto;
    UsmTable usmTableManual;
    CZQArray<unsigned short, 256> blCurveAuto;
    CZQArray<unsigned short, 256> blCurveManual;
    CZQArray<tagLSEFaceInfo, 256> lseFaceInfo;
    int lseColorTemperature = 0;
    int lseSpare = 0;
    double lseCam02Param[9] = {};
    double lseTable[256] = {};
    int lseColor0[3] = {}, lseColor1[3] = {}, lseColor2[3] = {}, lseColor3[3] = {};
    int lseHlpData[6][6][3] = {};
    double lseCoef[4] = {};
    int lseFaceState = 0;
    int lseIndoorReliability = 0;
    CZQImageY8 imgY8ObjectMask;
    CZQCorrectionParamProducer100 paramProducer;
    CZQExif exif;
    CZQPositionTransducer posTransducer;
    CZQDebug debug;
};
