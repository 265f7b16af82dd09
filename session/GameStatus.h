// GameStatus: what the status line says: whose turn it is and what is awaited, the level of the
// game in progress and both pip counts, worked out from the turn sequencer's state.
#pragma once

#include "session/TurnSequencer.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"

#include <cstdint>

#include <QObject>
#include <QString>

namespace gammon {

// Any front end (the window's line, a screen reader) reads the same texts; Changed follows every
// Update that changed one of them.
class GameStatus : public QObject {
    Q_OBJECT

public:
    // What the human's turn waits for, as the board control knows it.
    enum class HumanWait : uint8_t { Move, Confirmation };

    // Whose turn and what is awaited: «Ваш ход: 5-3», «Ход компьютера», «Нет хода», ...
    QString Turn() const { return TurnText; }
    // «Уровень: обычный»: the level of the game in progress.
    QString Level() const { return LevelText; }
    // «167 : 167»: the human's pip count, then the computer's.
    QString Pips() const { return PipsText; }
    // The three in one line, for a reader.
    QString Text() const;

    // Reads the sequencer's phase, side to move, dice and level. `board` is its position with a
    // checker in hand or in the air back where it came from (TMainForm::CaptureGame's).
    void Update(const TurnSequencer& game, const TGammonBoard& board, HumanWait wait);

    // The dice as the status writes them: "5-3", a double once as "4-4", one die left "3".
    static QString DiceText(const TGammonBones& dice);
    // Whether the side to move has no legal move with the dice: row 0 when `rowZero`.
    static bool RollBlocked(const TGammonBoard& board, const TGammonBones& dice, bool rowZero);

signals:
    void Changed();

private:
    QString TurnText;
    QString LevelText;
    QString PipsText;
    // The roll of the turn in progress as it was thrown; empty until a roll is on show.
    TGammonBones Roll;
};

}
