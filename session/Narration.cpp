// Narration: what the game tells the player in words as it happens: the human's roll, the
// computer's play, the end of the game.
#include "session/Narration.h"

#include "game/MoveText.h"
#include "session/GameStatus.h"
#include "session/TurnSequencer.h"

#include <utility>

#include <QCoreApplication>

namespace gammon {

namespace {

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
    return Translate(QT_TRANSLATE_NOOP("Narration", "Компьютер: %1, %2"))
        .arg(Roll(dice), QString::fromStdString(WriteRowOnePlay(board, plan, bar, off)));
}

QString RollText(const TGammonBoard& board, const TGammonBones& dice)
{
    if (GameStatus::RollBlocked(board, dice, true))
        return Translate(QT_TRANSLATE_NOOP("Narration", "Ваш бросок: %1, хода нет"))
            .arg(Roll(dice));
    return Translate(QT_TRANSLATE_NOOP("Narration", "Ваш бросок: %1")).arg(Roll(dice));
}

QString WinnerText(Winner winner)
{
    switch (winner) {
    case Winner::None:
        break;
    case Winner::Human:
        return Translate(QT_TRANSLATE_NOOP("Narration", "Белые выиграли. Партия окончена."));
    case Winner::Computer:
        return Translate(QT_TRANSLATE_NOOP("Narration", "Чёрные выиграли. Партия окончена."));
    }
    return {};
}

QString Narration::After(const TurnSequencer& game, TurnPhase before)
{
    // The roll is told once the turn takes the human's moves, not as the dice land: a move
    // typed on hearing it would otherwise be refused.
    if (game.Phase == TurnPhase::HumanTurn && game.Tick > 1 && !HumanRoll.isEmpty())
        return std::exchange(HumanRoll, QString());
    if (game.Phase == before)
        return {};
    if (game.Phase != TurnPhase::HumanTurn)
        HumanRoll.clear();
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
        // A roll with nothing to play ends the turn as it opens: told now.
        if (game.HumanToMove) {
            text = RollText(*game.Board, *game.Bones);
            if (!GameStatus::RollBlocked(*game.Board, *game.Bones, true))
                HumanRoll = std::exchange(text, QString());
        }
        break;
    case TurnPhase::ComputerMoves:
        // Chosen on this tick, nothing flown yet: the board is as the play starts from.
        ComputerPlay = ComputerPlayText(*game.Board, *game.Bones, game.Plan->Items);
        break;
    case TurnPhase::GameOver:
        text = before == TurnPhase::ComputerMoves
            ? ComputerPlay + u' ' + WinnerText(game.GameWinner())
            : WinnerText(game.GameWinner());
        break;
    }
    return text;
}

}
