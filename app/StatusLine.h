// StatusLine: the row under the strip that shows the game's status: the turn on the left, the
// level and the pip counts on the right.
#pragma once

#include <QFrame>
#include <QLabel>

namespace gammon {

class GameStatus;

class StatusLine : public QFrame {
    Q_OBJECT

public:
    static constexpr int Height = 22;

    // Shows `status` from now on. The status is borrowed; it must outlive the line.
    explicit StatusLine(const GameStatus& status, QWidget* parent = nullptr);

    // Children of the line.
    QLabel* TurnLabel = nullptr;
    QLabel* LevelLabel = nullptr;
    QLabel* PipsLabel = nullptr;

    // Takes the status's texts.
    void Show();

private:
    const GameStatus& Status;
};

}
