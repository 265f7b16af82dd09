// GameExport: a kept game as a match file of analysis programs.
#include "store/GameExport.h"

#include <QSaveFile>

namespace gammon {

// Index 0 stands for the human and 1 for the computer throughout: in the names, in each turn's
// column and in the winner, so the three must change together.
MatchGame MatchGameOf(const RecordedGame& game)
{
    MatchGame match;
    match.Names[0] = HumanName;
    match.Names[1] = ComputerName;
    // Date and time come from one local value: 23:30 UTC at UTC+2 exports as the next day, 01.30.
    const QDateTime local = game.Started.toLocalTime();
    match.Comments = {
        "[EventDate \"" + local.toString(QStringLiteral("yyyy.MM.dd")).toStdString() + "\"]",
        "[EventTime \"" + local.toString(QStringLiteral("HH.mm")).toStdString() + "\"]",
        "[Level \"" + game.Level.toStdString() + "\"]",
        "[Rules \"" + game.Rules.toStdString() + "\"]",
    };
    match.FreeRule = game.Rules == QLatin1String("free");
    for (const RecordedTurn& turn : game.Turns) {
        MatchTurn cell;
        cell.Column = turn.Mover == Side::Human ? 0 : 1;
        cell.Dice[0] = turn.Dice[0];
        cell.Dice[1] = turn.Dice[1];
        cell.Moves = turn.Moves;
        match.Turns.push_back(std::move(cell));
    }
    // An unfinished game (no result) and an abandoned one (None) match neither branch, so Winner
    // keeps its default.
    if (game.Result == Winner::Human)
        match.Winner = 0;
    else if (game.Result == Winner::Computer)
        match.Winner = 1;
    return match;
}

bool WriteMatchFile(const RecordedGame& game, const QString& path)
{
    // QSaveFile writes to a temporary file, so a failure before commit() leaves an existing file
    // at the path untouched.
    const QByteArray text = QByteArray::fromStdString(MatchText(MatchGameOf(game)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}
