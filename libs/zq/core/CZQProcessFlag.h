#pragma once

// One bit word per pipeline stage, saying which work of the stage is to be done (or was done).
// Kinds (0-26) and stages (0-4) are not range-checked: callers pass the fixed job kinds.
class CZQProcessFlag {
public:
    enum JobFlag_t { SENSING = 0, MAKE_PARAM = 1, CORRECT = 2, ADJUST_LATE = 3, ADJUST_FAST = 4 };
    static constexpr int kStages = 5;
    static constexpr int kKinds = 27;

    // The bits each job kind needs in each stage.
    static const int JobFlgTable[kKinds][kStages];

    CZQProcessFlag() = default;
    CZQProcessFlag(const CZQProcessFlag&) = default;
    CZQProcessFlag& operator=(const CZQProcessFlag&) = default;

    int getFlg(int stage) const { return words_[stage]; }
    void setFlg(int stage, int value) { words_[stage] = value; }
    void clearFlg();
    void setUpFlg(int kind);
    void setUpFlg(int kind, int stage);
    void setDownFlg(int kind);
    void setDownFlg(int kind, int stage);
    int isSetUpFlg(int kind, int stage) const;
    int andFlg(int stage, int mask) const { return words_[stage] & mask; }
    int orFlg(int stage, int mask) const { return words_[stage] | mask; }

    CZQProcessFlag operator&(const CZQProcessFlag& other) const;
    CZQProcessFlag operator|(const CZQProcessFlag& other) const;
    CZQProcessFlag& operator&=(const CZQProcessFlag& other);
    CZQProcessFlag& operator|=(const CZQProcessFlag& other);

private:
    int words_[kStages] = {};
};
