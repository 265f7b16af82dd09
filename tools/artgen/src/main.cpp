/*
 * Command-line tool that renders the picture set into a directory and then runs checkAssets on it,
 * whose result becomes the exit code. With --check the rendering is skipped and the files already
 * there are examined. Checker calibration comes before any drawing, and one board picture per
 * scale is reused for the about and promo pictures. Bad usage exits with 2 and a failed write with
 * 1.
 */
#include "art.h"

#include <cstdio>

#include <QDir>
#include <QGuiApplication>

using namespace art;

int main(int argc, char** argv)
{
    // Fonts need a platform plugin, but no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is constructed, so the variable must be set
    // above; a value already in the environment is kept.
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    bool checkOnly = args.removeAll("--check") > 0;
    QString preview;
    // The option and its value are both removed, so that the directory is the one argument left.
    if (int i = int(args.indexOf("--preview")); i >= 0 && i + 1 < args.size()) {
        preview = args[i + 1];
        args.remove(i, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: artgen [--check] [--preview out.png] ASSETS_DIR\n");
        return 2;
    }
    const QString dir = args[0];

    if (!checkOnly) {
        QDir().mkpath(dir);
        // Sets the colour gains that the checker and icon drawing read; pictures drawn earlier
        // would have uncorrected tones.
        calibrateCheckers();
        bool ok = true;
        auto out = [&](const QString& name) { return dir + "/" + name; };
        // The &= does not short-circuit, so the remaining files are still attempted after one
        // fails.
        ok &= writeBmp(out("ZW.bmp"), renderCheckerBmp(Side::White), 24);
        ok &= writeBmp(out("ZB.bmp"), renderCheckerBmp(Side::Black), 24);
        for (int f = 1; f <= 6; ++f)
            ok &= writeBmp(out(QString("BN%1.bmp").arg(f)), renderDie(f, 1, true), 24);
        QImage board = renderBoard(1);
        ok &= writeJpeg(out("board.jpg"), board, 90);
        ok &= writeBmp(out("about_board.bmp"), renderAboutBoard(board, 1), 32);
        // writeBmp refuses 8 bits unless the picture is Format_Indexed8, hence the reduction to
        // 256 colours first.
        ok &= writeBmp(out("promo.bmp"), quantize(renderPromo(board, 1), 256), 8);
        ok &= writeBmp(out("promo_en.bmp"), quantize(renderPromo(board, 1, true), 256), 8);
        ok &= renderIcon(32).save(out("icon.png"), "PNG");
        ok &= renderIcon(128).save(out("icon128.png"), "PNG");

        // The same pictures for screens with two and three device pixels to one: PNG but for
        // the board, the checkers' edges in alpha.
        for (int scale : {2, 3}) {
            const QString suffix = QString("@%1x").arg(scale);
            auto png = [&](const QString& name, const QImage& picture) {
                return picture.save(out(name + suffix + ".png"), "PNG");
            };
            ok &= png("ZW", renderCheckerSprite(Side::White, scale));
            ok &= png("ZB", renderCheckerSprite(Side::Black, scale));
            for (int f = 1; f <= 6; ++f)
                ok &= png(QString("BN%1").arg(f),
                    renderDie(f, scale, true).convertToFormat(QImage::Format_RGB32));
            QImage larger = renderBoard(scale);
            ok &= writeJpeg(out("board" + suffix + ".jpg"), larger, 90);
            ok &= png("about_board", renderAboutBoard(larger, scale));
            ok &= png("promo", renderPromo(larger, scale));
            ok &= png("promo_en", renderPromo(larger, scale, true));
        }
        // Desktop icon sizes of the hicolor theme.
        for (int size : {48, 64, 256, 512})
            ok &= renderIcon(size).save(out(QString("icon%1.png").arg(size)), "PNG");
        if (!ok) {
            std::fprintf(stderr, "artgen: could not write into %s\n", qPrintable(dir));
            return 1;
        }
    }
    return checkAssets(dir, preview);
}
