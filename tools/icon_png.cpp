// Renders the application's SVG icon to the PNG sizes an icon theme wants, so they are never drawn
// by hand.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

// Usage: glomerix_icon_png <icon.svg> <theme folder> <size>...
// Writes <theme folder>/<size>x<size>/apps/<icon name>.png for each size.
int main(int argc, char* argv[]) {
    // Nothing is shown; the offscreen platform spares the build a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        err << "usage: glomerix_icon_png <icon.svg> <theme folder> <size>...\n";
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        err << "glomerix_icon_png: cannot read " << args.at(1) << "\n";
        return 1;
    }
    const QString name = QFileInfo(args.at(1)).completeBaseName();
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0) {
            err << "glomerix_icon_png: not a size: " << args.at(i) << "\n";
            return 2;
        }
        // Drawn straight at the target size rather than shrunk from a large image, so the small
        // sizes get the renderer's own antialiasing and stay sharp.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            svg.render(&p, QRectF(0, 0, size, size));
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) ||
            !image.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            err << "glomerix_icon_png: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
