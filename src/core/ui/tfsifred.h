#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace morvena {

class TFSDM;

// The change-password form: the user (the session user at first), the old
// password and the new one twice.
class TFSifreD : public QDialog {
    Q_OBJECT
public:
    explicit TFSifreD(TFSDM& sdm, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void save();

    TFSDM& sdm_;
    QLineEdit* user_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* confirm_;
    QPushButton* save_;
};

}  // namespace morvena
