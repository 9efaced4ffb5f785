#pragma once

// What the dialog tests share: a module without a database for the dialogs
// that only need the installation folder and the prompter, and a way to act
// on a modal dialog once it is up.
#include "core/tfsdm.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace morvena::test {

class PlainModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        sdm = std::make_unique<TFSDM>(InstallDir(home.path()), QStringList{}, &prompter);
    }
    QTemporaryDir home;
    ScriptedPrompter prompter;
    std::unique_ptr<TFSDM> sdm;
};

// Runs f on the next visible modal dialog of type T.
template <typename T, typename F>
void onModal(F f)
{
    QTimer::singleShot(0, [f] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && d->isModal()) {
                f(d);
                return;
            }
        }
        ADD_FAILURE() << "no dialog came up";
    });
}

}  // namespace morvena::test
