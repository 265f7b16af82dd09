// Narration: what the game tells the player in words as it happens: the human's roll, the
// computer's play, the end of the game.
#include "app/Narration.h"

#include "app/TurnSequencer.h"
#include "game/GammonMover.h"
#include "game/MoveText.h"

#include <QCoreApplication>

namespace gammon {

namespace {

// Turns changes of turn phase into lines of text for the player. After compares the phase before a
// tick with the sequencer's present one and picks the text for the phase just entered. The
// computer's play is worded as its phase begins, held in ComputerPlay and told only when that
// phase ends, so After must also see the tick that enters it.
QString Translate(const char* text) { return QCoreApplication::translate("Narration", text); }

// The roll as shown by the two dice: "6-4".
QString Roll(const TGammonBones& dice)
{
    return QStringLiteral("%1-%2").arg(dice.Values[0]).arg(dice.Values[1]);
}

} // namespace

QString ComputerPlayText(
    const TGammonBoard& board, const TGammonBones& dice, const std::vector<TGammonMove>& plan)
{
    if (plan.empty())
        return Translate(QT_TRANSLATE_NOOP("Narration", "Компьютер: %1, хода нет")).arg(Roll(dice));
    const std::string bar = Translate(QT_TRANSLATE_NOOP("Narration", "бар")).toStdString();
    const std::string off = Translate(QT_TRANSLATE_NOOP("Narration", "вне")).toStdString();
    // One arg call fills both markers in a single pass, so nothing inside the play's text can be
    // taken for a marker.
    return Translate(QT_TRANSLATE_NOOP("Narration", "Компьютер: %1, %2"))
        .arg(Roll(dice), QString::fromStdString(WriteRowOnePlay(board, plan, bar, off)));
}

QString RollText(const TGammonBoard& board, const TGammonBones& dice)
{
    // The moves are generated only to learn whether there are any; the list is dropped on return.
    TGammonMover mover;
    mover.Generate(board, dice);
    if (mover.Moves.Count() == 0)
        return Translate(QT_TRANSLATE_NOOP("Narration", "Ваш бросок: %1, хода нет"))
            .arg(Roll(dice));
    return Translate(QT_TRANSLATE_NOOP("Narration", "Ваш бросок: %1")).arg(Roll(dice));
}

QString WinnerText(const TGammonBoard& board)
{
    if (board.HasWon(0))
        return Translate(QT_TRANSLATE_NOOP("Narration", "Белые выиграли. Партия окончена."));
    if (board.HasWon(1))
        return Translate(QT_TRANSLATE_NOOP("Narration", "Чёрные выиграли. Партия окончена."));
    return {};
}

QString Narration::After(const TurnSequencer& game, TurnPhase before)
{
    // A phase lasts many ticks; only the one that changes it speaks.
    if (game.Phase == before)
        return {};
    QString text;
    switch (game.Phase) {
    case TurnPhase::None:
    case TurnPhase::HumanTurn:
        break;
    case TurnPhase::RollPause:
        if (before == TurnPhase::ComputerMoves)
            text = ComputerPlay;
        break;
    case TurnPhase::DiceShown:
        // The computer's roll is told with its play instead.
        if (game.HumanToMove)
            text = RollText(*game.Board, *game.Bones);
        break;
    case TurnPhase::ComputerMoves:
        // Chosen on this tick, nothing flown yet: the board is as the play starts from.
        ComputerPlay = ComputerPlayText(*game.Board, *game.Bones, game.Plan->Items);
        break;
    case TurnPhase::GameOver:
        // A winning computer play skips RollPause, so its text is told here, before the winner's.
        text = before == TurnPhase::ComputerMoves ? ComputerPlay + u' ' + WinnerText(*game.Board)
                                                  : WinnerText(*game.Board);
        break;
    }
    return text;
}

}
