// BareWindow: the least a Qt Widgets program shows, a window with two buttons; the yardstick
// start_time measures the game's start against.
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    auto* buttons = new QHBoxLayout(&window);
    buttons->addWidget(new QPushButton(QStringLiteral("One"), &window));
    buttons->addWidget(new QPushButton(QStringLiteral("Two"), &window));
    window.resize(500, 441);
    window.show();
    return application.exec();
}
