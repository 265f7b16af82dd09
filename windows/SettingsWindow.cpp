// SettingsWindow: the level of the next game and the options, each applied and remembered as
// soon as it is changed.
#include "windows/SettingsWindow.h"

#include "ai/Levels.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace gammon {

SettingsWindow::SettingsWindow(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frSettings"));
    setWindowTitle(tr("Настройки"));

    LevelBox = new QComboBox(this);
    for (const LevelRow& row : Levels())
        LevelBox->addItem(QCoreApplication::translate("Level", row.Label));
    LevelBox->setToolTip(tr("Сила компьютера. Выбранная действует со следующей партии."));
    LevelBox->setAccessibleName(tr("Уровень"));
    StandardBox = new QCheckBox(tr("Стандартное правило: играть оба кубика, если можно,\n"
                                   "а если только один — больший (со следующей партии)"),
        this);

    MovableBox = new QCheckBox(tr("Отмечать шашки, которыми можно ходить"), this);
    TargetsBox = new QCheckBox(tr("Отмечать, куда можно поставить взятую шашку"), this);
    NumbersBox = new QCheckBox(tr("Номера пунктов по краям доски"), this);
    ConfirmBox
        = new QCheckBox(tr("Подтверждать конец хода щелчком по кубикам, Enter или пробелом"), this);
    JudgeBox = new QCheckBox(tr("Оценивать мои ходы"), this);
    ChancesBox = new QCheckBox(tr("Показывать шансы на победу"), this);
    ReviewButton = new QPushButton(tr("Разбор партии"), this);
    ReviewButton->setAutoDefault(false);
    StatisticsButton = new QPushButton(tr("Статистика"), this);
    StatisticsButton->setAutoDefault(false);
    CloseButton = new QPushButton(tr("Закрыть"), this);
    CloseButton->setDefault(true);

    auto* game = new QGroupBox(tr("Следующая партия"), this);
    auto* gameRows = new QFormLayout(game);
    gameRows->addRow(tr("Уровень:"), LevelBox);
    gameRows->addRow(StandardBox);
    auto* help = new QGroupBox(tr("Подсказки и ход"), this);
    auto* helpRows = new QVBoxLayout(help);
    helpRows->addWidget(MovableBox);
    helpRows->addWidget(TargetsBox);
    helpRows->addWidget(NumbersBox);
    helpRows->addWidget(ConfirmBox);
    auto* coach = new QGroupBox(tr("Тренер"), this);
    auto* coachRows = new QVBoxLayout(coach);
    coachRows->addWidget(JudgeBox);
    coachRows->addWidget(ChancesBox);
    coachRows->addWidget(ReviewButton, 0, Qt::AlignLeft);
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(game);
    rows->addWidget(help);
    rows->addWidget(coach);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StatisticsButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    rows->addLayout(buttons);
    setFixedSize(sizeHint());

    for (QCheckBox* box :
        {MovableBox, TargetsBox, NumbersBox, ConfirmBox, StandardBox, JudgeBox, ChancesBox})
        connect(box, &QCheckBox::toggled, this, &SettingsWindow::OptionsChanged);
    connect(ReviewButton, &QPushButton::clicked, this, &SettingsWindow::ReviewAsked);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(StatisticsButton, &QPushButton::clicked, this, &SettingsWindow::StatisticsAsked);
}

Options SettingsWindow::Chosen() const
{
    Options options;
    options.MarkMovable = MovableBox->isChecked();
    options.MarkTargets = TargetsBox->isChecked();
    options.PointNumbers = NumbersBox->isChecked();
    options.ConfirmTurnEnd = ConfirmBox->isChecked();
    options.JudgePlays = JudgeBox->isChecked();
    options.ShowChances = ChancesBox->isChecked();
    options.NextRules = StandardBox->isChecked() ? Rules::Standard : Rules::Free;
    return options;
}

void SettingsWindow::SetOptions(const Options& options)
{
    const QSignalBlocker blockers[] = {QSignalBlocker(MovableBox), QSignalBlocker(TargetsBox),
        QSignalBlocker(NumbersBox), QSignalBlocker(ConfirmBox), QSignalBlocker(StandardBox),
        QSignalBlocker(JudgeBox), QSignalBlocker(ChancesBox)};
    MovableBox->setChecked(options.MarkMovable);
    TargetsBox->setChecked(options.MarkTargets);
    NumbersBox->setChecked(options.PointNumbers);
    ConfirmBox->setChecked(options.ConfirmTurnEnd);
    StandardBox->setChecked(options.NextRules == Rules::Standard);
    JudgeBox->setChecked(options.JudgePlays);
    ChancesBox->setChecked(options.ShowChances);
}

}
