/*
 * Queues new jobs in a fixed table and commits them to one history per kind, where undo and redo
 * move the current job. Jobs enter through setNewJobList; then reflectNewJobInfo moves them into
 * the histories, or clearNewJobInfo drops them. jobOn tells whether a kind is switched on, jobFlg
 * holds the lasting stage flags, and newJobFlg gathers those raised by recent changes until the
 * next commit or discard. Queries look at the queue first, then at the history from the current
 * job backwards.
 */
#include "CZQJobManager.h"

#include "CZQException.h"
#include "CZQPositionTransducer.h"
#include "CZQTransPosition.h"

#include <initializer_list>

namespace {

// Takes down the three late stages of a kind; its SENSING and MAKE_PARAM flags stay as they are.
void clearLateBits(CZQProcessFlag& flags, int kind) {
    flags.setDownFlg(kind, CZQProcessFlag::CORRECT);
    flags.setDownFlg(kind, CZQProcessFlag::ADJUST_LATE);
    flags.setDownFlg(kind, CZQProcessFlag::ADJUST_FAST);
}

} // namespace

CZQJobManager::CZQJobManager() {
    Init();
}

CZQJobManager::~CZQJobManager() {
    jobFlg.clearFlg();
    emptyHistories();
    newJobCount = 0;
    newJobFlg.clearFlg();
    newJobList.RemoveAll();
}

// A kind is switched off together with its history and stays off until a job is committed, since
// JobOn does nothing on an empty history.
void CZQJobManager::emptyHistories() {
    for (int k = 0; k < kKinds; ++k) {
        jobList[k].RemoveAll();
        jobOn[k] = 0;
    }
}

// The table is made at full size up front; newJobCount, not the table's size, tells how many slots
// are in use.
void CZQJobManager::makeNewJobTable() {
    newJobList.RemoveAll();
    newJobList.Create(kNewJobSlots);
}

void CZQJobManager::Init() {
    jobFlg.clearFlg();
    emptyHistories();
    makeNewJobTable();
    newJobCount = 0;
    newJobFlg.clearFlg();
}

// Differs from Init in one point: the SENSING flags survive, so they are read before clearFlg and
// put back after it.
void CZQJobManager::Reset() {
    const int sensed = jobFlg.getFlg(CZQProcessFlag::SENSING);
    jobFlg.clearFlg();
    jobFlg.setFlg(CZQProcessFlag::SENSING, sensed);
    emptyHistories();
    makeNewJobTable();
    newJobCount = 0;
    newJobFlg.clearFlg();
}

// Throws when no slot is left. The job stays out of its history, and out of reach of undo, until
// reflectNewJobInfo runs.
void CZQJobManager::setNewJobList(const CZQParamJobInfo& job) {
    if (newJobCount >= kNewJobSlots || newJobCount >= newJobList.GetSize())
        throw CZQException(CZQException::ZQEX_PARAMETER);
    newJobList.ReplaceAt(newJobCount, job);
    newJobFlg.setUpFlg(job.kind);
    ++newJobCount;
}

// Queues no job; it only asks for the parameter and sensing stages of the kind.
void CZQJobManager::setNewJobList(int kind) {
    newJobFlg.setUpFlg(kind, CZQProcessFlag::MAKE_PARAM);
    newJobFlg.setUpFlg(kind, CZQProcessFlag::SENSING);
}

// A commit replaces whatever was undone: with A, B, C and B current, committing D leaves A, B, D
// with D current. If no job is current, the old history is emptied first. Jobs of the same kind
// are pushed in queue order, so the last one ends up current.
void CZQJobManager::reflectNewJobInfo() {
    for (int i = 0; i < newJobCount; ++i) {
        const CZQParamJobInfo job = newJobList[i];
        CZQDoublyList<CZQParamJobInfo>& h = jobList[job.kind];
        h.deleteDisableJob();
        h.push(job);
        jobFlg.setUpFlg(job.kind);
        // push does not move the current position; without this step the next commit would drop
        // the new job as undone.
        h.setCurrentStart();
        jobOn[job.kind] = 1;
    }
    newJobCount = 0;
    newJobFlg.clearFlg();
}

// Drops the queued jobs but merges their SENSING and MAKE_PARAM flags into jobFlg, which must
// happen before newJobFlg is cleared.
void CZQJobManager::clearNewJobInfo() {
    for (int s : {CZQProcessFlag::SENSING, CZQProcessFlag::MAKE_PARAM})
        jobFlg.setFlg(s, jobFlg.getFlg(s) | newJobFlg.getFlg(s));
    newJobCount = 0;
    newJobFlg.clearFlg();
}

// Resumes at the newest job of the history. A kind that is already on keeps its current position.
void CZQJobManager::JobOn(int kind) {
    CZQDoublyList<CZQParamJobInfo>& h = jobList[kind];
    if (jobOn[kind] || h.getSize() == 0)
        return;
    h.setCurrentStart();
    jobFlg.setUpFlg(kind);
    newJobFlg.setUpFlg(kind);
    jobOn[kind] = 1;
}

// Refused while the oldest job has a nonzero flag.
void CZQJobManager::JobOff(int kind) {
    CZQDoublyList<CZQParamJobInfo>& h = jobList[kind];
    if (!jobOn[kind] || (h.getBack() && h.getBack()->flag != 0))
        return;
    // Must run before the current position is cleared: with none current, deleteDisableJob would
    // empty the history and JobOn would have nothing to resume.
    h.deleteDisableJob();
    h.setCurrentNULL();
    clearLateBits(jobFlg, kind);
    jobOn[kind] = 0;
}

// A job with a nonzero flag cannot be undone. Stepping back from the first job leaves none
// current, so the late stages are taken down; otherwise the kind is flagged again for the older
// job.
void CZQJobManager::currentJobBack(int kind) {
    CZQDoublyList<CZQParamJobInfo>& h = jobList[kind];
    const CZQParamJobInfo* current = h.getCurrent();
    if (!jobOn[kind] || !current || current->flag != 0)
        return;
    h.backCurrent();
    if (h.getCurrent())
        newJobFlg.setUpFlg(kind);
    else
        clearLateBits(jobFlg, kind);
}

void CZQJobManager::currentJobForward(int kind) {
    if (!jobOn[kind])
        return;
    CZQDoublyList<CZQParamJobInfo>& h = jobList[kind];
    // Read before the move: coming from the state with no current job, the late flags cleared by
    // currentJobBack have to be raised again in jobFlg.
    const bool hadCurrent = h.getCurrent() != nullptr;
    if (!h.forwardCurrent())
        return;
    newJobFlg.setUpFlg(kind);
    if (!hadCurrent)
        jobFlg.setUpFlg(kind);
}

void CZQJobManager::deleteBeforeCurrentJob(int kind) {
    jobList[kind].deleteDisableJob();
}

// Tests the same conditions as currentJobBack, so 1 means that an undo will move.
int CZQJobManager::canBack(int kind) {
    const CZQParamJobInfo* current = jobList[kind].getCurrent();
    return jobOn[kind] && current && current->flag == 0 ? 1 : 0;
}

int CZQJobManager::canForward(int kind) {
    return jobOn[kind] && jobList[kind].canForwardCurrent() ? 1 : 0;
}

// The latest queued job of the kind wins over the current one, and a current job with a nonzero
// flag gives null. The pointer leads into the table or the history, so it must not be kept across
// changes to them.
CZQParamJobInfo* CZQJobManager::getJobList(int kind) {
    for (int i = newJobCount - 1; i >= 0; --i)
        if (newJobList.GetAt(i) && newJobList[i].kind == kind)
            return &newJobList[i];
    CZQParamJobInfo* current = jobList[kind].getCurrent();
    return current && current->flag == 0 ? current : nullptr;
}

// Appends to out without emptying it, newest first: with Q1, Q2 queued and A, B in the history, B
// current and flags zero, the order is Q2, Q1, B, A. Undone jobs are left out because the walk
// starts at the current one.
void CZQJobManager::getJobList(int kind, CZQClassArray<CZQParamJobInfo, 256>& out) {
    for (int i = newJobCount - 1; i >= 0; --i)
        if (newJobList.GetAt(i) && newJobList[i].kind == kind)
            out.InsertAt(out.GetSize(), newJobList[i]);
    CZQDoublyList<CZQParamJobInfo>& h = jobList[kind];
    for (h.setIteratorCurrent(); h.getIteratorJob(); h.nextIterator())
        if (h.getIteratorJob()->flag == 0)
            out.InsertAt(out.GetSize(), *h.getIteratorJob());
}

// Same selection and order as the list form of getJobList, with only the data member taken from
// each job.
void CZQJobManager::getDataList(int kind, CZQArray<int*, 256>& out) {
    for (int i = newJobCount - 1; i >= 0; --i)
        if (newJobList.GetAt(i) && newJobList[i].kind == kind)
            out.InsertAt(out.GetSize(), newJobList[i].data);
    CZQDoublyList<CZQParamJobInfo>& h = jobList[kind];
    for (h.setIteratorCurrent(); h.getIteratorJob(); h.nextIterator())
        if (h.getIteratorJob()->flag == 0)
            out.InsertAt(out.GetSize(), h.getIteratorJob()->data);
}

// Unlike getJobList, this ignores the queue and returns the current job whatever its flag.
CZQParamJobInfo* CZQJobManager::getJobStatus(int kind) {
    return jobList[kind].getCurrent();
}

void CZQJobManager::getJobStatus(int kind, CZQClassArray<CZQParamJobInfo, 256>& out) {
    CZQDoublyList<CZQParamJobInfo>& h = jobList[kind];
    for (h.setIteratorCurrent(); h.getIteratorJob(); h.nextIterator())
        out.InsertAt(out.GetSize(), *h.getIteratorJob());
}

void CZQJobManager::makeJobInfoArray(CZQClassArray<CZQParamJobInfo, 256>& out) {
    for (int k = 0; k < kKinds; ++k)
        if (jobOn[k] == 1)
            getJobList(k, out);
}

// Rescales queued jobs and histories alike. For kind 11 the level is a length too, used as a
// radius in transJobInfo, so it follows the new width.
void CZQJobManager::resizeJobPosition(CZQPositionTransducer& mapper, int newWidth, int newHeight) {
    for (int i = newJobCount - 1; i >= 0; --i) {
        if (!newJobList.GetAt(i))
            continue;
        CZQParamJobInfo& job = newJobList[i];
        mapper.resizeQuadrangle(job.position, newWidth, newHeight);
        if (job.kind == 11)
            mapper.resizeLevel(job.level, newWidth);
    }
    for (int k = 1; k < kKinds; ++k) {
        CZQDoublyList<CZQParamJobInfo>& h = jobList[k];
        // Starts at the newest node, not the current one, so undone jobs are rescaled too and
        // still fit after a redo.
        for (h.setIteratorStart(); h.getIteratorJob(); h.nextIterator())
            mapper.resizeQuadrangle(h.getIteratorJob()->position, newWidth, newHeight);
    }
    CZQDoublyList<CZQParamJobInfo>& dust = jobList[11];
    for (dust.setIteratorStart(); dust.getIteratorJob(); dust.nextIterator())
        mapper.resizeLevel(dust.getIteratorJob()->level, newWidth);
}

// Works on the histories only, undone jobs included; jobs still in the queue keep their positions.
void CZQJobManager::transJobInfo(CZQTransPosition& transform) {
    CZQDoublyList<CZQParamJobInfo>& redEye = jobList[3];
    for (redEye.setIteratorStart(); redEye.getIteratorJob(); redEye.nextIterator()) {
        CZQQuadrangle& q = redEye.getIteratorJob()->position;
        // Points 0 and 3 serve as opposite corners of a rectangle; points 1 and 2 are neither read
        // nor changed.
        CZQRect r{q.pt[0].x, q.pt[0].y, q.pt[3].x, q.pt[3].y};
        transform.transPosition(r);
        q.pt[0] = {r.left, r.top};
        q.pt[3] = {r.right, r.bottom};
    }
    for (int kind : {13, 15, 5}) {
        CZQDoublyList<CZQParamJobInfo>& h = jobList[kind];
        for (h.setIteratorStart(); h.getIteratorJob(); h.nextIterator())
            transform.transPosition(h.getIteratorJob()->position);
    }
    CZQDoublyList<CZQParamJobInfo>& dust = jobList[11];
    for (dust.setIteratorStart(); dust.getIteratorJob(); dust.nextIterator()) {
        CZQParamJobInfo& job = *dust.getIteratorJob();
        // Point 0 is the centre and level the radius; they pass through the transform as one
        // circle and are both written back.
        CZQCircle c{job.position.pt[0].x, job.position.pt[0].y, job.level};
        transform.transPosition(c);
        job.position.pt[0] = {c.x, c.y};
        job.level = c.radius;
    }
}
