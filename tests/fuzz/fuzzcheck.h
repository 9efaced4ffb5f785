#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>

// A broken promise of a reader stops the run like a crash, so the fuzzer
// keeps the input that showed it.
#define FUZZ_CHECK(cond)                                                                      \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);   \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

// Fuzz bytes as the text a reader gets: UTF-8, invalid sequences replaced.
inline QString fuzzText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}
