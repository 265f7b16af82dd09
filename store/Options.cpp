// Options: the player's choices besides the level, remembered between runs.
#include "store/Options.h"

#include <QSettings>
#include <QString>

namespace gammon {

namespace {

// Load and Save meet only through these keys. A key that is changed no longer finds the value
// stored under the old one, and the player's choice reads as its default.
constexpr char MovableKey[] = "options/markMovable";
constexpr char TargetsKey[] = "options/markTargets";
constexpr char NumbersKey[] = "options/pointNumbers";
constexpr char ConfirmKey[] = "options/confirmTurnEnd";
constexpr char JudgeKey[] = "coach/judgePlays";
constexpr char ChancesKey[] = "coach/showChances";
// "free" or "standard", as the saved game and the match tool write them.
constexpr char RulesKey[] = "game/rules";

}

Options Options::Load()
{
    // Without arguments QSettings finds its place from the application's and organization's names,
    // so they must be set before this runs.
    const QSettings settings;
    Options options;
    options.MarkMovable = settings.value(MovableKey, false).toBool();
    options.MarkTargets = settings.value(TargetsKey, false).toBool();
    options.PointNumbers = settings.value(NumbersKey, false).toBool();
    options.ConfirmTurnEnd = settings.value(ConfirmKey, false).toBool();
    options.JudgePlays = settings.value(JudgeKey, false).toBool();
    options.ShowChances = settings.value(ChancesKey, false).toBool();
    // The rules are kept by name, so the stored value doesn't depend on the enum's numbers. A name
    // that RulesNamed doesn't know ends as Free.
    options.NextRules
        = RulesNamed(settings.value(RulesKey).toString().toStdString()).value_or(Rules::Free);
    return options;
}

// Writes every option, defaults too, so a choice switched back off replaces the stored one.
void Options::Save() const
{
    QSettings settings;
    settings.setValue(MovableKey, MarkMovable);
    settings.setValue(TargetsKey, MarkTargets);
    settings.setValue(NumbersKey, PointNumbers);
    settings.setValue(ConfirmKey, ConfirmTurnEnd);
    settings.setValue(JudgeKey, JudgePlays);
    settings.setValue(ChancesKey, ShowChances);
    settings.setValue(RulesKey, QString::fromLatin1(RulesName(NextRules)));
}

}
