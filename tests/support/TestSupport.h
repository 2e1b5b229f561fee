#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace qlr::test {

// Sets environment variables for the life of the object and restores them afterwards.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const char* name, const QString& value) { set(name, value); }
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    void set(const char* name, const QString& value);
    void unset(const char* name);

private:
    struct Saved {
        QByteArray name;
        std::optional<QByteArray> value;
    };
    void remember(const char* name);
    std::vector<Saved> saved_;
};

// Writes bytes to a file, creating its folder; fails the current test on error.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

} // namespace qlr::test
