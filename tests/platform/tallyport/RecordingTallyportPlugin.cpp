// A stand-in for the maker's survey plug-in, which we do not have: it answers isSupported from
// TALLYPORT_TEST_SUPPORTED and records what it is handed in the file TALLYPORT_TEST_OUT.
#include "TallyportPlugin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int tallyport_isSupported() {
    const char* v = std::getenv("TALLYPORT_TEST_SUPPORTED");
    return v && std::strcmp(v, "1") == 0;
}

extern "C" __attribute__((visibility("default"))) int
tallyport_writeAppInfoWithContents(const char* contents, const char* name, int option) {
    const char* out = std::getenv("TALLYPORT_TEST_OUT");
    if (!out)
        return 0;
    FILE* f = std::fopen(out, "w");
    if (!f)
        return 0;
    std::fprintf(f, "%s\n%s\n%d\n", name, contents, option);
    std::fclose(f);
    return 1;
}
