#pragma once

#include <QDialog>

namespace morvena {

class TFSDM;

// "Tanıtım ve Destek": what is installed and where its files are.
class TFDestek : public QDialog {
public:
    TFDestek(TFSDM& sdm, QWidget* parent = nullptr);
};

}  // namespace morvena
