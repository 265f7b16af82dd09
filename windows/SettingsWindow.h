// SettingsWindow: the level of the next game and the options, each applied and remembered as
// soon as it is changed.
#pragma once

#include "store/Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>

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
    // Moves the window beside the board (global pixels) of `window`, as SettingsPlace says, on
    // the screen the window is on, so that a changed mark shows as it is changed.
    void MoveBeside(const QWidget& window, const QRect& board);

signals:
    // The player changed an option (not the level, which LevelBox's own signal reports).
    void OptionsChanged();
    void ReviewAsked();
    void StatisticsAsked();
};

// Where a window of `frame` size opens so that it leaves `board` in view: right of `window`'s
// frame, left of it, under the board, over the window, the first that fits whole on `screen`'s
// available area beside the board; where none does, on the screen where it hides the least of
// the board. The frame's top left corner, all in global pixels.
QPoint SettingsPlace(QSize frame, const QRect& board, const QRect& window, const QRect& screen);

}
