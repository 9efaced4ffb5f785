// A worksheet cell as the value of a target field: what fits, what fails
// its row.
#include "forms/sheetimport.h"

#include <gtest/gtest.h>

using namespace morvena;

// Tests fieldValueOfCell, which turns one worksheet cell into the value of a target field of a
// given kind and width, or gives no value so the row the cell is in fails. The table covers text
// width, integer ranges, numbers written the way the lists show them (comma decimals, dot
// thousands), switches, and dates typed in several layouts. An empty cell is a separate case: it
// converts to an engaged optional holding an invalid QVariant, not to a failure.
TEST(SheetImportValues, CellsConvertToTheFieldKindOrFail)
{
    const SheetCell number = SheetCell::ofNumber(12345678901.0);
    const SheetCell fraction = SheetCell::ofNumber(2.5);
    const SheetCell day = SheetCell::ofDate(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    auto text = [](const char* t) { return SheetCell::ofText(QString::fromUtf8(t)); };
    // For failing cases the expected value is never compared; only converts decides them.
    const QVariant fails;  // marks "does not convert"
    struct Case {
        const char* name;
        SheetCell cell;
        FieldKind kind;
        int width;
        QVariant expected;
        bool converts = true;
    };
    // Worked cases: 12345678901 is above the 32-bit maximum of 2147483647, so it fails for Int but
    // fits BigInt; 2.5 is not whole, so it fails for Int; "Şükrü Öztürk" is 12 characters against
    // a width of 5; the day number 45366 is refused as a date.
    const Case cases[] = {
        {"an identity number into text", number, FieldKind::Text, 11, QStringLiteral("12345678901")},
        {"text longer than the field", text("Şükrü Öztürk"), FieldKind::Text, 5, fails, false},
        {"a date into text", day, FieldKind::Memo, 0, QStringLiteral("15.03.2024")},
        {"a whole number", number, FieldKind::BigInt, 0, QVariant(qlonglong(12345678901))},
        {"a number past INTEGER", number, FieldKind::Int, 0, fails, false},
        {"a fraction into an integer", fraction, FieldKind::Int, 0, fails, false},
        {"digits as text", text(" 42 "), FieldKind::SmallInt, 0, QVariant(qlonglong(42))},
        {"letters into a number", text("kırk"), FieldKind::Int, 0, fails, false},
        {"a date into a number", day, FieldKind::Float, 0, fails, false},
        {"a decimal comma", text("12,5"), FieldKind::Float, 0, QVariant(12.5)},
        {"an amount as lists show it", text("1.234,56"), FieldKind::Float, 0, QVariant(1234.56)},
        {"not a number", text("nan"), FieldKind::Float, 0, fails, false},
        {"a switch as lists show it", text("Evet"), FieldKind::Bit, 0, QVariant(qlonglong(1))},
        {"a boolean cell", SheetCell::ofNumber(0), FieldKind::Bit, 0, QVariant(qlonglong(0))},
        {"a switch of 2", SheetCell::ofNumber(2), FieldKind::Bit, 0, fails, false},
        {"a date cell", day, FieldKind::DateTime, 0, QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {"a typed date", text("5.1.2024"), FieldKind::DateTime, 0, QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {"a typed date and time", text("05.01.2024 08:30:00"), FieldKind::DateTime, 0, QDateTime(QDate(2024, 1, 5), QTime(8, 30))},
        {"a canonical date", text("2024-01-05 08:30:00"), FieldKind::DateTime, 0, QDateTime(QDate(2024, 1, 5), QTime(8, 30))},
        {"a bad date", text("31.02.2024"), FieldKind::DateTime, 0, fails, false},
        {"a day number into a date", SheetCell::ofNumber(45366), FieldKind::DateTime, 0, fails, false},
        {"anything into a picture", text("x"), FieldKind::Blob, 0, fails, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QVariant> v = fieldValueOfCell(c.cell, c.kind, c.width);
        // has_value is asserted first, so *v is only read for cases that are meant to convert.
        ASSERT_EQ(v.has_value(), c.converts);
        if (c.converts)
            EXPECT_EQ(*v, c.expected);
    }
    // An empty cell is no value at all: the field keeps its default.
    EXPECT_EQ(fieldValueOfCell(SheetCell(), FieldKind::Int, 0), std::optional<QVariant>(QVariant()));
}
