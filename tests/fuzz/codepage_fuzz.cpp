// The decoder of files from older installations (UTF-8, else Windows-1254).
#include "fuzzcheck.h"

#include "core/codepage.h"

using namespace morvena;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = decodeUtf8OrCp1254(bytes);

    // Windows-1254 gives every byte its own character, so its text writes back unchanged.
    const QString cp = decodeText(bytes, CodePage::Cp1254);
    FUZZ_CHECK(cp.size() == bytes.size());
    FUZZ_CHECK(encodeText(cp, CodePage::Cp1254) == bytes);

    // Either the exact UTF-8 reading (a leading byte-order mark dropped) or
    // the Windows-1254 one: never a mixture with replacement characters.
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    FUZZ_CHECK(text.toUtf8() == body || text == cp);

    // Any text written in Windows-1254 takes one byte per UTF-16 unit.
    FUZZ_CHECK(encodeText(text, CodePage::Cp1254).size() == text.size());
    return 0;
}
