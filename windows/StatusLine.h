// StatusLine: the row under the strip that shows the game's status: the turn on the left, the
// level and the pip counts on the right.
#pragma once

#include <QFrame>
#include <QLabel>

namespace gammon {

class GameSession;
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
    // The coach's word for the human's last play, a link coloured by it: a click (or Enter once
    // Tab has reached it) shows the best play. Hidden until a play is judged.
    QLabel* VerdictLabel = nullptr;
    // The human's chance of winning; hidden unless that option is on.
    QLabel* ChanceLabel = nullptr;
    // Offered once a game is over, a link to its review; shown by ShowReviewLink.
    QLabel* ReviewLink = nullptr;

    // Takes the status's texts.
    void Show();
    // Shows news in place of the turn (a refused move and why, the computer's play) until the
    // status next changes.
    void Tell(const QString& news);
    // The word in its colour, or none; the text says the loss and the word.
    void ShowVerdict(const QString& text, const QColor& colour);
    void HideVerdict();
    void ShowReviewLink();
    // Shows the session's word on the human's plays, the chance and the review link from now on.
    void Follow(const GameSession& game);

private:
    const GameStatus& Status;
};

}
