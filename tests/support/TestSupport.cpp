/*
 * Logs each environment change so the destructor can undo it, and reads and writes whole files for
 * tests.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdlib>

namespace qlr::test {

ScopedEnv::~ScopedEnv() {
    // Newest first, so the oldest value wins: A=1 set to 2, then 3, logs 1, 2 and is restored as
    // 2, then 1.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->value)
            setenv(it->name.constData(), it->value->constData(), 1);
        else
            unsetenv(it->name.constData());
    }
}

void ScopedEnv::remember(const char* name) {
    const char* old = std::getenv(name);
    // Copies the value, as setenv may invalidate old; nullopt means unset, unlike an empty value.
    saved_.push_back({QByteArray(name), old ? std::optional<QByteArray>(QByteArray(old)) : std::nullopt});
}

void ScopedEnv::set(const char* name, const QString& value) {
    remember(name);
    setenv(name, value.toUtf8().constData(), 1);
}

void ScopedEnv::unset(const char* name) {
    remember(name);
    unsetenv(name);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT leaves only this function; the caller carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace qlr::test
