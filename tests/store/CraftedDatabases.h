// CraftedDatabases: `games.sqlite` files as a hostile or careless machine leaves them, each with
// what the program must do with it; the database's own tests and the program's start use them.
#pragma once

#include "store/GameDatabase.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

namespace testing_crafted {

using gammon::GameDatabase;

// The state's name, for failures: other tests of the executable print states as bytes, and the
// printer of one test file would break the rule of one definition.
inline const char* StateName(GameDatabase::State state)
{
    const char* const names[] = {"Closed", "Ready", "KeptAside", "Foreign", "Damaged", "Locked",
        "Newer", "ReadOnly", "Failed"};
    return names[static_cast<size_t>(state)];
}

// What becomes of the file at the program's start.
enum class Fate : uint8_t {
    // Renamed aside, bytes unchanged, and a new database begun.
    KeptAside,
    // Read at most: its bytes stay as they were and nothing of this run is written.
    Untouched,
    // Taken as it is and brought up to date.
    Used,
};

struct CraftedCase {
    const char* Name;
    // Statements run on a new file, in order.
    std::vector<QString> Statements;
    GameDatabase::State Opened;
    Fate Expected;
};

// The schema's statements up to `version`, as the program itself makes them.
inline std::vector<QString> SchemaUpTo(int32_t version)
{
    std::vector<QString> statements;
    for (int32_t v = 0; v < version; ++v)
        for (const QString& statement : GameDatabase::Migrations()[static_cast<size_t>(v)])
            statements.push_back(statement);
    return statements;
}

inline std::vector<QString> Then(std::vector<QString> statements, const QString& more)
{
    statements.push_back(more);
    return statements;
}

inline QString VersionSet(int64_t version)
{
    return QStringLiteral("PRAGMA user_version = %1").arg(version);
}

inline std::vector<CraftedCase> CraftedCases()
{
    using State = GameDatabase::State;
    const int32_t current = GameDatabase::SchemaVersion;
    return {
        // The migration steps were indexed with the version: a negative one read before the
        // table and killed the program at every start.
        {"version -1", Then(SchemaUpTo(current), VersionSet(-1)), State::KeptAside,
            Fate::KeptAside},
        // With no tables to tell it by, only the version itself shows the damage.
        {"version -1 without tables", {VersionSet(-1)}, State::KeptAside, Fate::KeptAside},
        {"the most negative version",
            Then(SchemaUpTo(current), VersionSet(std::numeric_limits<int32_t>::min())),
            State::KeptAside, Fate::KeptAside},
        // A newer program's file may be all right: it is left for that program.
        {"one version above the newest",
            Then(Then(SchemaUpTo(current), QStringLiteral("ALTER TABLE games ADD COLUMN x TEXT")),
                VersionSet(current + 1)),
            State::Newer, Fate::Untouched},
        // What an empty file looks like once SQLite has written its header: the schema is made.
        {"version 0 without tables",
            {QStringLiteral("CREATE TABLE gone (a)"), QStringLiteral("DROP TABLE gone")},
            State::Ready, Fate::Used},
        // Every write failed, once a run for ever, with nothing the player could do.
        {"the current version without its turns",
            Then(
                Then(SchemaUpTo(current), QStringLiteral("DROP TABLE turns")), VersionSet(current)),
            State::KeptAside, Fate::KeptAside},
        // Names alone would pass it; the turns' time is written with every turn.
        {"the current version without the turns' time", Then(SchemaUpTo(1), VersionSet(current)),
            State::KeptAside, Fate::KeptAside},
        // The program's tables were added to another program's file.
        {"another program's tables at version 0",
            {QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"),
                QStringLiteral("INSERT INTO notes (body) VALUES ('not a game')")},
            State::Foreign, Fate::KeptAside},
    };
}

// Writes the case's file at `path` through a connection of the test's own.
inline void Craft(const QString& path, const CraftedCase& c)
{
    const QString name = QStringLiteral("crafter");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : c.Statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

}
