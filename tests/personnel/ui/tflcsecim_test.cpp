// The multiple-choice list: codes ticked from and handed back as ",A,B,".
#include "forms/ui/tflcsecim.h"
#include "support/modal.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>

using namespace morvena;
using morvena::test::onModal;

namespace {

// Codes 1 and 11 share a leading digit, so only a match on the whole code between commas keeps 11
// unticked when the selection holds 1.
const QList<ChoiceItem> kItems{{QStringLiteral("1"), QStringLiteral("1 : ANA")},
                               {QStringLiteral("11"), QStringLiteral("11 : ŞUBE")},
                               {QStringLiteral("3"), QStringLiteral("3 : DEPO")}};

}  // namespace

TEST(TFLCSecim, CodesMatchWholeAndComeBackInTheirForm)
{
    // The space before 3 in the starting selection is tolerated: item 2 is still ticked, and
    // chosenCodes gives it back as ",1,3," with the space gone.
    TFLCSecim list(kItems, QStringLiteral(",1, 3,"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Liste"));
    EXPECT_EQ(list.list()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list.list()->item(1)->checkState(), Qt::Unchecked);  // ",1," is not "11"
    EXPECT_EQ(list.list()->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list.chosenCodes(), QStringLiteral(",1,3,"));

    list.list()->item(0)->setCheckState(Qt::Unchecked);
    list.list()->item(2)->setCheckState(Qt::Unchecked);
    // With nothing ticked the result is an empty string, not ",,".
    EXPECT_EQ(list.chosenCodes(), QString());
    list.findChild<QPushButton*>(QStringLiteral("BtnTumunuSec"))->click();
    // BtnTumunuSec ticks every item, and the codes come back in list order.
    EXPECT_EQ(list.chosenCodes(), QStringLiteral(",1,11,3,"));
}

TEST(TFLCSecim, TransferAndCancel)
{
    // onModal must be set up before choose, since choose opens the dialog that the callback then
    // drives.
    onModal<TFLCSecim>([](TFLCSecim* d) {
        d->list()->item(1)->setCheckState(Qt::Checked);
        QPushButton* ok = d->buttons()->button(QDialogButtonBox::Ok);
        EXPECT_EQ(ok->text(), QStringLiteral("Seçili Olanları &Aktar"));
        ok->click();
    });
    // ",3," ticks item 2 and the callback adds item 1, so accepting gives ",11,3,".
    EXPECT_EQ(TFLCSecim::choose(kItems, QStringLiteral(",3,"), nullptr), std::optional<QString>(QStringLiteral(",11,3,")));

    onModal<TFLCSecim>([](TFLCSecim* d) {
        d->checkAll();
        d->reject();
    });
    // Rejecting gives nullopt even after every item was ticked.
    EXPECT_EQ(TFLCSecim::choose(kItems, QStringLiteral(",3,"), nullptr), std::nullopt);
}
