#pragma once

#include "forms/ui/tfstdado.h"
#include "forms/ui/tfstddev.h"

namespace morvena {

// "Kullanıcı Tanımları" and the older "Kullanici Tanimlari".
class TFUserDevP : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUserDevP(TFSDM& sdm, QWidget* parent = nullptr);
};

class TFUser : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFUser(TFSDM& sdm, QWidget* parent = nullptr);
};

// "Grup Tanımları", banded and older.
class TFUserGrupDev : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUserGrupDev(TFSDM& sdm, QWidget* parent = nullptr);
};

class TFUserGrup : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFUserGrup(TFSDM& sdm, QWidget* parent = nullptr);
};

// "Yetki Tanımlama", banded and older.
class TFYetkiTDev : public TFStdDev {
    Q_OBJECT
public:
    explicit TFYetkiTDev(TFSDM& sdm, QWidget* parent = nullptr);
};

class TFYetkiT : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFYetkiT(TFSDM& sdm, QWidget* parent = nullptr);
};

}  // namespace morvena
