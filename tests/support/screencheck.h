#pragma once

// A declared screen against the table layout: every stored field, and the
// key and result of every column read from another table.
#include "db/schema.h"
#include "forms/screendef.h"

#include <gtest/gtest.h>

namespace morvena::test {

inline void expectScreenInLayout(const ScreenDef& s)
{
    const db::Schema& schema = db::Schema::instance();
    const db::Table* table = schema.table(s.table);
    ASSERT_NE(table, nullptr) << s.table.toStdString();
    for (const QString& f : s.storedFields())
        EXPECT_NE(table->column(f), nullptr) << s.table.toStdString() << '.' << f.toStdString();
    for (const ScreenColumn& c : s.columns)
        if (c.isLookupColumn()) {
            const db::Table* other = schema.table(c.table);
            ASSERT_NE(other, nullptr) << c.table.toStdString();
            EXPECT_NE(other->column(c.key), nullptr) << c.table.toStdString() << '.' << c.key.toStdString();
            EXPECT_NE(other->column(c.result), nullptr) << c.table.toStdString() << '.' << c.result.toStdString();
        }
}

}  // namespace morvena::test
