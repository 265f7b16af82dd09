// GameStore: the saved game's file in the player's data folder, read at start, replaced whole.
#pragma once

#include "app/SavedGame.h"

#include <cstdint>
#include <optional>

#include <QString>

namespace gammon {

class GameStore {
public:
    // What Load found at the file's place.
    enum class Found : uint8_t { Nothing, Game, FinishedGame, BadFile };

    // The file is `game.json` in the folder, which is made when first written.
    explicit GameStore(QString folder);
    // This program's data folder for this user (set the application's names first); empty when
    // the system has none.
    static QString DefaultFolder();
    QString FilePath() const;

    // Reads the file into the game. A bad file is renamed aside, never overwritten nor removed;
    // when it can't be, nothing is written from then on.
    Found Load(SavedGame& game);
    // Replaces the file atomically when the game differs from the one last read or written.
    // False when the file couldn't be written.
    bool Save(const SavedGame& game);

    // After a Load that found a bad file: why, and the name it was kept under (empty when it
    // couldn't be moved).
    SavedGame::Fault LastFault = SavedGame::Fault::None;
    QString KeptAs;

private:
    QString Folder;
    std::optional<SavedGame> Last;
    bool MayWrite = true;

    // A free name beside the file, stamped with the time, and the file moved there.
    QString KeepAside() const;
};

}
