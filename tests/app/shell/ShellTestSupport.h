#pragma once

#include "TestSupport.h"

#include <QTemporaryDir>

#include <memory>

namespace qlr::test {

// A fresh global record and launch state, with the process-information file in a private
// temporary folder of the test.
class ShellState {
public:
    ShellState();
    ~ShellState();
    QString root() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    ScopedEnv env_;
};

} // namespace qlr::test
