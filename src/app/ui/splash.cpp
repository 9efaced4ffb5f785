/*
 * Builds the frameless start-up window: the application title in large bold type above a 33-step
 * progress bar, centred on the primary screen's available area. fill advances the bar through
 * every step with a repaint after each, and steps reports the bar's current value.
 */
#include "app/ui/splash.h"

#include "core/session.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace morvena {

Splash::Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FSplash"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(Session::ApplicationTitle, this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addStretch();
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    // The range of 33 matches the loop in fill, so one fill call takes the bar from empty to full.
    bar_->setRange(0, 33);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    setStyleSheet(QStringLiteral("QWidget#FSplash { background: #1f3b5c; } QLabel { color: white; }"));
    resize(520, 260);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Splash::fill()
{
    for (int i = 0; i < 33; ++i) {
        bar_->setValue(bar_->value() + 1);
        // repaint paints immediately rather than on a later event-loop pass, so each step shows
        // even while no events are being processed.
        repaint();
    }
}

int Splash::steps() const { return bar_->value(); }

}  // namespace morvena
