// Notices: boxes over a window that the game doesn't wait for, one at a time.
#include "windows/Notices.h"

namespace gammon {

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
    connect(Box, &QMessageBox::finished, this, [this] {
        Box = nullptr;
        ShowNext();
    });
    Box->open();
}

}
