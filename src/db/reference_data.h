/*
 * Declares the fixed code lists, each a span of code and description pairs, which
 * insertReferenceRows writes into its tables.
 */
#pragma once

#include <span>

namespace morvena::db::refdata {

struct CodeRow {
    const char* code;         // UTF-8
    const char* description;  // UTF-8, trailing blanks kept
};

std::span<const CodeRow> iskurIcn();
std::span<const CodeRow> ek2Icn();
std::span<const CodeRow> ebBelgeTuru();
std::span<const CodeRow> ebEgn();
std::span<const CodeRow> ebIcn();
std::span<const CodeRow> ebKanun();
std::span<const CodeRow> iskurMeslek();

}  // namespace morvena::db::refdata
