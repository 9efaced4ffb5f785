#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace morvena {

class TFSDM;

// Base of the simple modal dialogs: title panel with "&Help", a client
// panel for the dialog's content, "&Kaydet" (accept) and "&Vazgeç" (reject).
// Derived dialogs put their controls into clientPanel() and mark the
// controls that edit data with markDataAware(), so the rights step can
// switch them with the save button.
class TFSimple : public QDialog {
    Q_OBJECT
public:
    using HelpFunction = std::function<void(const QString& formName)>;

    explicit TFSimple(TFSDM& sdm, QWidget* parent = nullptr);

    // Where "&Help" goes; the help window by default.
    void setHelp(HelpFunction help) { help_ = std::move(help); }

    QFrame* clientPanel() const { return client_; }
    QPushButton* postButton() const { return post_; }
    QPushButton* cancelButton() const { return cancel_; }

    // A control that edits data: enabled (and, for grids, editable) only
    // when the rights allow saving. Grids over a dataset model count
    // without the mark.
    static void markDataAware(QWidget* w);
    static bool isDataAware(const QWidget* w);

protected:
    TFSDM& sdm() { return sdm_; }
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // "&Kaydet": true lets the dialog close with OK.
    virtual bool beforePost() { return true; }

private:
    void applyRights();
    void setDataControls(bool allowed);

    TFSDM& sdm_;
    HelpFunction help_;
    QLabel* title_;
    QPushButton* helpButton_;
    QFrame* client_;
    QPushButton* post_;
    QPushButton* cancel_;
};

}  // namespace morvena
