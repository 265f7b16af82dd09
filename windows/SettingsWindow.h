// SettingsWindow: the level of the next game and the options, each applied and remembered as
// soon as it is changed.
#pragma once

#include "store/Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace gammon {

class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget* parent = nullptr);

    // Children of the window. LevelBox holds one item per row of gammon::Levels().
    QComboBox* LevelBox = nullptr;
    QCheckBox* MovableBox = nullptr;
    QCheckBox* TargetsBox = nullptr;
    QCheckBox* NumbersBox = nullptr;
    QCheckBox* ConfirmBox = nullptr;
    QCheckBox* StandardBox = nullptr;
    QCheckBox* JudgeBox = nullptr;
    QCheckBox* ChancesBox = nullptr;
    // Opens the review of the game in progress, or of the last one.
    QPushButton* ReviewButton = nullptr;
    // Opens the player's record and the games kept.
    QPushButton* StatisticsButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // The options as the boxes show them, and the boxes set to show `options`.
    Options Chosen() const;
    void SetOptions(const Options& options);

signals:
    // The player changed an option (not the level, which LevelBox's own signal reports).
    void OptionsChanged();
    void ReviewAsked();
    void StatisticsAsked();
};

}
