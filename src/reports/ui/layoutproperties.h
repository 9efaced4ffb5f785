#pragma once

#include "reports/render/layoutpass.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace morvena::reports {

class DesignDocument;

// The designer's property panel: the selected object's, else the selected
// band's, else the page's settings. Every change goes into the document as
// one undo step (typing into one editor counts as one).
class LayoutProperties : public QWidget {
    Q_OBJECT
public:
    LayoutProperties(DesignDocument& doc, const QList<DataSlot>& datasets, QWidget* parent = nullptr);

    // Shows the selection's values again.
    void reload();
    // 0 the object, 1 the band, 2 the page.
    int shownPage() const;

Q_SIGNALS:
    void edited();

private:
    void buildObjectPage(QWidget* page);
    void buildBandPage(QWidget* page);
    void buildPagePage(QWidget* page);
    void loadObject();
    void loadBand();
    void loadPage();
    template <typename F>
    void editObject(int key, F apply);
    template <typename F>
    void editBand(int key, F apply);
    template <typename F>
    void editPage(int key, F apply);

    DesignDocument& doc_;
    QList<DataSlot> datasets_;
    bool loading_ = false;
    QStackedWidget* pages_;

    // object
    QFormLayout* objectForm_ = nullptr;
    QLineEdit* oName_ = nullptr;
    QDoubleSpinBox *oX_ = nullptr, *oY_ = nullptr, *oW_ = nullptr, *oH_ = nullptr;
    QPlainTextEdit* oText_ = nullptr;
    QFontComboBox* oFamily_ = nullptr;
    QDoubleSpinBox* oSize_ = nullptr;
    QCheckBox *oBold_ = nullptr, *oItalic_ = nullptr;
    QComboBox *oHAlign_ = nullptr, *oVAlign_ = nullptr;
    QWidget* oFrameRow_ = nullptr;
    QCheckBox* oFrame_[4] = {};
    QDoubleSpinBox* oFrameWidth_ = nullptr;
    QCheckBox *oWrap_ = nullptr, *oCanGrow_ = nullptr;
    QComboBox *oNumberMask_ = nullptr, *oDateMask_ = nullptr;
    QComboBox* oPictureSource_ = nullptr;
    QLineEdit* oPicture_ = nullptr;

    // band
    QFormLayout* bandForm_ = nullptr;
    QLineEdit* bName_ = nullptr;
    QComboBox* bKind_ = nullptr;
    QDoubleSpinBox* bHeight_ = nullptr;
    QCheckBox *bCanGrow_ = nullptr, *bKeepTogether_ = nullptr, *bNewPageBefore_ = nullptr, *bNewPageAfter_ = nullptr;
    QLineEdit* bGroup_ = nullptr;
    QComboBox* bDataset_ = nullptr;
    QLineEdit *bMasterFields_ = nullptr, *bDetailFields_ = nullptr;

    // page
    QComboBox* pSize_ = nullptr;
    QDoubleSpinBox *pWidth_ = nullptr, *pHeight_ = nullptr;
    QComboBox* pOrientation_ = nullptr;
    QDoubleSpinBox *pLeft_ = nullptr, *pTop_ = nullptr, *pRight_ = nullptr, *pBottom_ = nullptr;
};

}  // namespace morvena::reports
