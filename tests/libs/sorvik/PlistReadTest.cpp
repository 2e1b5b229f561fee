/*
 * Compares IndexStorePlist, which reads and writes a table inside a property list, with libplist
 * doing the same job on the same bytes. The expected results are computed by reference and
 * referenceWrite rather than written down, so odd input is held to whatever libplist makes of it.
 * The cases of a test share one index.plist in a temporary folder, which is rewritten or removed
 * between them. A last test checks the text lines that CIDXBuffer appends and reads back.
 */
#include "CIDXBuffer.h"
#include "IndexStorePlist.h"
#include "SorvikTestSupport.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <filesystem>
#include <string>
#include <vector>

using qlr::test::TempFolder;
using qlr::test::writeBytes;

namespace {

// What the full property-list parser finds under "IDXImage": the code and the text up to a zero.
std::pair<int, std::string> reference(std::string bytes) {
    // The file may end in zeros that are not part of the XML, as written() adds one. They go
    // before parsing, and a file of zeros alone counts as empty and keeps code 3.
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    plist_t root = nullptr;
    if (!bytes.empty())
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // Code 3 stands unless the root is a dictionary whose IDXImage value is data; a string value
    // or an array at the top leaves it. Empty data still gives 0, with empty text.
    std::pair<int, std::string> found{3, ""};
    if (root && plist_get_node_type(root) == PLIST_DICT) {
        plist_t value = plist_dict_get_item(root, "IDXImage");
        if (value && plist_get_node_type(value) == PLIST_DATA) {
            uint64_t length = 0;
            const char* data = plist_get_data_ptr(value, &length);
            // The bytes belong to the tree, so they are copied before plist_free. The length is
            // passed because data may hold zeros; without one, find returns npos and substr keeps
            // everything.
            const std::string all(data ? data : "", data ? length : 0);
            found = {0, all.substr(0, all.find('\0'))};
        }
    }
    plist_free(root);
    return found;
}

std::string written(const std::string& table, bool withOthers) {
    plist_t dict = plist_new_dict();
    if (withOthers) {
        plist_dict_set_item(dict, "Before", plist_new_string("a < b & c"));
        plist_dict_set_item(dict, "Count", plist_new_uint(42));
        plist_dict_set_item(dict, "Flag", plist_new_bool(1));
    }
    // The dictionary takes over each node set into it, so freeing the dictionary frees them too.
    plist_dict_set_item(dict, "IDXImage", plist_new_data(table.data(), table.size()));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(dict, &xml, &length);
    std::string text(xml, length);
    plist_to_xml_free(xml);
    plist_free(dict);
    return text + std::string(1, '\0');
}

// Unlike written(), this adds no closing zero, so the hand-written cases also cover files that end
// with the XML.
std::string wrap(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + dictBody +
           "</dict>\n</plist>\n";
}

// Reading a table finds exactly what the full parser finds, whatever the file's form.
TEST(IndexFileRead, SameAsTheFullParser) {
    std::vector<std::pair<std::string, std::string>> cases;
    std::string table = "SorvikVer2.0\n";
    // Lengths 0 to 11 go through each base64 ending four times: no padding, two padding characters
    // and one.
    for (int size = 0; size < 12; ++size) {
        cases.push_back(
            {"written, " + std::to_string(size) + " bytes", written(table.substr(0, size), false)});
        cases.push_back({"with other keys, " + std::to_string(size), written(table.substr(0, size), true)});
    }
    for (int i = 0; i < 3000; ++i)
        table += "9/10/1" + std::to_string(i % 10) + ",0,/home/u/Pictures/f" + std::to_string(i % 37) +
                 "/img" + std::to_string(i) + ".jpg\n";
    cases.push_back({"large", written(table, true)});
    cases.push_back(
        {"text after the zero", written("SorvikVer2.0\nx\n" + std::string(1, '\0') + "9/10,0,y\n", false)});
    // No expected result is listed, because libplist decides it. Some rows hinge on small details:
    // in "stray bits" the J of YWJ= carries two low bits that no byte uses, "short group" leaves a
    // lone fifth character, and in "entity in key" the reference &#73; is the letter I, so the
    // decoded key is IDXImage.
    const std::pair<const char*, std::string> odd[] = {
        {"plain", wrap("<key>IDXImage</key><data>YWJj</data>")},
        {"no prolog", "<plist><dict><key>IDXImage</key><data>YWJj</data></dict></plist>"},
        {"white space in groups", wrap("<key>IDXImage</key><data>YW Jj</data>")},
        {"bad character", wrap("<key>IDXImage</key><data>YW!Jj</data>")},
        {"entity in data", wrap("<key>IDXImage</key><data>YW&amp;Jj</data>")},
        {"padding in the middle", wrap("<key>IDXImage</key><data>YW==YWJj</data>")},
        {"short group", wrap("<key>IDXImage</key><data>YWJjY</data>")},
        {"padded", wrap("<key>IDXImage</key><data>YWI=</data>")},
        {"padded twice", wrap("<key>IDXImage</key><data>YQ==</data>")},
        {"stray bits", wrap("<key>IDXImage</key><data>YWJ=</data>")},
        {"empty data", wrap("<key>IDXImage</key><data></data>")},
        {"self-closed data", wrap("<key>IDXImage</key><data/>")},
        {"string value", wrap("<key>IDXImage</key><string>YWJj</string>")},
        {"no such key", wrap("<key>Other</key><data>YWJj</data>")},
        {"two keys", wrap("<key>IDXImage</key><data>YWJj</data><key>IDXImage</key><data>eHl6</data>")},
        {"bad entity elsewhere",
         wrap("<key>S</key><string>a&bogus;b</string><key>IDXImage</key><data>YWJj</data>")},
        {"entity in key", wrap("<key>IDX&#73;mage</key><data>YWJj</data>")},
        {"spaces in key", wrap("<key> IDXImage</key><data>YWJj</data>")},
        {"comment", wrap("<!-- c --><key>IDXImage</key><data>YWJj</data>")},
        {"nested", wrap("<key>B</key><dict><key>IDXImage</key><data>eHl6</data></dict><key>IDXImage</key>"
                        "<data>YWJj</data>")},
        {"unknown element", wrap("<key>IDXImage</key><data>YWJj</data><key>B</key><foo>1</foo>")},
        {"real", wrap("<key>IDXImage</key><data>YWJj</data><key>B</key><real>1.5</real>")},
        {"odd integer", wrap("<key>IDXImage</key><data>YWJj</data><key>B</key><integer>zz</integer>")},
        {"mismatched", wrap("<key>IDXImage</key><data>YWJj</string>")},
        {"key without value", wrap("<key>IDXImage</key>")},
        {"truncated", "<plist><dict><key>IDXImage</key><data>YWJj</data></dict>"},
        {"trailing text", wrap("<key>IDXImage</key><data>YWJj</data>") + "garbage"},
        {"array at the top", "<plist><array><data>YWJj</data></array></plist>"},
        {"attribute on data", wrap("<key>IDXImage</key><data a=\"1\">YWJj</data>")},
        {"doctype with subset",
         "<!DOCTYPE plist [ ]><plist><dict><key>IDXImage</key><data>YWJj</data></dict></plist>"},
        {"not a property list", "garbage"},
        {"empty", ""},
    };
    for (const auto& [label, bytes] : odd)
        cases.push_back({label, bytes});

    TempFolder folder;
    const std::string path = folder.path() + "/index.plist";
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        writeBytes(path, bytes);
        CIDXBuffer buffer;
        const int code = IndexStorePlist::ReadTable(path, IndexStorePlist::kImageKey, buffer);
        const auto expected = reference(bytes);
        EXPECT_EQ(code, expected.first);
        // The text is compared only when both sides found a table; after any other code this test
        // asks nothing of the buffer.
        if (code == 0 && expected.first == 0) {
            EXPECT_EQ(std::string(buffer.Text()), expected.second);
        }
    }
}

} // namespace

namespace {

// Entries come as a vector, not a map, so the keys are added in the order the caller gives.
std::string dataPlist(const std::vector<std::pair<std::string, std::string>>& entries) {
    plist_t dict = plist_new_dict();
    for (const auto& [key, value] : entries)
        plist_dict_set_item(dict, key.c_str(), plist_new_data(value.data(), value.size()));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(dict, &xml, &length);
    std::string text(xml, length);
    plist_to_xml_free(xml);
    plist_free(dict);
    return text + std::string(1, '\0');
}

// What the full writer makes of `before` (empty: no file) with "IDXImage" set to the table.
std::string referenceWrite(std::string before, const std::string& table) {
    while (!before.empty() && before.back() == '\0')
        before.pop_back();
    plist_t root = nullptr;
    if (!before.empty())
        plist_from_memory(before.data(), static_cast<uint32_t>(before.size()), &root);
    // No file and a file that can't be parsed are treated alike: the table goes into a new
    // dictionary and nothing of the old content is kept.
    if (!root)
        root = plist_new_dict();
    // The stored data ends in a zero that the table handed to WriteTable lacks, so WriteTable has
    // to add it to match: a one-byte table is stored as two bytes.
    const std::string data = table + std::string(1, '\0');
    plist_dict_set_item(root, "IDXImage", plist_new_data(data.data(), data.size()));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string text(xml, length);
    plist_to_xml_free(xml);
    plist_free(root);
    // Zeros at the end are trimmed first so that the text ends in exactly one, whether or not the
    // reported length took one in.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text + std::string(1, '\0');
}

// Writing a table gives the same file as the full property-list writer, byte for byte.
TEST(IndexFileWrite, SameTextAsTheFullWriter) {
    std::string large = "SorvikVer2.0\n";
    for (int i = 0; i < 2000; ++i)
        large += "9/10,0,/home/u/Pictures/img" + std::to_string(i) + ".jpg\n";
    struct Case {
        std::string label;
        std::string before; // empty: no file
        std::string table;
    };
    std::vector<Case> cases;
    // The zero makes the stored table one byte longer: sizes 0, 1 and 2 store 1, 2 and 3 bytes and
    // so cover both paddings and none, while 50 stores 51 bytes, exactly 68 base64 characters, and
    // 51 starts a further group. The other keys hold the same sizes without the zero, which puts
    // them one step off.
    for (size_t size : {0, 1, 2, 3, 4, 50, 51, 52, 53, 103, 104}) {
        const std::string table = large.substr(0, size);
        cases.push_back({"no file, " + std::to_string(size), "", table});
        cases.push_back(
            {"other key, " + std::to_string(size), dataPlist({{"IDXIndex", std::string(size, 'i')}}), table});
        cases.push_back({"replaced in the middle, " + std::to_string(size),
                         dataPlist({{"A", "a"}, {"IDXImage", "old"}, {"B", std::string(size, 'b')}}), table});
    }
    cases.push_back(
        {"large", dataPlist({{"IDXIndex", "SorvikVer2.0\n9/10,0,x\n"}, {"IDXImage", "old"}}), large});
    cases.push_back({"string value",
                     "<plist><dict><key>S</key><string>a &amp; b</string><key>IDXImage</key><data>YWJj</data>"
                     "</dict></plist>",
                     large.substr(0, 80)});
    cases.push_back({"key with a mark-up character", dataPlist({{"a>b", "x"}}), large.substr(0, 80)});
    cases.push_back(
        {"other value laid out otherwise",
         "<plist><dict><key>A</key><data>YWJjZGVm</data><key>IDXImage</key><data>YQ==</data></dict>"
         "</plist>",
         "t"});
    // Decoding drops the two unused bits of J and encoding then gives YWI=, so matching the full
    // writer takes more than copying the old text.
    cases.push_back({"other value with stray bits",
                     "<plist><dict><key>A</key><data>\n\tYWJ=\n\t</data></dict></plist>", "t"});
    cases.push_back({"loose base64", "<plist><dict><key>A</key><data>YW Jj</data></dict></plist>", "t"});

    TempFolder folder;
    const std::string path = folder.path() + "/index.plist";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The file left by the previous case would otherwise serve as this case's old content.
        std::filesystem::remove(path);
        if (!c.before.empty())
            writeBytes(path, c.before);
        ASSERT_EQ(IndexStorePlist::WriteTable(path, IndexStorePlist::kImageKey, c.table), 0);
        EXPECT_EQ(qlr::test::readBytes(path), referenceWrite(c.before, c.table));
    }
}

} // namespace

namespace {

// A table line carries the attribute in decimal between two commas, whatever its size.
TEST(IndexTableLine, AttributeInDecimal) {
    struct Case {
        uint8_t attribute;
        const char* line;
    };
    const Case cases[] = {{0, "9/10,0,a, b\n"},     {7, "9/10,7,a, b\n"},    {9, "9/10,9,a, b\n"},
                          {10, "9/10,10,a, b\n"},   {99, "9/10,99,a, b\n"},  {100, "9/10,100,a, b\n"},
                          {205, "9/10,205,a, b\n"}, {255, "9/10,255,a, b\n"}};
    for (const Case& c : cases) {
        // The cast makes the trace show a number, as a uint8_t would print as a character.
        SCOPED_TRACE(static_cast<int>(c.attribute));
        CIDXBuffer buffer(4); // small units, so the line makes the buffer grow
        ASSERT_TRUE(buffer.Append("SorvikVer2.0\n"));
        ASSERT_TRUE(buffer.AppendEntry("9/10", c.attribute, "a, b"));
        EXPECT_EQ(std::string(buffer.Text()), std::string("SorvikVer2.0\n") + c.line);
        size_t offset = 0;
        CIDXBuffer::Entry entry;
        // Reading from offset 0 passes over the version line. The value keeps its own comma, so
        // only the first two commas of a line separate fields.
        ASSERT_TRUE(buffer.NextEntry(offset, entry));
        EXPECT_EQ(entry.key, "9/10");
        EXPECT_EQ(entry.value, "a, b");
    }
}

} // namespace
