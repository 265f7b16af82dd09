// Strip: the black strip under the board with the game's buttons.
#pragma once

#include <QFrame>
#include <QPushButton>
#include <QToolButton>

namespace gammon {

// New game at the left, about at the right, take-back, hint and settings together in the
// middle; it is never narrower than all of them side by side. Its tooltip invites a click.
class Strip : public QFrame {
    Q_OBJECT

public:
    static constexpr int Height = 41;

    explicit Strip(QWidget* parent);

    // Children of the strip, in the keyboard's order: new game, take back, hint, settings,
    // about. Take-back and hint start disabled.
    QPushButton* NewGameButton = nullptr;
    QPushButton* TakeBackButton = nullptr;
    QToolButton* HintButton = nullptr;
    QPushButton* SettingsButton = nullptr;
    QPushButton* AboutButton = nullptr;

signals:
    // A release of the left button over the strip itself.
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}
