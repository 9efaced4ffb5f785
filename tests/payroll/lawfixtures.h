/*
 * Builds a payroll parameter record for a given year and month range. The minimum wage and the
 * income tax bracket limits come from a small built-in table, and every other rate is filled with
 * a fixed value.
 */
#pragma once

#include "payroll/payrollmodel.h"

namespace morvena::test {

// Parameter records of years whose payrolls are published, with the rates
// of the law (employee 14% SGK + 1% unemployment; employer 20.5% + 2%;
// stamp tax 7.59 per mille; the wage-income brackets of the year).
inline payroll::ParamRecord lawParams(int year, int firstMonth = 1, int lastMonth = 12)
{
    // There is one row per change of the minimum wage; from is the first month a row applies, so a
    // year with a mid-year raise has two rows.
    struct Year {
        int year, from;
        double minimumWage, ceilingFactor;
        double limits[4];
    };
    static const Year years[] = {
        {2021, 1, 3577.50, 7.5, {24000, 53000, 130000, 650000}},
        {2022, 1, 5004.00, 7.5, {32000, 70000, 250000, 880000}},
        {2022, 7, 6471.00, 7.5, {32000, 70000, 250000, 880000}},
        {2023, 1, 10008.00, 7.5, {70000, 150000, 550000, 1900000}},
        {2023, 7, 13414.50, 7.5, {70000, 150000, 550000, 1900000}},
        {2024, 1, 20002.50, 7.5, {110000, 230000, 870000, 3000000}},
        {2025, 1, 26005.50, 7.5, {158000, 330000, 1200000, 4300000}},
    };
    payroll::ParamRecord p;
    // Rows are scanned in order and each match overwrites the one before, so the last row whose
    // from is at or before firstMonth wins. For 2023, firstMonth 8 takes 13414.50 and firstMonth 3
    // takes 10008.00. A year missing from the table leaves the wage fields at the ParamRecord
    // defaults.
    for (const Year& y : years)
        if (y.year == year && y.from <= firstMonth) {
            p.auBuyuk = y.minimumWage;
            p.sskTaban = y.minimumWage;
            // The ceiling is 7.5 times the minimum wage, for example 20002.50 × 7.5 = 150018.75 in
            // 2024.
            p.sskTavan = y.minimumWage * y.ceilingFactor;
            for (int i = 0; i < 4; ++i)
                p.gvLimit[size_t(i)] = y.limits[i];
        }
    p.parametreId = 1;
    p.firmaId = 1;
    p.yil = year;
    p.ay = firstMonth;
    p.ayBitis = lastMonth;
    p.bordroTipi = QStringLiteral("NORMAL");
    p.calGunu = 30;
    p.calSaati = 7.5;
    p.agiTutar = p.auBuyuk;
    p.sskHastalik = 5;
    p.sskMalulYas = 9;
    p.issizlik = 1;
    p.sskIsKazaV = 2;
    p.sskHastalikV = 7.5;
    p.sskMalulYasV = 11;
    p.issizlikV = 2;
    p.sgdp = 7.5;
    p.sgdpV = 22.5;
    p.damgaVergisi = 7.59;
    p.gvOran = {15, 20, 27, 35, 40, 0};
    return p;
}

}  // namespace morvena::test
