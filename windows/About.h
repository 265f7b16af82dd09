// About: the modal window with the title, the two pictures and the link to the web site.
#pragma once

#include <QDialog>
#include <QLabel>

class TfrAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrAbout(QWidget* parent = nullptr);

    // Children of the window.
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

    // Opens the site; when no browser can, a message shows its address.
    void Label2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
