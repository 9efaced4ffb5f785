// The reader of stored date texts (SQLite keeps dates as text; a copied or
// hand-edited file can hold anything in a date column).
#include "fuzzcheck.h"

#include "core/fieldkind.h"

#include <QDateTime>

using namespace morvena;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const QVariant read = valueFromDb(text, FieldKind::DateTime);
    if (read.typeId() != QMetaType::QDateTime)
        return 0;
    const QDateTime dt = read.toDateTime();
    FUZZ_CHECK(dt.isValid());

    // A date read is written in the canonical form, which reads back the same.
    const QString canonical = canonicalDateTimeText(dt);
    const QVariant again = valueFromDb(canonical, FieldKind::DateTime);
    FUZZ_CHECK(again.typeId() == QMetaType::QDateTime);
    FUZZ_CHECK(canonicalDateTimeText(again.toDateTime()) == canonical);
    displayDateTimeText(dt);
    return 0;
}
