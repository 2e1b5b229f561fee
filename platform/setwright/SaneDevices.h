#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qlr {

// What the device database needs of one SANE option descriptor.
struct SaneOptionInfo {
    enum class Constraint { None, Range, WordList, StringList };
    QString name;
    bool isFixed = false; // SANE_TYPE_FIXED (values are reals), else integer or string
    bool isString = false;
    bool isMM = false;  // unit millimetre
    bool isDPI = false; // unit dots per inch
    Constraint constraint = Constraint::None;
    double min = 0, max = 0, quant = 0;
    QList<double> words;
    QStringList strings;
};

struct SaneDeviceInfo {
    QString name; // the SANE device name, e.g. "test:0" or "net:host:backend:..."
    QString vendor;
    QString model;
    QString type;
    std::vector<SaneOptionInfo> options;
    bool optionsRead = false;

    const SaneOptionInfo* option(const QString& optionName) const;
};

// The devices SANE reports now (local and network), without their options.
std::vector<SaneDeviceInfo> listSaneDevices();
// Opens the device only to read its option descriptors, then closes it. False when it cannot be
// opened (busy, gone); the list is then empty.
bool readSaneOptions(const QString& deviceName, std::vector<SaneOptionInfo>& options);

} // namespace qlr
