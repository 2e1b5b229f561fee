#pragma once

#include "CZQArray.h"
#include "CZQClassArray.h"
#include "CZQDoublyList.h"
#include "CZQParamJobInfo.h"
#include "CZQProcessFlag.h"

class CZQPositionTransducer;
class CZQTransPosition;

// The recorded jobs of one parameter state: the new jobs since the last execution, a history with
// undo and redo per job kind (1-26), the new and the done stage bits, and an on flag per kind.
// Kinds are not range-checked: callers pass the fixed kinds of the job functions.
class CZQJobManager {
public:
    static constexpr int kKinds = 27;
    static constexpr int kNewJobSlots = 35;

    CZQJobManager();
    CZQJobManager(const CZQJobManager&) = delete;
    CZQJobManager& operator=(const CZQJobManager&) = delete;
    ~CZQJobManager();

    void Init();
    void Reset();

    // Records a new job. The table holds 35 new jobs between two executions; a 36th is refused with
    // CZQException 3 and nothing changes.
    void setNewJobList(const CZQParamJobInfo& job);
    // Marks a kind for re-analysis (its stage-1 and stage-0 bits in the new bits).
    void setNewJobList(int kind);
    void reflectNewJobInfo();
    void clearNewJobInfo();

    CZQProcessFlag& getNewJobFlg() { return newJobFlg; }
    CZQProcessFlag& getJobFlg() { return jobFlg; }
    void setJobFlag(int stage, int value) { jobFlg.setFlg(stage, value); }
    int getNewJobCount() const { return newJobCount; }

    void JobOn(int kind);
    void JobOff(int kind);
    void currentJobBack(int kind);
    void currentJobForward(int kind);
    void deleteBeforeCurrentJob(int kind);
    int isJobOn(int kind) const { return jobOn[kind]; }
    int canBack(int kind);
    int canForward(int kind);

    // The effective job of a kind: its newest new job, else its current history job unless locked.
    CZQParamJobInfo* getJobList(int kind);
    // Appends copies of the kind's new jobs (newest first), then of its unlocked applied jobs.
    void getJobList(int kind, CZQClassArray<CZQParamJobInfo, 256>& out);
    // Appends pointers to the data arrays of the same jobs, in the stored records themselves.
    void getDataList(int kind, CZQArray<int*, 256>& out);
    // The kind's current history job, locked or not.
    CZQParamJobInfo* getJobStatus(int kind);
    // Appends copies of the applied history jobs, from the current one to the oldest.
    void getJobStatus(int kind, CZQClassArray<CZQParamJobInfo, 256>& out);
    void makeJobInfoArray(CZQClassArray<CZQParamJobInfo, 256>& out);

    void resizeJobPosition(CZQPositionTransducer& mapper, int newWidth, int newHeight);
    void transJobInfo(CZQTransPosition& transform);

    // The history of one kind.
    CZQDoublyList<CZQParamJobInfo>& history(int kind) { return jobList[kind]; }

private:
    void emptyHistories();
    void makeNewJobTable();

    CZQClassArray<CZQParamJobInfo, 256> newJobList;
    int newJobCount = 0;
    CZQProcessFlag newJobFlg;
    CZQDoublyList<CZQParamJobInfo> jobList[kKinds];
    CZQProcessFlag jobFlg;
    int jobOn[kKinds] = {};
};
