// Notices: boxes over a window that the game doesn't wait for, one at a time.
#pragma once

#include <functional>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace gammon {

// Asks `question` over the window with «Да» and «Нет», «Нет» the default that Enter and Escape
// choose; window-modal and not waited for: the game goes on behind it. `yes` runs on «Да».
void AskYesNo(
    QWidget* window, const QString& title, const QString& question, std::function<void()> yes);

class Notices : public QObject {
    Q_OBJECT

public:
    // The boxes open over `window`, which owns this.
    explicit Notices(QWidget* window);

    // Shown once the box on show is closed, and not while the same text is on show or waiting.
    void Notify(const QString& text);
    // Whether saving fails or works again: only the newest state is told, and only when it is not
    // the one the player was last told.
    void SavingChanged(bool failing, const QString& text);
    // The box on show, if any.
    QMessageBox* Shown() const { return Box; }

private:
    QWidget* Window;
    QPointer<QMessageBox> Box;
    QStringList Waiting;
    // The save's state as the player was last told; the notice of its change still waiting, and
    // the state it tells.
    bool ToldFailing = false;
    QString SaveNotice;
    bool SaveNoticeFailing = false;

    void ShowNext();
};

}
