// Program: the entry point; one main window and Qt's event loop until it closes.
#include "app/Main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TMainForm mainForm;
    mainForm.show();
    return application.exec();
}
