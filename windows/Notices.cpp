// Notices: boxes over a window that the game doesn't wait for, one at a time.
#include "windows/Notices.h"

#include <QAbstractButton>

namespace gammon {

void AskYesNo(
    QWidget* window, const QString& title, const QString& question, std::function<void()> yes)
{
    // The box is a child of the window and frees itself on closing, so no pointer to it is kept.
    auto* box = new QMessageBox(
        QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, window);
    QAbstractButton* yesButton = box->button(QMessageBox::Yes);
    yesButton->setText(Notices::tr("Да"));
    box->button(QMessageBox::No)->setText(Notices::tr("Нет"));
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The window is the connection's context, so `yes` can't run once the window is gone. Closing
    // with Escape counts as «Нет» and runs nothing.
    QObject::connect(box, &QMessageBox::finished, window, [box, yesButton, yes] {
        if (box->clickedButton() == yesButton)
            yes();
    });
    box->open();
}

Notices::Notices(QWidget* window)
    : QObject(window)
    , Window(window)
{
}

void Notices::Notify(const QString& text)
{
    if (Waiting.contains(text) || (Box && Box->text() == text))
        return;
    Waiting.append(text);
    if (!Box)
        ShowNext();
}

// A change that is undone before it was told leaves no notice. If a failure still waits behind
// another box when saving works again, its text is removed, `failing` equals ToldFailing (both
// false), and nothing is queued.
void Notices::SavingChanged(bool failing, const QString& text)
{
    // One not yet shown is dropped.
    Waiting.removeOne(SaveNotice);
    SaveNotice.clear();
    if (failing == ToldFailing)
        return;
    SaveNotice = text;
    SaveNoticeFailing = failing;
    Notify(text);
}

void Notices::ShowNext()
{
    if (Waiting.isEmpty())
        return;
    const QString text = Waiting.takeFirst();
    if (text == SaveNotice) {
        ToldFailing = SaveNoticeFailing;
        SaveNotice.clear();
    }
    // Window-modal and not waited for: the timer goes on and the game with it.
    Box = new QMessageBox(
        QMessageBox::Warning, Window->windowTitle(), text, QMessageBox::Ok, Window);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    // Box is nulled by hand because the closed box is deleted later. Until then Notify would take
    // it for one on show and queue a text that nothing would open.
    connect(Box, &QMessageBox::finished, this, [this] {
        Box = nullptr;
        ShowNext();
    });
    Box->open();
}

}
