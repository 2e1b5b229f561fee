/*
 * Checks the job list behind undo and redo, and the job record it stores. The list runs from
 * oldest to newest, and a separate current position marks the last job in effect, with null
 * meaning that none is. `backCurrent` and `forwardCurrent` move this position, and
 * `deleteDisableJob` removes the jobs newer than it. `push` appends without moving it, so a caller
 * must set the position itself. A second, independent iterator walks from newest to oldest.
 */
#include "CZQDoublyList.h"
#include "CZQParamJobInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using List = CZQDoublyList<CZQParamJobInfo>;

// A list of jobs with the given levels, oldest first.
void fill(List& list, const std::vector<int>& levels) {
    // Appends to whatever the list already holds; one case below uses this to add a fourth job.
    for (int level : levels) {
        CZQParamJobInfo job;
        job.kind = 6;
        job.level = level;
        list.push(job);
    }
}

// -1 stands for a null current and cannot be mistaken for a level, since the tests use positive
// ones.
int currentLevel(List& list) {
    const CZQParamJobInfo* job = list.getCurrent();
    return job ? job->level : -1;
}

// Moves the list's own iterator and leaves it at the end, where `getIteratorJob` returns null and
// stops the loop.
std::vector<int> levelsNewestFirst(List& list) {
    std::vector<int> out;
    for (list.setIteratorStart(); list.getIteratorJob(); list.nextIterator())
        out.push_back(list.getIteratorJob()->level);
    return out;
}

} // namespace

// Each row starts from a fresh list of three. `setUp` places the current position, `step` performs
// the call under test, and the size and current level are checked afterwards. Steps without a
// result of their own return true, so for them the last two columns do the checking.
TEST(ZQDoublyList, UndoRedoCases) {
    const struct {
        const char* name;
        std::function<void(List&)> setUp; // on a list of levels 1, 2, 3, current null
        std::function<bool(List&)> step;
        bool stepResult;
        int size;
        int current; // level of the current job, -1 for none
    } cases[] = {
        {"deleteDisableJob with current null empties", [](List&) {},
         [](List& l) {
             // With a null current every job counts as undone, so all three go.
             l.deleteDisableJob();
             return true;
         },
         true, 0, -1},
        {"deleteDisableJob with current at last changes nothing", [](List& l) { l.setCurrentStart(); },
         [](List& l) {
             l.deleteDisableJob();
             return true;
         },
         true, 3, 3},
        {"deleteDisableJob drops the undone jobs",
         [](List& l) {
             // Current starts at level 3 and goes back to 2 and then 1. Levels 2 and 3 are then
             // undone, and the step removes them.
             l.setCurrentStart();
             l.backCurrent();
             l.backCurrent();
         },
         [](List& l) {
             l.deleteDisableJob();
             return true;
         },
         true, 1, 1},
        {"forwardCurrent from null moves to the first", [](List&) {},
         [](List& l) { return l.forwardCurrent(); }, true, 3, 1},
        {"forwardCurrent at the last returns false", [](List& l) { l.setCurrentStart(); },
         [](List& l) { return l.forwardCurrent(); }, false, 3, 3},
        {"canForwardCurrent does not move",
         [](List& l) {
             // Current is at 2 and 3 lies ahead, so the answer is true, while the level check
             // proves that asking did not move it.
             l.setCurrentStart();
             l.backCurrent();
         },
         [](List& l) { return l.canForwardCurrent(); }, true, 3, 2},
        {"backCurrent at the first makes current null",
         [](List& l) {
             // Ends on the oldest job. One more step back does not stop there but leaves no
             // current job, the state in which everything is undone.
             l.setCurrentStart();
             l.backCurrent();
             l.backCurrent();
         },
         [](List& l) {
             l.backCurrent();
             return l.getCurrent() == nullptr;
         },
         true, 3, -1},
        {"backCurrent with current null stays null", [](List&) {},
         [](List& l) {
             l.backCurrent();
             return l.getCurrent() == nullptr;
         },
         true, 3, -1},
        {"push does not move current", [](List& l) { l.setCurrentStart(); },
         [](List& l) {
             // Size grows to 4 while current stays at level 3, so the new job lies ahead of it and
             // can be reached by moving forward.
             fill(l, {4});
             return true;
         },
         true, 4, 3},
        {"setCurrentNULL", [](List& l) { l.setCurrentStart(); },
         [](List& l) {
             // From null, forward is possible as long as the list has a job, because the next one
             // is the oldest.
             l.setCurrentNULL();
             return l.canForwardCurrent();
         },
         true, 3, -1},
        {"pop of the current node leaves its predecessor current", [](List& l) { l.setCurrentStart(); },
         [](List& l) {
             // `pop` takes the newest job, here also the current one. Current must fall back to
             // level 2, or it would point to a removed node.
             l.pop();
             return true;
         },
         true, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        List list;
        fill(list, {1, 2, 3});
        c.setUp(list);
        EXPECT_EQ(c.step(list), c.stepResult);
        EXPECT_EQ(list.getSize(), c.size);
        EXPECT_EQ(currentLevel(list), c.current);
    }
}

TEST(ZQDoublyList, IteratorAndEnds) {
    // On an empty list the getters return null and the forward calls return false, without a size
    // check by the caller.
    List list;
    EXPECT_EQ(list.getBack(), nullptr);
    EXPECT_EQ(list.getCurrent(), nullptr);
    EXPECT_FALSE(list.canForwardCurrent());
    EXPECT_FALSE(list.forwardCurrent());
    fill(list, {1, 2, 3});
    // The back is the oldest job, the opposite end from where the iterator starts.
    EXPECT_EQ(list.getBack()->level, 1);
    EXPECT_EQ(levelsNewestFirst(list), (std::vector<int>{3, 2, 1}));
    list.setCurrentStart();
    list.backCurrent();
    // Starts the iterator at the current job, level 2 after one step back, instead of at the
    // newest.
    list.setIteratorCurrent();
    EXPECT_EQ(list.getIteratorJob()->level, 2);
    // The iterator still stands on the level 2 job, so removal must reset it as well; otherwise
    // the next read would use a freed node.
    list.RemoveAll();
    EXPECT_EQ(list.getSize(), 0);
    EXPECT_EQ(list.getIteratorJob(), nullptr);
    EXPECT_EQ(levelsNewestFirst(list), std::vector<int>{});
}

TEST(ZQJobInfo, FreshRecordAndCopies) {
    // A new record has -1 in its position coordinates, which tells an unset corner from a real one
    // at 0, and zero elsewhere.
    CZQParamJobInfo fresh;
    EXPECT_EQ(fresh.kind, 0);
    EXPECT_EQ(fresh.level, 0);
    EXPECT_EQ(fresh.flag, 0);
    for (const CZQPoint& p : fresh.position.pt) {
        EXPECT_EQ(p.x, -1);
        EXPECT_EQ(p.y, -1);
    }
    for (int v : fresh.data)
        EXPECT_EQ(v, 0);

    CZQParamJobInfo job;
    job.kind = 11;
    job.level = 25;
    job.position.pt[0] = {40, 50};
    job.data[22] = 7;
    job.flag = 1;
    CZQParamJobInfo copy;
    // `copy` already exists, so this runs assignment, not construction. Corner 3 was not set and
    // must arrive as -1.
    copy = job;
    EXPECT_EQ(copy.kind, 11);
    EXPECT_EQ(copy.level, 25);
    EXPECT_EQ(copy.position.pt[0].y, 50);
    EXPECT_EQ(copy.position.pt[3].x, -1);
    EXPECT_EQ(copy.data[22], 7);
    EXPECT_EQ(copy.flag, 1);
    // Self-assignment must leave the record intact.
    copy = copy;
    EXPECT_EQ(copy.level, 25);

    List list;
    list.push(job);
    job.level = 1; // the list holds its own copy
    EXPECT_EQ(list.getBack()->level, 25);
}
