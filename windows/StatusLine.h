// StatusLine: the rows under the strip that show the game's status: the turn on the left, the
// level and the pip counts on the right; under them the computer's last play and the coach's word
// and chance.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QSize>

namespace gammon {

class GameSession;
class GameStatus;

class StatusLine : public QFrame {
    Q_OBJECT

public:
    // The first row, the turn's; the second, the plays'.
    static constexpr int TurnRowHeight = 22;
    static constexpr int PlayRowHeight = 18;
    static constexpr int Height = TurnRowHeight + PlayRowHeight;

    // Shows `status` from now on. The status is borrowed; it must outlive the line.
    explicit StatusLine(const GameStatus& status, QWidget* parent = nullptr);

    // Children of the line. The turn, or news in its place, is never cut: the level and then the
    // pips give way to it while it needs their room.
    QLabel* TurnLabel = nullptr;
    QLabel* LevelLabel = nullptr;
    QLabel* PipsLabel = nullptr;
    // The computer's last play, on the second row; shortened with «…» where the coach's word and
    // chance leave it too little room, whole in its tooltip.
    QLabel* PlayLabel = nullptr;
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
    void ShowChance(bool shown);
    // Shows the session's word on the human's plays, the chance and the review link from now on.
    void Follow(const GameSession& game);

    // The line asks for no width of its own: its texts never make the window wider.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const GameStatus& Status;

    // Places the labels in the rows at the line's width.
    void Arrange();
};

// The chance as the line writes it, in the desktop's numbers: «Шансы: 52,3%»; «Шансы: —» for
// none yet (negative).
QString ChanceText(double chance);

}
