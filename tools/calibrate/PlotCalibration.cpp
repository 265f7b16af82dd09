// PlotCalibration: draws gammon-calibrate's table as a picture, for the README.
//
//   gammon-calibration-plot table.csv docs/calibration.png
//
// Each group of positions is a dot at its mean estimate (across) and how often its mover won
// (up); an honest estimate keeps its dots on the diagonal, inside the band of 5 points.
#include <cstdio>
#include <map>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr int Size = 640;
constexpr int Margin = 64;
// 512 pixels for 100 points, so one point is 5.12 pixels.
constexpr int Plot = Size - 2 * Margin;

// One row of the table, with both chances in percent.
struct Point {
    double Estimated;
    double Won;
    long long Positions;
};

// Turns percentages into pixels, flipping the vertical axis because y grows downwards: 0, 0 lands
// at 64, 576 and 100, 100 at 576, 64. Nothing is clamped.
QPointF Place(double estimated, double won)
{
    return {Margin + Plot * estimated / 100.0, Size - Margin - Plot * won / 100.0};
}

}

// Returns 2 for a wrong command line and 1 when a file can't be read or written.
int main(int argc, char** argv)
{
    // Drawing text needs the application object. It also takes Qt's own options out of argc, so
    // the count is checked after it.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: gammon-calibration-plot TABLE.csv OUT.png\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s: can't read\n", argv[1]);
        return 1;
    }
    // Points stay in the order of the file, which is the order the line joins them in.
    std::map<QString, std::vector<Point>> estimates;
    QTextStream in(&file);
    in.readLine();
    long long total = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u',');
        // An empty group has its means written as 0 and would put a false dot in the corner. A
        // count that isn't a number reads as 0 and is passed over too.
        if (fields.size() != 7 || fields[3].toLongLong() == 0)
            continue;
        estimates[fields[0]].push_back(
            {fields[4].toDouble(), fields[5].toDouble(), fields[3].toLongLong()});
        // The table counts each position once for each estimate, so a single estimate gives the
        // true total.
        if (fields[0] == u"coach")
            total += fields[3].toLongLong();
    }

    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath band;
    // The strip within 5 points either side of the diagonal, cut off at the corners of the frame.
    // It is filled first so that the grid and curves stay visible over it.
    band.moveTo(Place(0, 5));
    band.lineTo(Place(95, 100));
    band.lineTo(Place(100, 100));
    band.lineTo(Place(100, 95));
    band.lineTo(Place(5, 0));
    band.lineTo(Place(0, 0));
    band.closeSubpath();
    painter.fillPath(band, QColor(225, 235, 245));
    painter.setPen(QColor(210, 210, 210));
    for (int tick = 0; tick <= 100; tick += 10) {
        painter.drawLine(Place(tick, 0), Place(tick, 100));
        painter.drawLine(Place(0, tick), Place(100, tick));
    }
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.drawLine(Place(0, 0), Place(100, 100));
    painter.setPen(Qt::black);
    painter.drawRect(QRectF(Place(0, 100), Place(100, 0)));
    for (int tick = 0; tick <= 100; tick += 20) {
        // A box 40 wide centred on the tick, 6 pixels below the frame.
        painter.drawText(QRectF(Place(tick, 0) + QPointF(-20, 6), QSizeF(40, 16)), Qt::AlignHCenter,
            QString::number(tick));
        // Ends 8 pixels left of the frame and is centred on the tick's height.
        painter.drawText(QRectF(Place(0, tick) + QPointF(-44, -8), QSizeF(36, 16)), Qt::AlignRight,
            QString::number(tick));
    }
    painter.drawText(QRectF(0, Size - 36, Size, 20), Qt::AlignHCenter,
        QStringLiteral("estimated chance of winning, %"));
    painter.save();
    // With the origin at the middle of the left side and a quarter turn anticlockwise, x runs up
    // the page, so a box from -320 to 320 centres the text.
    painter.translate(18, Size / 2.0);
    painter.rotate(-90);
    painter.drawText(QRectF(-Size / 2.0, -10, Size, 20), Qt::AlignHCenter,
        QStringLiteral("games won from there, %"));
    painter.restore();
    painter.drawText(QRectF(0, 16, Size, 20), Qt::AlignHCenter,
        QStringLiteral("The coach's chance of winning, %1 self-play positions in tenths")
            .arg(total));

    const std::map<QString, QColor> colours = {{QStringLiteral("coach"), QColor(200, 40, 40)},
        {QStringLiteral("greedy"), QColor(40, 140, 60)},
        {QStringLiteral("net"), QColor(40, 80, 200)}};
    // The coach last, over the others; its key first.
    const QString order[]
        = {QStringLiteral("net"), QStringLiteral("greedy"), QStringLiteral("coach")};
    for (int index = 0; index < 3; ++index) {
        const QString& name = order[index];
        // An estimate missing from the table gets an empty list here: it draws no curve, but its
        // key still appears.
        const std::vector<Point>& points = estimates[name];
        // Turns the drawing order round for the key: coach gets row 0, greedy 1 and net 2.
        const int row = 2 - index;
        const auto found = colours.find(name);
        const QColor colour = found == colours.end() ? Qt::black : found->second;
        const bool coach = name == u"coach";
        painter.setPen(QPen(colour, coach ? 2.5 : 1.2));
        QPainterPath line;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF at = Place(points[i].Estimated, points[i].Won);
            if (i == 0)
                line.moveTo(at);
            else
                line.lineTo(at);
        }
        painter.drawPath(line);
        painter.setBrush(colour);
        for (const Point& point : points)
            painter.drawEllipse(
                Place(point.Estimated, point.Won), coach ? 4.5 : 3.0, coach ? 4.5 : 3.0);
        // Without this reset the next estimate's path would be filled as a shape instead of drawn
        // as a line.
        painter.setBrush(Qt::NoBrush);
        // Key rows are 5 points apart, 25.6 pixels, starting near the top left of the plot.
        const QPointF key = Place(4, 96 - 5 * row);
        painter.drawLine(key, key + QPointF(24, 0));
        painter.setPen(Qt::black);
        const QString label = coach ? QStringLiteral("coach (the chance shown)")
            : name == u"greedy"     ? QStringLiteral("greedy play over the 21 rolls")
                                    : QStringLiteral("the network alone");
        painter.drawText(key + QPointF(32, 5), label);
    }
    painter.setPen(Qt::black);
    painter.drawText(Place(55, 8), QStringLiteral("shaded: within 5 points"));
    painter.end();
    // The format follows from the file name's extension.
    if (!image.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "%s: can't write\n", argv[2]);
        return 1;
    }
    return 0;
}
