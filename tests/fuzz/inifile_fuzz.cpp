// The INI reader on any file content (UTF-8 or Windows-1254 bytes).
#include "fuzzcheck.h"

#include "core/codepage.h"
#include "core/inifile.h"

using namespace morvena;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini;
    ini.parse(decodeUtf8OrCp1254(bytes));

    // Every name listed can be read back.
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section))
            FUZZ_CHECK(ini.contains(section, key));

    // What we write, we read back as written.
    const QString text = ini.toText();
    IniFile again;
    again.parse(text);
    FUZZ_CHECK(again.toText() == text);
    FUZZ_CHECK(again.sections() == ini.sections());
    return 0;
}
