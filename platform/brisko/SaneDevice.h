#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include <sane/sane.h>

#include <memory>
#include <optional>

namespace qlr::brisko {

class SaneSession;

// Owns one open SANE handle (closed in the destructor) and reads and writes its options by name.
// Options are touched by one thread at a time: the caller's before a scan, the scan thread during it;
// cancel() may be called from any thread.
class SaneDevice {
public:
    static std::shared_ptr<SaneDevice> open(const QByteArray& name, SANE_Status* status);
    ~SaneDevice();
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;

    SANE_Handle handle() const { return handle_; }
    const QByteArray& name() const { return name_; }

    int optionCount() const;
    int optionIndex(const char* name) const; // -1 when the device has no such option
    const SANE_Option_Descriptor* descriptor(int index) const;
    bool isSettable(int index) const; // active and software-settable

    // Numbers go to int and fixed options alike, clamped and snapped to the option's constraint.
    SANE_Status setNumber(const char* name, double value, SANE_Int* info = nullptr);
    SANE_Status setString(const char* name, const QByteArray& value, SANE_Int* info = nullptr);
    std::optional<double> number(const char* name) const;
    std::optional<QByteArray> string(const char* name) const;
    QStringList stringList(const char* name) const;                         // choices of a string-list option
    std::optional<std::pair<double, double>> range(const char* name) const; // of a range constraint

    // Any option by index, as the option dialog edits them (bool, int, fixed as double, string).
    QVariant value(int index) const;
    SANE_Status setValue(int index, const QVariant& value, SANE_Int* info = nullptr);

    void cancel();

private:
    SaneDevice(std::shared_ptr<SaneSession> session, SANE_Handle handle, QByteArray name);
    std::shared_ptr<SaneSession> session_;
    SANE_Handle handle_ = nullptr;
    QByteArray name_;
};

} // namespace qlr::brisko
