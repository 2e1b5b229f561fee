/*
 * Reads and writes a narrow form of XML property list by scanning the text directly: one
 * dictionary of plain keys with simple values. walk drives a Cursor through the document and hands
 * each pair to a visitor supplied by the scan functions, which give up on any construct outside
 * that form. The views they return point into the caller's xml, which must outlive them.
 * writeDataPlist lays base64 out in fixed lines, canonicalBase64 tests for exactly that layout,
 * and decodeBase64 accepts looser spacing between groups.
 */
#include "XmlPlistScan.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qlr::sorvik {

namespace {

// The four white-space characters of XML; isspace would also take form feeds and depends on the
// locale.
bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Holds the part of the text not read yet. take and skipPast leave it unchanged when they fail, so
// alternatives can be tried in turn; content may already have moved, so the scan has to end there.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest(text) {}

    void skipSpace() {
        size_t i = 0;
        while (i < rest.size() && space(rest[i]))
            ++i;
        rest.remove_prefix(i);
    }
    bool take(std::string_view literal) {
        if (!rest.starts_with(literal))
            return false;
        rest.remove_prefix(literal.size());
        return true;
    }
    bool skipPast(std::string_view literal) {
        const size_t at = rest.find(literal);
        if (at == std::string_view::npos)
            return false;
        rest.remove_prefix(at + literal.size());
        return true;
    }
    // Text up to the next '<', which must open `close`; false when the text holds an entity.
    bool content(std::string_view close, std::string_view& text) {
        // The next '<' ends the text, so a nested element, comment or CDATA section fails in
        // take(close) below.
        const void* lt = std::memchr(rest.data(), '<', rest.size());
        if (!lt)
            return false;
        const size_t length = static_cast<size_t>(static_cast<const char*>(lt) - rest.data());
        text = rest.substr(0, length);
        // An entity would need decoding, but the result is a view of the raw input.
        if (std::memchr(text.data(), '&', text.size()))
            return false;
        rest.remove_prefix(length);
        return take(close);
    }
    bool atEnd() const { return rest.empty(); }
    std::string_view remaining() const { return rest; }

private:
    std::string_view rest;
};

enum class Kind { Data, Other };

// Accepts only the plainest spelling of five value types; arrays, nested dictionaries, dates,
// reals and tags with attributes return false. The two booleans leave text untouched.
bool value(Cursor& in, Kind& kind, std::string_view& text) {
    if (in.take("<data>")) {
        kind = Kind::Data;
        return in.content("</data>", text);
    }
    kind = Kind::Other;
    if (in.take("<string>"))
        return in.content("</string>", text);
    if (in.take("<integer>")) {
        if (!in.content("</integer>", text) || text.empty())
            return false;
        // "+5" and " 5" are refused, as a sign other than minus and white space are not taken.
        for (size_t i = 0; i < text.size(); ++i)
            if (!((text[i] >= '0' && text[i] <= '9') || (i == 0 && text[i] == '-')))
                return false;
        return true;
    }
    return in.take("<true/>") || in.take("<false/>");
}

constexpr size_t kLine = 68; // base64 characters per line at the first level

// Maps a byte to its base64 value, 'A' to 0 and '/' to 63, and everything else, '=' included, to
// -1. The negative marker lets callers OR several lookups and test the sign once.
constexpr std::array<int8_t, 256> kDigits = [] {
    std::array<int8_t, 256> digits{};
    digits.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        digits[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return digits;
}();

} // namespace

namespace {

// Walks the top-level dictionary of a plain property list, handing each key, whether its value is
// data, and the value's text to `visit`; false for any other form.
template <typename Visit> bool walk(std::string_view xml, Visit visit) {
    // The visitor may have seen pairs before false comes back, so what it stored counts only when
    // the walk returns true.
    Cursor in(xml);
    in.skipSpace();
    if (in.take("<?xml") && !in.skipPast("?>"))
        return false;
    in.skipSpace();
    if (in.take("<!DOCTYPE")) {
        const std::string_view rest = in.remaining();
        const size_t close = rest.find('>');
        // A '[' opens an internal subset, which can declare entities and contain '>' itself, so
        // the first '>' need not end the declaration.
        if (close == std::string_view::npos || rest.substr(0, close).find('[') != std::string_view::npos)
            return false;
        in.skipPast(">");
    }
    in.skipSpace();
    if (!in.take("<plist"))
        return false;
    {
        const std::string_view rest = in.remaining();
        const size_t close = rest.find('>');
        // Refuses a self-closing plist element and longer names such as "plists". A bare plist
        // tag, where close is 0, passes, as does one with attributes after white space.
        if (close == std::string_view::npos || (close > 0 && rest[close - 1] == '/') ||
            (close > 0 && !space(rest[0])))
            return false;
        in.skipPast(">");
    }
    in.skipSpace();
    if (!in.take("<dict>"))
        return false;
    while (true) {
        in.skipSpace();
        if (in.take("</dict>"))
            break;
        std::string_view name;
        // An empty key, or one with white space at either end, ends the scan instead of being
        // trimmed.
        if (!in.take("<key>") || !in.content("</key>", name) || name.empty() || space(name.front()) ||
            space(name.back()))
            return false;
        in.skipSpace();
        Kind kind;
        std::string_view text;
        if (!value(in, kind, text) || !visit(name, kind == Kind::Data, text))
            return false;
    }
    in.skipSpace();
    if (!in.take("</plist>"))
        return false;
    in.skipSpace();
    // Anything but white space after the closing tag makes the result false, even a comment.
    return in.atEnd();
}

// Keys written as they are: no markup characters and no control characters.
bool plainKey(std::string_view key) {
    // Bytes from 0x80 up pass, so UTF-8 keys are accepted; without the cast they could be negative
    // and count as control characters.
    for (char c : key)
        if (c == '<' || c == '>' || c == '&' || c == '"' || c == '\'' ||
            static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return !key.empty();
}

} // namespace

// The walk goes on to the end after the key is found, so an answer other than Unknown means the
// whole document was read. base64 is the raw text between the tags, white space included, and is
// meant for use only with Found.
ScanResult scanPlistData(std::string_view xml, std::string_view key, std::string_view& base64) {
    bool found = false;
    bool isData = false;
    const bool plain = walk(xml, [&](std::string_view name, bool data, std::string_view text) {
        if (name != key)
            return true;
        if (found) // which of two equal keys counts is the full parser's business
            return false;
        found = true;
        isData = data;
        base64 = text;
        return true;
    });
    if (!plain)
        return ScanResult::Unknown;
    if (!found)
        return ScanResult::NoKey;
    return isData ? ScanResult::Found : ScanResult::NotData;
}

// Stricter than scanPlistData: a value that is not data, a key that writeDataPlist would refuse or
// a repeated key fails the whole scan. After false, entries may hold a partial list.
bool scanDataPlist(std::string_view xml,
                   std::vector<std::pair<std::string_view, std::string_view>>& entries) {
    entries.clear();
    return walk(xml, [&](std::string_view name, bool data, std::string_view text) {
        if (!data || !plainKey(name))
            return false;
        for (const auto& entry : entries)
            if (entry.first == name)
                return false;
        entries.emplace_back(name, text);
        return true;
    });
}

// The keys are tested before xml is cleared, so false leaves the caller's string as it was.
bool writeDataPlist(const std::vector<PlistDataValue>& entries, std::string& xml) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t size = 256;
    for (const PlistDataValue& entry : entries) {
        if (!plainKey(entry.key))
            return false;
        // Each started group of 3 bytes makes 4 characters, so 100 bytes give 136. The reserve
        // then allows 136 / 68 + 1 = 3 lines of tab and line feed, one more than needed.
        const size_t chars = (entry.bytes.size() + 2) / 3 * 4;
        size += entry.key.size() + 32 + entry.laidOut.size() + chars + (chars / kLine + 1) * 2;
    }
    xml.clear();
    xml.reserve(size);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    char line[kLine];
    for (const PlistDataValue& entry : entries) {
        xml += "\t<key>";
        xml += entry.key;
        xml += "</key>\n\t<data>";
        // Text already laid out goes in unchanged, so it must bring its own leading line feed and
        // closing tab, the form that canonicalBase64 tests.
        if (entry.isLaidOut) {
            xml += entry.laidOut;
            xml += "</data>\n";
            continue;
        }
        xml += '\n';
        const auto* p = reinterpret_cast<const unsigned char*>(entry.bytes.data());
        size_t left = entry.bytes.size();
        while (left) {
            size_t n = 0;
            // kLine is a multiple of 4, so a group never crosses a line; a full line carries 51
            // bytes.
            while (n < kLine && left >= 3) {
                const uint32_t bits = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                line[n] = kAlphabet[bits >> 18];
                line[n + 1] = kAlphabet[(bits >> 12) & 63];
                line[n + 2] = kAlphabet[(bits >> 6) & 63];
                line[n + 3] = kAlphabet[bits & 63];
                n += 4;
                p += 3;
                left -= 3;
            }
            // Room in the line means that fewer than 3 bytes are left, so this pads: "Ma" becomes
            // "TWE=" and "M" becomes "TQ==". After a full line the rest waits for the next one, so
            // 52 bytes make a line of 68 characters and one of 4.
            if (n < kLine && left) {
                const uint32_t bits = (uint32_t(p[0]) << 16) | (left == 2 ? uint32_t(p[1]) << 8 : 0);
                line[n] = kAlphabet[bits >> 18];
                line[n + 1] = kAlphabet[(bits >> 12) & 63];
                line[n + 2] = left == 2 ? kAlphabet[(bits >> 6) & 63] : '=';
                line[n + 3] = '=';
                n += 4;
                p += left;
                left = 0;
            }
            xml += '\t';
            xml.append(line, n);
            xml += '\n';
        }
        xml += "\t</data>\n";
    }
    xml += "</dict>\n</plist>\n";
    return true;
}

// True when text is laid out as writeDataPlist does it, so that it can be written back as it is.
// Empty data is a line feed and a tab and skips the loop.
bool canonicalBase64(std::string_view text) {
    // "\n", then a tab, up to kLine characters and a line feed per line (every line but the last
    // full), then a tab.
    if (text.size() < 2 || text.front() != '\n' || text.back() != '\t')
        return false;
    size_t at = 1;
    const size_t end = text.size() - 1;
    while (at < end) {
        if (text[at] != '\t')
            return false;
        ++at;
        const size_t stop = text.find('\n', at);
        if (stop == std::string_view::npos || stop >= end + 1)
            return false;
        const size_t n = stop - at;
        // Only the last line may be short, and it too must consist of whole groups of 4.
        if (n == 0 || n > kLine || n % 4 || (n < kLine && stop + 1 != end))
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(text.data() + at);
        size_t digits = n;
        if (stop + 1 == end) { // the last line may end in padding
            if (p[n - 1] == '=')
                --digits;
            if (p[n - 2] == '=')
                --digits;
            // The bits left over by padding must be zero, as the encoder writes them: "TQ=="
            // passes and "TR==" does not.
            const int before = kDigits[p[digits - 1]];
            if (before < 0 || (n - digits == 2 && (before & 0x0F)) || (n - digits == 1 && (before & 0x03)))
                return false;
        }
        // One negative lookup leaves bad negative, so a single test judges the whole line.
        int bad = 0;
        for (size_t i = 0; i < digits; ++i)
            bad |= kDigits[p[i]];
        if (bad < 0)
            return false;
        at = stop + 1;
    }
    return true;
}

// out needs room for 3 bytes per 4 characters of text. It may be partly written when false is
// returned, and length is set only on success.
bool decodeBase64(std::string_view text, char* out, size_t& length) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    char* o = out;
    while (true) {
        // White space is skipped between groups only: "TWFu TWFu" decodes, but "TW Fu" fails
        // because the space looks up as -1.
        while (p < end && space(static_cast<char>(*p)))
            ++p;
        if (p == end)
            break;
        if (end - p < 4)
            return false;
        const int a = kDigits[p[0]], b = kDigits[p[1]], c = kDigits[p[2]], d = kDigits[p[3]];
        if ((a | b | c | d) >= 0) {
            const uint32_t bits = (static_cast<uint32_t>(a) << 18) | (static_cast<uint32_t>(b) << 12) |
                                  (static_cast<uint32_t>(c) << 6) | static_cast<uint32_t>(d);
            o[0] = static_cast<char>(bits >> 16);
            o[1] = static_cast<char>(bits >> 8);
            o[2] = static_cast<char>(bits);
            o += 3;
            p += 4;
            continue;
        }
        // Only the last group may be padded: "xx==" or "xxx=".
        if (a < 0 || b < 0)
            return false;
        const uint32_t high = (static_cast<uint32_t>(a) << 18) | (static_cast<uint32_t>(b) << 12);
        if (c < 0 && p[2] == '=' && p[3] == '=') {
            // The low 4 bits of b belong to no output byte and must be zero; with one '=' the same
            // holds for the low 2 bits of c.
            if (b & 0x0F)
                return false;
            *o++ = static_cast<char>(high >> 16);
        } else if (c >= 0 && p[3] == '=') {
            if (c & 0x03)
                return false;
            const uint32_t bits = high | (static_cast<uint32_t>(c) << 6);
            *o++ = static_cast<char>(bits >> 16);
            *o++ = static_cast<char>(bits >> 8);
        } else {
            return false;
        }
        // After a padded group only white space may follow, so "TQ==TQ==" is refused.
        p += 4;
        while (p < end && space(static_cast<char>(*p)))
            ++p;
        if (p != end)
            return false;
        break;
    }
    length = static_cast<size_t>(o - out);
    return true;
}

} // namespace qlr::sorvik
