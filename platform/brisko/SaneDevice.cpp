/*
 * Opens a scanner through SANE and turns option access by name or index into sane_control_option
 * calls. Each access looks up the descriptor again, checks type and state, and converts between
 * SANE words and doubles, strings or variants. setValue() sends numbers and text through
 * setNumber() and setString(), so edits by index get the same constraint handling as settings by
 * name. The device holds the shared session for as long as its handle is open.
 */
#include "SaneDevice.h"

#include "SaneSession.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qlr::brisko {

namespace {

// Fixed options store 16 fractional bits in the word, so 98304 reads as 1.5; other words are taken
// as plain integers.
double toDouble(const SANE_Option_Descriptor* d, SANE_Word w) {
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w);
}

SANE_Word toWord(const SANE_Option_Descriptor* d, double v) {
    return d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : SANE_Word(std::lround(v));
}

// The allowed value nearest to v.
double constrain(const SANE_Option_Descriptor* d, double v) {
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range* r = d->constraint.range;
        const double lo = toDouble(d, r->min), hi = toDouble(d, r->max), q = toDouble(d, r->quant);
        v = std::clamp(v, lo, hi);
        // Steps count from the minimum, not from zero. With a range of 50 to 1200 and a step of
        // 100, 1180 becomes 50 + 11 * 100 = 1150, while 1200 rounds up to 1250 and is cut back to
        // 1200. A step of 0 means that any value in the range will do.
        if (q > 0)
            v = std::min(hi, lo + std::round((v - lo) / q) * q);
    } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* list = d->constraint.word_list;
        double best = v, bestDistance = -1;
        // Element 0 holds the number of entries, so the values start at 1. On a tie the earlier
        // entry wins: 150 against 100 and 200 gives 100. An empty list leaves v as it was.
        for (int i = 1; i <= list[0]; ++i) {
            const double c = toDouble(d, list[i]);
            if (bestDistance < 0 || std::fabs(c - v) < bestDistance) {
                best = c;
                bestDistance = std::fabs(c - v);
            }
        }
        v = best;
    }
    return v;
}

} // namespace

// Success shows in the returned pointer: a good status with a null handle still yields nullptr.
// The constructor is private, which rules out make_shared here.
std::shared_ptr<SaneDevice> SaneDevice::open(const QByteArray& name, SANE_Status* status) {
    auto session = SaneSession::acquire();
    if (!session->ok()) {
        *status = SANE_STATUS_IO_ERROR;
        return nullptr;
    }
    SANE_Handle h = nullptr;
    *status = sane_open(name.constData(), &h);
    if (*status != SANE_STATUS_GOOD || !h)
        return nullptr;
    return std::shared_ptr<SaneDevice>(new SaneDevice(std::move(session), h, name));
}

SaneDevice::SaneDevice(std::shared_ptr<SaneSession> session, SANE_Handle handle, QByteArray name)
    : session_(std::move(session)), handle_(handle), name_(std::move(name)) {}

// Ends a scan that may still be running before the handle is closed. session_ is released after
// this body, so the session is still held during both calls.
SaneDevice::~SaneDevice() {
    sane_cancel(handle_);
    sane_close(handle_);
}

// Option 0 holds the number of options, itself included. A failed read counts as no options.
int SaneDevice::optionCount() const {
    SANE_Int count = 0;
    if (sane_control_option(handle_, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return count;
}

// Searches from 1, past the count option, and skips options without a name. Nothing is cached, so
// an option list changed by the last setting is seen on the next call.
int SaneDevice::optionIndex(const char* name) const {
    const int count = optionCount();
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle_, i);
        if (d && d->name && std::strcmp(d->name, name) == 0)
            return i;
    }
    return -1;
}

// Accepting a negative index lets callers pass the result of optionIndex() straight in and test
// only for null.
const SANE_Option_Descriptor* SaneDevice::descriptor(int index) const {
    return index < 0 ? nullptr : sane_get_option_descriptor(handle_, index);
}

bool SaneDevice::isSettable(int index) const {
    const SANE_Option_Descriptor* d = descriptor(index);
    return d && SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap);
}

SANE_Status SaneDevice::setNumber(const char* name, double value, SANE_Int* info) {
    const int i = optionIndex(name);
    const SANE_Option_Descriptor* d = descriptor(i);
    // A missing or non-numeric option gives UNSUPPORTED, while one that exists but cannot be set
    // now gives INVAL, so callers can tell the two apart.
    if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED))
        return SANE_STATUS_UNSUPPORTED;
    if (!isSettable(i))
        return SANE_STATUS_INVAL;
    // size is in bytes and may cover an array: 16 bytes make four words, and each gets the same
    // value.
    std::vector<SANE_Word> words(std::max<size_t>(1, d->size / sizeof(SANE_Word)),
                                 toWord(d, constrain(d, value)));
    return sane_control_option(handle_, i, SANE_ACTION_SET_VALUE, words.data(), info);
}

SANE_Status SaneDevice::setString(const char* name, const QByteArray& value, SANE_Int* info) {
    const int i = optionIndex(name);
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d || d->type != SANE_TYPE_STRING)
        return SANE_STATUS_UNSUPPORTED;
    if (!isSettable(i))
        return SANE_STATUS_INVAL;
    // Covers the option's declared size even when the text is shorter: size 8 with "Gray" gives 8
    // bytes, the rest zero. Longer text enlarges the buffer and still ends in a zero.
    std::vector<char> buffer(std::max<size_t>(d->size, value.size() + 1), 0);
    std::memcpy(buffer.data(), value.constData(), std::min<size_t>(value.size(), buffer.size() - 1));
    return sane_control_option(handle_, i, SANE_ACTION_SET_VALUE, buffer.data(), info);
}

std::optional<double> SaneDevice::number(const char* name) const {
    const int i = optionIndex(name);
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || !SANE_OPTION_IS_ACTIVE(d->cap))
        return std::nullopt;
    // The buffer must hold the whole array, as the backend fills all of it, though just the first
    // word is returned.
    std::vector<SANE_Word> words(std::max<size_t>(1, d->size / sizeof(SANE_Word)));
    if (sane_control_option(handle_, i, SANE_ACTION_GET_VALUE, words.data(), nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return toDouble(d, words[0]);
}

std::optional<QByteArray> SaneDevice::string(const char* name) const {
    const int i = optionIndex(name);
    const SANE_Option_Descriptor* d = descriptor(i);
    if (!d || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_ACTIVE(d->cap))
        return std::nullopt;
    // The extra byte keeps the text terminated even if the backend fills all size bytes.
    std::vector<char> buffer(d->size + 1, 0);
    if (sane_control_option(handle_, i, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return QByteArray(buffer.data());
}

QStringList SaneDevice::stringList(const char* name) const {
    QStringList out;
    const SANE_Option_Descriptor* d = descriptor(optionIndex(name));
    // The list ends with a null pointer. Other kinds of option, and missing ones, give an empty
    // list.
    if (d && d->type == SANE_TYPE_STRING && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
            out << QString::fromUtf8(*s);
    return out;
}

std::optional<std::pair<double, double>> SaneDevice::range(const char* name) const {
    const SANE_Option_Descriptor* d = descriptor(optionIndex(name));
    if (!d || d->constraint_type != SANE_CONSTRAINT_RANGE)
        return std::nullopt;
    return std::make_pair(toDouble(d, d->constraint.range->min), toDouble(d, d->constraint.range->max));
}

QVariant SaneDevice::value(int index) const {
    const SANE_Option_Descriptor* d = descriptor(index);
    // Options without a size, such as buttons, have no value to read.
    if (!d || !SANE_OPTION_IS_ACTIVE(d->cap) || d->size <= 0)
        return {};
    std::vector<char> buffer(d->size + 1, 0);
    if (sane_control_option(handle_, index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return {};
    SANE_Word w = 0;
    // Copied out because a char buffer need not be aligned for a SANE_Word. For an array this
    // takes the first element.
    std::memcpy(&w, buffer.data(), std::min<size_t>(sizeof w, d->size));
    switch (d->type) {
    case SANE_TYPE_BOOL:
        return bool(w);
    case SANE_TYPE_INT:
        return int(w);
    case SANE_TYPE_FIXED:
        return SANE_UNFIX(w);
    case SANE_TYPE_STRING:
        return QString::fromUtf8(buffer.data());
    default:
        return {};
    }
}

SANE_Status SaneDevice::setValue(int index, const QVariant& value, SANE_Int* info) {
    const SANE_Option_Descriptor* d = descriptor(index);
    if (!d)
        return SANE_STATUS_INVAL;
    if (!isSettable(index))
        return SANE_STATUS_INVAL;
    switch (d->type) {
    case SANE_TYPE_BOOL: {
        SANE_Word w = value.toBool() ? SANE_TRUE : SANE_FALSE;
        return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, &w, info);
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED:
        return setNumber(d->name, value.toDouble(), info);
    case SANE_TYPE_STRING: {
        const QByteArray text = value.toString().toUtf8();
        // Text outside the list of choices is refused here, before it reaches the backend.
        if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST &&
            !stringList(d->name).contains(value.toString()))
            return SANE_STATUS_INVAL;
        return setString(d->name, text, info);
    }
    case SANE_TYPE_BUTTON:
        // Pressing a button carries no value, hence the null pointer.
        return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, nullptr, info);
    default:
        return SANE_STATUS_UNSUPPORTED;
    }
}

void SaneDevice::cancel() {
    sane_cancel(handle_);
}

} // namespace qlr::brisko
