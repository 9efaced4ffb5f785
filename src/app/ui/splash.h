#pragma once

#include <QWidget>

class QProgressBar;

namespace morvena {

// The start-up window: shown before anything else is created and kept,
// full, until the main window shows.
class Splash : public QWidget {
public:
    Splash();
    // Advances the bar its 33 steps, repainting after each.
    void fill();
    int steps() const;

private:
    QProgressBar* bar_;
};

}  // namespace morvena
