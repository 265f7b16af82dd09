// GameStore: the saved game's file in the player's data folder, read at start, replaced whole.
#pragma once

#include "store/SavedGame.h"

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

namespace gammon {

// Used by one thread at a time: Load on the window's thread at start, Save then on the writer's.
class GameStore {
public:
    // What Load found at the file's place.
    enum class Found : uint8_t { Nothing, Game, FinishedGame, BadFile };

    // The file is `game.json` in the folder, which is made when first written.
    explicit GameStore(QString folder);
    // This program's data folder for this user (set the application's names first); empty when
    // the system has none.
    static QString DefaultFolder();
    QString FolderPath() const { return Folder; }
    QString FilePath() const;

    // Removes what an interrupted save left beside the file, then reads the file into the game.
    // A bad file is renamed aside, never overwritten nor removed; when it can't be, nothing is
    // written from then on.
    Found Load(SavedGame& game);
    // Replaces the file atomically when the game differs from the one last read or written.
    // Every step is checked, down to the data reaching the disk; on any failure the old file
    // stands, SaveError says why, and the same game is written again when asked next time.
    bool Save(const SavedGame& game);
    // Nothing is written: a bad file that couldn't be moved aside stands in the file's place.
    bool HeldBack() const { return !MayWrite; }

    // After a Load that found a bad file: why, and the name it was kept under (empty when it
    // couldn't be moved).
    SavedGame::Fault LastFault = SavedGame::Fault::None;
    QString KeptAs;
    // After a Save that failed: the system's error number of the step that failed, 0 when held
    // back.
    int SaveError = 0;
    // For the tests that kill the program at a save's last steps: called on the saving thread
    // with the game being saved, once its new file is on disk, just before and just after the
    // rename that puts it in place. Unset in the program.
    std::function<void(const SavedGame& game)> BeforeRename;
    std::function<void(const SavedGame& game)> AfterRename;

private:
    QString Folder;
    std::optional<SavedGame> Last;
    bool MayWrite = true;

    // A free name beside the file, stamped with the time, and the file moved there.
    QString KeepAside() const;
    // The temporary files of saves killed before their rename.
    void RemoveStrays() const;
    // Writes the game's text to a new file beside the file and renames it over; false, with
    // SaveError set, at the first step that fails, the new file removed.
    bool Replace(const SavedGame& game);
};

}
