#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace morvena::payroll {

// A monthly parameter record (PPARAMETRE).
struct ParamRecord {
    int parametreId = 0;
    int firmaId = 0;
    int yil = 0;
    int ay = 0;
    int ayBitis = 0;
    QString bordroTipi;
    double calGunu = 0, calSaati = 0;
    double auBuyuk = 0, auKucuk = 0, sskTaban = 0, sskTavan = 0, agiTutar = 0;
    double tehlikeSinifi = 0;
    QString tehlikeDurumu;
    // Employee rates, %
    double sskIsKaza = 0, sskAnalik = 0, sskHastalik = 0, sskHastalikCirak = 0, sskMalulYas = 0, sgdp = 0, issizlik = 0;
    // Employer rates, %
    double sskIsKazaV = 0, sskAnalikV = 0, sskHastalikV = 0, sskHastalikCirakV = 0, sskMalulYasV = 0, issizlikV = 0, sgdpV = 0;
    double damgaVergisi = 0;  // per mille
    std::array<double, 6> gvLimit{};  // GVLIMIT1..6
    std::array<double, 6> gvOran{};   // GVORAN1..6, %
    double gvOzelIndirim = 0;
    std::array<double, 3> gvSakatlik{};
    double hayatSPrimi = 0, ekVergiMuaf = 0;
    bool syIstenCikan = false;

    // Employee premium rates of a normal (not retired) worker.
    double employeeSskRate() const { return sskIsKaza + sskAnalik + sskHastalik + sskMalulYas; }
    // The month's minimum wage: the adult wage, or the premium floor (the
    // floor is the minimum wage gross) when the record leaves it empty.
    double minimumWage() const { return auBuyuk > 0 ? auBuyuk : sskTaban; }
};

// The fields of a personnel card (PSICIL) the payroll reads.
struct Card {
    int sicilId = 0;
    int firma = 0;
    QString sicilNo, adi, soyadi, dept, bordroTipi;
    int unvanId = 0;
    bool hasUnvan = false;
    QDate iseGiris, istenAyrilis;
    double ucret = 0, ekMaliyet = 0, kumulatifVM = 0, hayatSigorta = 0;
    QString ucretDvz, ucretTipi, ucretStatusu, sigortaStatusu, sakatlik, ekKesinti, ebKanun;
    bool agHesapla = false, agiEs = false;
    int agiCck = 0;
    bool ozurluHesaplansin = false, yasHesaplansin = false;
    int ozurluOran = 0, yasOran = 0;

    bool isRetired() const { return sigortaStatusu.trimmed().compare(QLatin1String("EMEKLI"), Qt::CaseInsensitive) == 0; }
};

// A day kind (PMESAI) with the period's coefficient (PARAMMESAI) when it has one.
struct DayKind {
    int motoId = 0;
    QString madi;
    int kVergi = 0, kdVergi = 0, kSsk = 0, kIss = 0;
    double katsayi = 0;  // standard coefficient of the kind
    int uizn = 0;
    bool isNormal() const;   // name starts with NORMAL
    bool isRest() const;     // name starts with HAFTA
};

struct DayLine {
    int id = 0;  // 0: not stored yet
    int mesaiId = 0;
    double gun = 0, saat = 0;
};

// An addition or deduction kind (PEKLER).
struct AdditionKind {
    int ekotoId = 0;
    QString ekAdi;
    int kVergi = 0, kdVergi = 0, kSsk = 0, kIss = 0;
    double katsayi = 0, tutar = 0, netTutar = 0, maasOran = 0;
    bool gunluk = false, iptal = false, sendikaAidati = false;
};

struct AdditionLine {
    int id = 0;  // 0: not stored yet
    int ekId = 0;
    double tutar = 0, netTutar = 0;
};

// A payroll record (PBORDRO): inputs and results.
struct Payroll {
    int bordroId = 0, sicilId = 0, yil = 0, ay = 0, pfirmaId = 0;
    QString sicilNo, adi, soyadi, dept, gorevi, bordroTip, aciklama;
    int unvanId = 0;
    bool hasUnvan = false;
    QDate iseGiris, istenAyrilis;
    QString ucretTip, ucretStatu;
    QString eksikGunSebeb;
    int egSayi = 0;
    int sskIndOran = 0;
    bool saglikInd = false;
    double ucret = 0, grUcret = 0;
    double sskEsasGun = 0, calEsasGun = 0, verEsasGun = 0, calGun = 0, sskGun = 0, uiGun = 0, kGun = 0;
    double aylikBrut = 0, aylikBrut2 = 0, gunlukBrut = 0, saatlikBrut = 0, mKazanc = 0, ekKazanc = 0, tKazanc = 0;
    double sskIsciY = 0, sskIsveY = 0, sskIsveYUizn = 0, issIsciY = 0, issIsvY = 0, dvBinde = 0, gvDilim1Y = 0, gvDilim2Y = 0;
    double sskMatrah = 0, sskMatrahUcret = 0, sskMatrahEk = 0, sskMatrahN = 0, sskMatrahUizn = 0;
    double sskIsci = 0, sskIsciN = 0, sskIsciUizn = 0, sskIsve = 0, sskIsveN = 0, sskIsveUizn = 0, sskIsveIndsiz = 0;
    double sskToplam = 0, sskToplamN = 0, sskToplamUizn = 0, sskIndTutar = 0;
    double artMatrah = 0, artMatrahKul = 0, birAyOncDvr = 0, birAyOncDvrKul = 0, ikiAyOncDvr = 0, ikiAyOncDvrKul = 0;
    double issMatrah = 0, issIsci = 0, issIsve = 0, issizlikToplam = 0, dvMatrah = 0, dvToplam = 0;
    double gvMatrah = 0, gvMatrah1 = 0, gvMatrah2 = 0, gvIndirim = 0, hayatsInd = 0, ekMuafiyet = 0, kumDevir = 0;
    double gvToplamIndsiz = 0, gvToplam = 0, agit = 0, agiOran = 0;
    // Minimum wage exemptions of income and stamp tax (from 2022 on).
    double gvIstisna = 0, dvIstisna = 0;
    double tKesinti = 0, netUcret = 0, oncekiAvans = 0, yuvarlama = 0, netOdenen = 0, gNetOdenen = 0;
    std::array<double, 7> oncekiBorc{};  // ONCEKIBORC, ONCEKIBORC2..7
};

// Switches of the calculation, read once per run.
struct PayrollSettings {
    bool ekMaliyetGoster = false;       // "Sicil" / "Ek Maliyet Etiketi Goster"
    bool nettenBrut = true;             // "Netten Brut Hesapla"
    bool sicilEkleri = true;            // "Sicil Kartindaki Ek Odemeleri Ekle" is not "0"
    bool sskDevret = true;              // "SSK Matrahi Devretsin"
    bool agiHesapla = true;             // "Asgari Gecim Indirimi Hesapla"
    double agiKendisi = 50, agiEsi = 10, agiGvOrani = 15;
    int agiMaxCocuk = 4;
    bool paidLeaveFromCeiling = false;  // "Ucretli Izinde Tavandan Hesapla"
    bool sskTabanaYukselt = true;
    bool issTabanaYukselt = false;
    bool bnSakatlik = false, bnHayat = false, bnEkMuafiyet = false;
    bool yuvarlama = false;             // "Yuvarlama Aktif"
    bool kestrana = false;              // "Menu" / "Kestrana Raporlari"
    // Preparation switches
    QString kurTarihi = QStringLiteral("AYINILKGUNU");
    QString kurTipi = QStringLiteral("KUR3");
    bool sendikaDevrede = false;
    bool lifeInsuranceAsPension = false, extraReliefAsHealth = false;
    int healthPensionCombinedRate = 10, healthInsuranceRate = 5, pensionInsuranceRate = 10;
    int amountDecimals = 2;             // the session's amount rounding
};

enum class CalcMode { Normal, KeepDays, CostWage };

// From this year on a minimum wage carries no income or stamp tax, and the
// minimum living allowance is no longer paid.
constexpr int kMinimumWageExemptionFromYear = 2022;

}  // namespace morvena::payroll
