#pragma once

#include "SuperviewKeeper.h"

namespace qlr {

// mHide/mShow for the older pages' views: hiding leaves the parent, showing comes back to it.
// Both act only when the state changes, so repeated calls neither lose the parent nor stack up.
template <class Base> class Showable : public Base {
public:
    using Base::Base;

    void mHide() {
        keeper_.hide(this);
        mVisible = false;
    }
    void mShow() {
        keeper_.show(this);
        mVisible = true;
    }
    bool mIsVisible() const { return mVisible; }
    QWidget* mSavedSuperview() const { return keeper_.savedSuperview(); }

protected:
    void rememberSuperview() { keeper_.remember(this); }

    SuperviewKeeper keeper_;
    bool mVisible = true;
};

} // namespace qlr
