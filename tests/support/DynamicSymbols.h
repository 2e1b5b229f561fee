#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qlr::test {

// The names of a shared library's defined dynamic symbols as `nm -D --defined-only` lists them
// (demangled with demangle); empty when nm cannot run.
inline std::vector<std::string> dynamicSymbols(const std::string& library, bool demangle) {
    const std::string command =
        std::string("nm -D --defined-only ") + (demangle ? "-C " : "") + "'" + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> names;
    if (!pipe)
        return names;
    std::array<char, 4096> line{};
    while (fgets(line.data(), line.size(), pipe.get())) {
        std::string text(line.data());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // "<address> <type> <name>"; demangled names may hold blanks themselves.
        const auto first = text.find(' ');
        const auto second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second != std::string::npos)
            names.push_back(text.substr(second + 1));
    }
    return names;
}

} // namespace qlr::test
