// GameStatus: what the status line says: whose turn it is and what is awaited, the level of the
// game in progress and both pip counts, worked out from the turn sequencer's state.
#include "session/GameStatus.h"

#include "ai/Levels.h"
#include "game/GammonMover.h"
#include "session/Narration.h"

#include <utility>

#include <QCoreApplication>
#include <QStringList>

namespace gammon {

QString GameStatus::Text() const
{
    if (PlayText.isEmpty())
        return tr("%1. %2. Очки: %3").arg(TurnText, LevelText, PipsText);
    return tr("%1. %2. Очки: %3. %4").arg(TurnText, LevelText, PipsText, PlayText);
}

QString GameStatus::DiceText(const TGammonBones& dice)
{
    QStringList faces;
    for (const int32_t die : dice.Values)
        if (die > 0)
            faces.append(QString::number(die));
    const bool isDouble = faces.size() > 2 || (faces.size() == 2 && faces[0] == faces[1]);
    if (isDouble)
        return faces[0] + QLatin1Char('-') + faces[0];
    return faces.join(QLatin1Char('-'));
}

bool GameStatus::RollBlocked(const TGammonBoard& board, const TGammonBones& dice, bool rowZero)
{
    TGammonBoard seen = board;
    if (!rowZero)
        seen.Flip();
    TGammonMover mover;
    mover.Generate(seen, dice);
    return mover.Moves.Count() == 0;
}

void GameStatus::Update(const TurnSequencer& game, const TGammonBoard& board, HumanWait wait)
{
    const bool human = game.HumanToMove;
    const TGammonBones& dice = *game.Bones;
    if (game.Phase == TurnPhase::DiceShown)
        Roll = dice;
    else if (game.Phase == TurnPhase::RollPause || game.Phase == TurnPhase::GameOver)
        Roll = {};
    // A game taken on in the middle of a turn: what is left of its roll.
    const QString rolled = DiceText(Roll.AnyLeft() ? Roll : dice);

    QString turn;
    switch (game.Phase) {
    case TurnPhase::None:
        break;
    case TurnPhase::RollPause:
        turn = human ? tr("Ваш ход") : tr("Ход компьютера");
        break;
    case TurnPhase::DiceShown:
        if (RollBlocked(board, dice, human))
            turn = human ? tr("Нет хода") : tr("Ход компьютера: нет хода");
        else
            turn = human ? tr("Ваш ход: %1").arg(rolled) : tr("Ход компьютера: %1").arg(rolled);
        break;
    case TurnPhase::HumanTurn:
        turn = wait == HumanWait::Confirmation ? tr("Ход сделан: щёлкните по кубикам")
                                               : tr("Ваш ход: %1").arg(rolled);
        break;
    case TurnPhase::ComputerMoves:
        turn = game.Plan->Count() == 0 ? tr("Ход компьютера: нет хода")
                                       : tr("Ход компьютера: %1").arg(rolled);
        break;
    case TurnPhase::GameOver:
        turn = game.GameWinner() == Winner::Human ? tr("Вы выиграли") : tr("Компьютер выиграл");
        break;
    }
    const QString level
        = tr("Уровень: %1")
              .arg(QCoreApplication::translate("Level", LevelOf(game.GameLevel).Label));
    const QString pips = tr("%1 : %2").arg(board.PipCount(0)).arg(board.PipCount(1));

    // Written as it is chosen, before a checker has flown; shown once the last one has landed.
    QString play = PlayText;
    if (game.Phase == TurnPhase::ComputerMoves && SeenPhase != TurnPhase::ComputerMoves)
        PlayInFlight = ComputerPlayText(board, dice, game.Plan->Items);
    else if (SeenPhase == TurnPhase::ComputerMoves && game.Phase != TurnPhase::ComputerMoves)
        play = std::exchange(PlayInFlight, QString());
    SeenPhase = game.Phase;
    // A game just begun, or none, has no play to keep.
    if (game.Phase == TurnPhase::None || (game.Tick == 0 && !game.MovePlayed)) {
        play.clear();
        PlayInFlight.clear();
    }

    if (turn == TurnText && level == LevelText && pips == PipsText && play == PlayText)
        return;
    TurnText = turn;
    LevelText = level;
    PipsText = pips;
    PlayText = play;
    emit Changed();
}

}
