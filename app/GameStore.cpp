// GameStore: the saved game's file in the player's data folder, read at start, replaced whole.
#include "app/GameStore.h"

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace gammon {

namespace {

// A game takes under a kilobyte; anything much larger is not ours and is not read whole.
constexpr qint64 LargestFile = 64 * 1024;
// Enough for a player who keeps restarting on a broken file within one second.
constexpr int KeptNamesPerSecond = 1000;

}

GameStore::GameStore(QString folder)
    : Folder(std::move(folder))
{
}

QString GameStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString GameStore::FilePath() const { return QDir(Folder).filePath(QStringLiteral("game.json")); }

GameStore::Found GameStore::Load(SavedGame& game)
{
    LastFault = SavedGame::Fault::None;
    KeptAs.clear();
    if (Folder.isEmpty() || !QFileInfo::exists(FilePath()))
        return Found::Nothing;

    // A file that can't be read, or is too large, is as bad as one that can't be parsed.
    SavedGame::Fault fault = SavedGame::Fault::Syntax;
    QFile file(FilePath());
    if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.read(LargestFile + 1);
        if (text.size() <= LargestFile)
            fault = game.FromJson(text);
        file.close();
    }
    if (fault == SavedGame::Fault::None) {
        Last = game;
        return game.Phase == TurnPhase::GameOver ? Found::FinishedGame : Found::Game;
    }

    LastFault = fault;
    KeptAs = KeepAside();
    MayWrite = !KeptAs.isEmpty();
    return Found::BadFile;
}

bool GameStore::Save(const SavedGame& game)
{
    if (Last == game)
        return true;
    // A state that failed to be written is not tried again; the next change is.
    Last = game;
    if (!MayWrite || Folder.isEmpty() || !QDir().mkpath(Folder))
        return false;
    // Written beside and renamed over the old file: a kill at any instant leaves one or the other.
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = game.ToJson();
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString GameStore::KeepAside() const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir folder(Folder);
    for (int n = 1; n <= KeptNamesPerSecond; ++n) {
        const QString name = n == 1 ? QStringLiteral("game-broken-%1.json").arg(stamp)
                                    : QStringLiteral("game-broken-%1-%2.json").arg(stamp).arg(n);
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path))
            continue;
        // Never replaces a file that appeared meanwhile.
        return QFile::rename(FilePath(), path) ? path : QString();
    }
    return {};
}

}
