#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace morvena::test {

// Runs f on the next modal window of type T once it is up (a modal loop is
// running by then); fails the test when none comes.
template <typename T, typename F>
void onModal(F f)
{
    QTimer::singleShot(0, [f] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) {
                f(d);
                return;
            }
        }
        ADD_FAILURE() << "no dialog came up";
    });
}

}  // namespace morvena::test
