/*
 * Drives the job manager through the life of its jobs: setNewJobList queues them as pending,
 * reflectNewJobInfo moves them to a history for their kind, and from there they are stepped back
 * and forward or switched off and on. The helpers read two views of a kind, the effective job,
 * where pending ones come first, and the committed one. The manager also keeps bits per stage for
 * work still to do and work done, read through getNewJobFlg and getJobFlg. The last tests cover
 * the limit on pending jobs and the conversion of stored positions after a cut.
 */
#include "CZQException.h"
#include "CZQJobManager.h"
#include "CZQTransPosition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kContrast = 6;

CZQParamJobInfo job(int kind, int level) {
    CZQParamJobInfo j;
    j.kind = kind;
    j.level = level;
    return j;
}

// Queues the levels in order and commits them together, so the last one becomes the current job.
void commit(CZQJobManager& m, int kind, std::vector<int> levels) {
    for (int level : levels)
        m.setNewJobList(job(kind, level));
    m.reflectNewJobInfo();
}

// Level of the newest pending job, or else of the current job in the history. -1 stands for no
// record, which is why the tests use levels from 0 up.
int effective(CZQJobManager& m, int kind) {
    const CZQParamJobInfo* j = m.getJobList(kind);
    return j ? j->level : -1;
}

// Level of the current committed job; a pending job does not show here until reflectNewJobInfo has
// run.
int status(CZQJobManager& m, int kind) {
    const CZQParamJobInfo* j = m.getJobStatus(kind);
    return j ? j->level : -1;
}

std::vector<int> listed(CZQJobManager& m, int kind) {
    CZQClassArray<CZQParamJobInfo, 256> jobs;
    m.getJobList(kind, jobs);
    std::vector<int> out;
    for (int i = 0; i < jobs.GetSize(); ++i)
        out.push_back(jobs[i].level);
    return out;
}

struct State {
    // current is the committed level or -1. size counts the whole history, including jobs that can
    // still be stepped forward to.
    int on, canBack, canForward, current, size;
    bool operator==(const State&) const = default;
};

State state(CZQJobManager& m, int kind) {
    return {m.isJobOn(kind), m.canBack(kind), m.canForward(kind), status(m, kind), m.history(kind).getSize()};
}

} // namespace

TEST(ZQJobManager, StateTransitions) {
    const struct {
        const char* name;
        std::function<void(CZQJobManager&)> run;
        State expected;
    } cases[] = {
        {"empty", [](CZQJobManager&) {}, {0, 0, 0, -1, 0}},
        {"commit of two jobs",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1, 2});
         },
         {1, 1, 0, 2, 2}},
        {"step back",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1, 2});
             m.currentJobBack(kContrast);
         },
         {1, 1, 1, 1, 2}},
        {"step back from the oldest",
         [](CZQJobManager& m) {
             // Stepping back from the oldest job leads to a position before the first: no job is
             // current, yet the kind stays on and a step forward is possible.
             commit(m, kContrast, {1});
             m.currentJobBack(kContrast);
         },
         {1, 0, 1, -1, 1}},
        {"step forward from before the first",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1, 2});
             m.currentJobBack(kContrast);
             m.currentJobBack(kContrast);
             m.currentJobForward(kContrast);
         },
         {1, 1, 1, 1, 2}},
        {"new commit drops the redo side",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1, 2, 3});
             m.currentJobBack(kContrast);
             m.currentJobBack(kContrast);
             // The position stands on level 1 here, so 2 and 3 are dropped and 4 is added, which
             // takes the size from 3 to 2.
             commit(m, kContrast, {4});
         },
         {1, 1, 0, 4, 2}},
        {"switch off with a redo side",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1, 2, 3});
             m.currentJobBack(kContrast);
             // Switching off drops level 3, which lay ahead of the position, and keeps 1 and 2.
             // The next case shows that JobOn then finds 2 current.
             m.JobOff(kContrast);
         },
         {0, 0, 0, -1, 2}},
        {"switch on again",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1, 2, 3});
             m.currentJobBack(kContrast);
             m.JobOff(kContrast);
             m.JobOn(kContrast);
         },
         {1, 1, 0, 2, 2}},
        {"switch off while before the first",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1});
             m.currentJobBack(kContrast);
             // Before the first job the whole history lies ahead of the position, so switching off
             // empties it and JobOn has nothing to bring back.
             m.JobOff(kContrast);
             m.JobOn(kContrast);
         },
         {0, 0, 0, -1, 0}},
        {"step forward while off does nothing",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1});
             m.JobOff(kContrast);
             m.currentJobForward(kContrast);
         },
         {0, 0, 0, -1, 1}},
        {"Init empties",
         [](CZQJobManager& m) {
             commit(m, kContrast, {1});
             m.Init();
         },
         {0, 0, 0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZQJobManager m;
        c.run(m);
        const State s = state(m, kContrast);
        EXPECT_EQ(s.on, c.expected.on);
        EXPECT_EQ(s.canBack, c.expected.canBack);
        EXPECT_EQ(s.canForward, c.expected.canForward);
        EXPECT_EQ(s.current, c.expected.current);
        EXPECT_EQ(s.size, c.expected.size);
    }
}

TEST(ZQJobManager, BitsOfNewAndDoneJobs) {
    CZQJobManager m;
    m.setNewJobList(job(kContrast, 1));
    m.setNewJobList(job(kContrast, 2));
    EXPECT_EQ(effective(m, kContrast), 2);
    EXPECT_EQ(status(m, kContrast), -1);
    // Contrast has bit 0x100 in stage 1 and bit 0x200 in stage 4. The commit clears the bits of
    // new work and sets those of done work.
    EXPECT_EQ(m.getNewJobFlg().getFlg(1), 0x100);
    m.reflectNewJobInfo();
    EXPECT_EQ(m.getNewJobFlg().getFlg(1), 0);
    EXPECT_EQ(m.getJobFlg().getFlg(4), 0x200);
    m.currentJobBack(kContrast);
    EXPECT_EQ(effective(m, kContrast), 1);
    // Another level is now current, so the stage 4 correction is marked as work to do again.
    EXPECT_EQ(m.getNewJobFlg().getFlg(4), 0x200);
    m.currentJobBack(kContrast); // before the first: corrections no longer applied, analysis kept
    EXPECT_EQ(m.getJobFlg().getFlg(4), 0);
    EXPECT_EQ(m.getJobFlg().getFlg(1), 0x100);
    m.currentJobForward(kContrast);
    EXPECT_EQ(m.getJobFlg().getFlg(4), 0x200);

    // A preview drops the new jobs and marks their analysis done.
    m.setNewJobList(job(16, 0));
    m.setNewJobList(job(kContrast, 9));
    EXPECT_EQ(effective(m, kContrast), 9);
    // Level 9 is dropped and the committed level 1 counts again, but the stage 0 bit of the kind
    // 16 job is recorded as done.
    m.clearNewJobInfo();
    EXPECT_EQ(effective(m, kContrast), 1);
    EXPECT_EQ(m.getJobFlg().getFlg(0), 0x1);
    EXPECT_EQ(m.getNewJobCount(), 0);

    // Reset keeps the done analysis of stage 0 only.
    m.Reset();
    EXPECT_EQ(m.getJobFlg().getFlg(0), 0x1);
    EXPECT_EQ(m.getJobFlg().getFlg(1), 0);
    EXPECT_EQ(m.history(kContrast).getSize(), 0);

    // Queued by kind alone, the job asks for stage 1 work and for no stage 4 correction.
    m.setNewJobList(7); // re-analysis of brightness
    EXPECT_EQ(m.getNewJobFlg().getFlg(1), 0x80);
    EXPECT_EQ(m.getNewJobFlg().getFlg(4), 0);
}

TEST(ZQJobManager, ListsAndLockedJobs) {
    CZQJobManager m;
    commit(m, 3, {1, 2, 3});
    m.setNewJobList(job(3, 4));
    m.setNewJobList(job(3, 5));
    // Pending jobs come first and the history follows, both from newest to oldest.
    EXPECT_EQ(listed(m, 3), (std::vector<int>{5, 4, 3, 2, 1}));
    CZQClassArray<CZQParamJobInfo, 256> applied;
    // The status list holds committed jobs only, so the two pending ones are missing.
    m.getJobStatus(3, applied);
    EXPECT_EQ(applied.GetSize(), 3);

    // A locked job restored as the only job of its kind.
    CZQJobManager locked;
    CZQParamJobInfo restored = job(5, 7);
    // A flag of 1 locks the job. The kind then counts as on and its status shows level 7, but the
    // effective job and the list leave it out, and neither a step back nor JobOff changes it.
    restored.flag = 1;
    locked.setNewJobList(restored);
    locked.reflectNewJobInfo();
    EXPECT_EQ(locked.isJobOn(5), 1);
    EXPECT_EQ(status(locked, 5), 7);
    EXPECT_EQ(effective(locked, 5), -1);
    EXPECT_EQ(locked.canBack(5), 0);
    locked.currentJobBack(5);
    locked.JobOff(5);
    EXPECT_EQ(status(locked, 5), 7);
    EXPECT_EQ(locked.isJobOn(5), 1);
    EXPECT_EQ(listed(locked, 5), std::vector<int>{});
}

TEST(ZQJobManager, ThirtySixthPendingJobIsRefused) {
    CZQJobManager m;
    for (int i = 0; i < CZQJobManager::kNewJobSlots; ++i)
        m.setNewJobList(job(kContrast, i));
    try {
        // Levels 0 to 34 fill the slots. The refused call leaves the list as it was, so 34 is
        // still the newest level and all 35 jobs can be committed.
        m.setNewJobList(job(kContrast, 99));
        FAIL() << "no exception";
    } catch (const CZQException& e) {
        EXPECT_EQ(e.code, CZQException::ZQEX_PARAMETER);
    }
    EXPECT_EQ(m.getNewJobCount(), 35);
    EXPECT_EQ(effective(m, kContrast), 34);
    m.reflectNewJobInfo();
    EXPECT_EQ(m.history(kContrast).getSize(), 35);
    m.setNewJobList(job(kContrast, 100)); // the slots are free again after the commit
    EXPECT_EQ(effective(m, kContrast), 100);
}

TEST(ZQJobManager, StoredPositionsFollowACut) {
    CZQJobManager m;
    // The kinds use their position in different ways: kind 3 takes corners 0 and 3 as a rectangle,
    // and kind 11 takes corner 0 as a point with its level as the radius.
    CZQParamJobInfo redEye = job(3, 5);
    redEye.position.pt[0] = {100, 50};
    redEye.position.pt[3] = {300, 250};
    CZQParamJobInfo dust = job(11, 10);
    dust.position.pt[0] = {200, 150};
    CZQParamJobInfo skin = job(5, 2);
    skin.position.pt[1] = {300, 50};
    CZQParamJobInfo contrast = job(kContrast, 1);
    contrast.position.pt[0] = {200, 150};
    for (const CZQParamJobInfo& j : {redEye, dust, skin, contrast})
        m.setNewJobList(j);
    m.reflectNewJobInfo();

    CZQTransInfo info;
    info.oldWidth = 400;
    info.oldHeight = 300;
    // A cut of 200 x 200 from (100, 50), halved to 100 x 100. A point maps to (x - 100) x 0.5 and
    // (y - 50) x 0.5, so (300, 250) becomes (100, 100).
    info.cut.pt[0] = {100, 50};
    info.cut.pt[1] = {300, 50};
    info.cut.pt[2] = {100, 250};
    info.cut.pt[3] = {300, 250};
    info.scale = 0.5;
    info.newWidth = 100;
    info.newHeight = 100;
    CZQTransPosition transform(info);
    m.transJobInfo(transform);
    const CZQQuadrangle& r = m.getJobStatus(3)->position;
    EXPECT_EQ(r.pt[0].x, 0);
    EXPECT_EQ(r.pt[3].x, 100);
    EXPECT_EQ(r.pt[3].y, 100);
    EXPECT_EQ(r.pt[1].x, -1); // corners 1 and 2 of a rectangle job are not used
    EXPECT_EQ(m.getJobStatus(11)->position.pt[0].x, 50);
    // The radius shrinks with the scale: 10 x 0.5 = 5.
    EXPECT_EQ(m.getJobStatus(11)->level, 5);
    EXPECT_EQ(m.getJobStatus(5)->position.pt[1].x, 100);
    EXPECT_EQ(m.getJobStatus(kContrast)->position.pt[0].x, 200); // other kinds keep their positions

    CZQClassArray<CZQParamJobInfo, 256> all;
    m.JobOff(5);
    // A kind that is switched off is left out. The others come in rising order of kind, not in the
    // order 3, 11, 6 in which they were queued.
    m.makeJobInfoArray(all);
    ASSERT_EQ(all.GetSize(), 3);
    EXPECT_EQ(all[0].kind, 3);
    EXPECT_EQ(all[1].kind, kContrast);
    EXPECT_EQ(all[2].kind, 11);
}
