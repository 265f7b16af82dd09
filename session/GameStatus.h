// GameStatus: what the status line says: whose turn it is and what is awaited, the level of the
// game in progress and both pip counts, worked out from the turn sequencer's state.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "session/TurnSequencer.h"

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
    // The computer's last play once it has been flown, «Компьютер: 6-4, 8/2 6/2», kept until its
    // next one has been or a new game begins; empty before any.
    QString LastPlay() const { return PlayText; }
    // The turn, the level, the pips and the last play in one line, for a reader.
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
    QString PlayText;
    // The computer's play being flown, written as it was chosen; the phase of the last Update.
    QString PlayInFlight;
    TurnPhase SeenPhase = TurnPhase::None;
    // The roll of the turn in progress as it was thrown; empty until a roll is on show.
    TGammonBones Roll;
};

}
