/*
 * Asks libsane which devices exist and, in a separate step, what options one device offers. Both
 * functions first acquire the shared session and hold it in a local until they return, so every
 * libsane call runs while it is held. Listing fills only the four name strings of each device.
 * Reading options opens the named device, turns its descriptors into plain Qt values and closes it
 * again.
 */
#include "SaneDevices.h"

#include "SaneSession.h"

#include <sane/sane.h>

namespace qlr {

// The pointer refers into the options vector, so it dangles once that vector is changed or
// destroyed. Null also results when no options have been read yet.
const SaneOptionInfo* SaneDeviceInfo::option(const QString& optionName) const {
    for (const SaneOptionInfo& o : options)
        if (o.name == optionName)
            return &o;
    return nullptr;
}

namespace {

QString text(SANE_String_Const s) {
    return s ? QString::fromUtf8(s) : QString();
}

// Closes the handle on every path out.
class SaneHandle {
public:
    explicit SaneHandle(const QString& name) {
        if (sane_open(name.toUtf8().constData(), &handle_) != SANE_STATUS_GOOD)
            handle_ = nullptr;
    }
    ~SaneHandle() {
        if (handle_)
            sane_close(handle_);
    }
    SaneHandle(const SaneHandle&) = delete;
    SaneHandle& operator=(const SaneHandle&) = delete;
    SANE_Handle get() const { return handle_; }

private:
    SANE_Handle handle_ = nullptr;
};

} // namespace

std::vector<SaneDeviceInfo> listSaneDevices() {
    std::vector<SaneDeviceInfo> out;
    // One libsane session for the whole process, shared with the scanning layer.
    const auto session = brisko::SaneSession::acquire();
    if (!session->ok())
        return out;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return out;
    // The array ends with a null pointer and belongs to libsane, which may replace it at the next
    // query, so the strings are copied out here.
    for (int i = 0; list[i]; ++i) {
        SaneDeviceInfo d;
        d.name = text(list[i]->name);
        d.vendor = text(list[i]->vendor);
        d.model = text(list[i]->model);
        d.type = text(list[i]->type);
        if (!d.name.isEmpty())
            out.push_back(std::move(d));
    }
    return out;
}

bool readSaneOptions(const QString& deviceName, std::vector<SaneOptionInfo>& options) {
    options.clear();
    // One libsane session for the whole process, shared with the scanning layer.
    const auto session = brisko::SaneSession::acquire();
    if (!session->ok())
        return false;
    // Declared after the session so that it is destroyed first: the device is closed while the
    // session is still held.
    SaneHandle handle(deviceName);
    if (!handle.get())
        return false;
    // Option 0 holds the number of options, so reading starts at 1 and ends at the first index
    // without a descriptor.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle.get(), i);
        if (!d)
            break;
        if (!d->name || d->type == SANE_TYPE_GROUP || d->type == SANE_TYPE_BUTTON ||
            !SANE_OPTION_IS_ACTIVE(d->cap))
            continue;
        SaneOptionInfo o;
        o.name = QString::fromUtf8(d->name);
        o.isFixed = d->type == SANE_TYPE_FIXED;
        o.isString = d->type == SANE_TYPE_STRING;
        o.isMM = d->unit == SANE_UNIT_MM;
        o.isDPI = d->unit == SANE_UNIT_DPI;
        // Fixed-point words carry 16 fraction bits: 14090240 / 65536 gives 215.0. Other words
        // convert unchanged.
        auto value = [&](SANE_Word w) { return o.isFixed ? SANE_UNFIX(w) : static_cast<double>(w); };
        switch (d->constraint_type) {
        case SANE_CONSTRAINT_RANGE:
            if (d->constraint.range) {
                o.constraint = SaneOptionInfo::Constraint::Range;
                o.min = value(d->constraint.range->min);
                o.max = value(d->constraint.range->max);
                o.quant = value(d->constraint.range->quant);
            }
            break;
        case SANE_CONSTRAINT_WORD_LIST:
            if (d->constraint.word_list) {
                o.constraint = SaneOptionInfo::Constraint::WordList;
                // Element 0 is the count, not a choice: {3, 75, 150, 300} yields 75, 150 and 300.
                const SANE_Word n = d->constraint.word_list[0];
                for (SANE_Word k = 1; k <= n; ++k)
                    o.words.append(value(d->constraint.word_list[k]));
            }
            break;
        case SANE_CONSTRAINT_STRING_LIST:
            if (d->constraint.string_list) {
                o.constraint = SaneOptionInfo::Constraint::StringList;
                for (int k = 0; d->constraint.string_list[k]; ++k)
                    o.strings.append(QString::fromUtf8(d->constraint.string_list[k]));
            }
            break;
        default:
            break;
        }
        options.push_back(std::move(o));
    }
    return true;
}

} // namespace qlr
