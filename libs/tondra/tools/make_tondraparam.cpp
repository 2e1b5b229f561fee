// Writes the recognizer's parameter file from its readable source.
//
// Source grammar (one directive a line, '#' starts a comment):
//   module <id>                 starts a module
//   block <key> <size> [word]   starts a sub-block of the module: key, data size, sub-block word
//   u8|u16|u32|i32 <offset> <value> [<value> ...]
//                               values written little-endian from the offset of the sub-block data;
//                               numbers are decimal or 0x hexadecimal
//   ratio <offset> <num>/<den> [<num>/<den> ...]
//                               pairs of i32 written at the offset
// Layout written: "PLIPPDEF" header with the total length, the module rows, then each module's
// "IPPB    " block with its sub-block rows and data.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The data vector gets its declared size, zero-filled, when the block line is read, so bytes that
// no value line sets reach the file as zero.
struct Block {
    uint16_t key = 0;
    uint32_t word = 0;
    std::vector<uint8_t> data;
};

struct Module {
    uint32_t id = 0;
    std::vector<Block> blocks;
};

// Stores the low bytes of v, lowest first, and grows the buffer with zeros when the value ends
// past it: 0x10500 over 4 bytes becomes 00 05 01 00. The growth matters to main, which finds
// values outside a sub-block by the changed size.
void put(std::vector<uint8_t>& b, size_t at, uint64_t v, int bytes) {
    if (b.size() < at + bytes)
        b.resize(at + bytes, 0);
    for (int i = 0; i < bytes; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Ends the process at once. It is called only while the source is being read, before the output is
// opened, so a bad source leaves an existing output file as it was.
[[noreturn]] void fail(int line, const std::string& what) {
    std::cerr << "tondraparam source line " << line << ": " << what << "\n";
    std::exit(1);
}

// Base 0 lets strtoll pick the base from the prefix, so 0x10 gives 16 and 10 gives ten. Characters
// left over after the digits, as in 12abc, end the run.
long long number(const std::string& s, int line) {
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 0);
    if (!end || *end)
        fail(line, "not a number: " + s);
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_tondraparam SOURCE.txt OUTPUT.dat\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Module> modules;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // The comment is cut before the line is split, so a line holding only a comment yields no
        // directive and is skipped, while still counting for error messages.
        if (const auto hash = text.find('#'); hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        std::string op;
        if (!(words >> op))
            continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        if (op == "module") {
            if (args.size() != 1)
                fail(line, "module takes an identifier");
            modules.push_back({static_cast<uint32_t>(number(args[0], line)), {}});
            continue;
        }
        if (modules.empty())
            fail(line, "directive before the first module");
        if (op == "block") {
            if (args.size() < 2 || args.size() > 3)
                fail(line, "block takes a key, a size and an optional word");
            Block b;
            b.key = static_cast<uint16_t>(number(args[0], line));
            b.data.assign(static_cast<size_t>(number(args[1], line)), 0);
            b.word = args.size() == 3 ? static_cast<uint32_t>(number(args[2], line)) : 0;
            modules.back().blocks.push_back(b);
            continue;
        }
        if (modules.back().blocks.empty())
            fail(line, "values before the first block");
        // The reference holds only for this line: a later module or block line may move the
        // vectors' elements, so it is fetched anew each time.
        Block& b = modules.back().blocks.back();
        if (args.size() < 2)
            fail(line, op + " takes an offset and values");
        size_t at = static_cast<size_t>(number(args[0], line));
        // Remembered before any value is written, because put enlarges the data silently.
        const size_t declared = b.data.size();
        // The offset moves on by each value's width: "u16 4 1 2" fills bytes 4-5 with 1 and bytes
        // 6-7 with 2.
        for (size_t i = 1; i < args.size(); ++i) {
            if (op == "ratio") {
                const auto slash = args[i].find('/');
                if (slash == std::string::npos)
                    fail(line, "ratio values are num/den");
                // Each pair takes 8 bytes, numerator first: "ratio 0 1/2 3/4" writes 1, 2, 3 and 4
                // at offsets 0, 4, 8 and 12.
                put(b.data, at, static_cast<uint32_t>(number(args[i].substr(0, slash), line)), 4);
                put(b.data, at + 4, static_cast<uint32_t>(number(args[i].substr(slash + 1), line)), 4);
                at += 8;
                continue;
            }
            const int bytes = op == "u8" ? 1 : op == "u16" ? 2 : (op == "u32" || op == "i32") ? 4 : 0;
            if (!bytes)
                fail(line, "unknown directive " + op);
            // A negative number is sign-extended by the cast and put keeps its low bytes, so i32
            // -1 is stored as FF FF FF FF.
            put(b.data, at, static_cast<uint64_t>(number(args[i], line)), bytes);
            at += bytes;
        }
        // In an 8-byte block, a u32 at offset 4 ends exactly at the limit and passes; at offset 6
        // it stretches the data to 10 bytes and is refused.
        if (b.data.size() != declared)
            fail(line, "values run past the block's size");
    }

    // Header and module rows are reserved first, so the size of the file so far is already the
    // final position of the next module. With two modules the first starts at 32 + 32 = 64.
    std::vector<uint8_t> file(32 + 16 * modules.size(), 0);
    for (size_t m = 0; m < modules.size(); ++m) {
        const Module& mod = modules[m];
        const size_t start = file.size();
        std::vector<uint8_t> block(48 + 32 * mod.blocks.size(), 0);
        for (int i = 0; i < 8; ++i)
            block[i] = static_cast<uint8_t>("IPPB    "[i]);
        put(block, 8, mod.id, 4);
        put(block, 16, mod.blocks.size(), 4);
        for (size_t j = 0; j < mod.blocks.size(); ++j) {
            const Block& b = mod.blocks[j];
            // Row layout: word at 0, key at 6, data size at 8, data offset at 12. The bytes
            // between and after stay zero.
            const size_t row = 48 + 32 * j;
            put(block, row, b.word, 4);
            put(block, row + 6, b.key, 2);
            put(block, row + 8, b.data.size(), 4);
            // Must be taken before the insert, while the block's size is still the place where
            // this data will begin. The offset counts from the module's start: with one sub-block
            // it is 48 + 32 = 80.
            put(block, row + 12, block.size(), 4);
            block.insert(block.end(), b.data.begin(), b.data.end());
        }
        // Set after the loop, since only then does the size include the data of the sub-blocks.
        put(block, 12, block.size(), 4);
        put(file, 32 + 16 * m, mod.id, 4);
        put(file, 32 + 16 * m + 8, block.size(), 4);
        // Unlike the offsets in the sub-block rows, this one counts from the start of the file.
        put(file, 32 + 16 * m + 12, start, 4);
        file.insert(file.end(), block.begin(), block.end());
    }
    for (int i = 0; i < 8; ++i)
        file[i] = static_cast<uint8_t>("PLIPPDEF"[i]);
    put(file, 12, file.size(), 4);
    put(file, 16, modules.size(), 4);

    // The data goes to a temporary name and is renamed only when complete, so a failed write does
    // not damage the previous output. The inner scope closes the stream before the rename.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out.flush()) {
            std::cerr << "cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::perror("rename");
        return 1;
    }
    return 0;
}
