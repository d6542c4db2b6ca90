// Draws the program's launcher icons from its 32×32 window icon, so that
// there is one design: PNGs for the icon theme's fixed sizes, each larger
// one an exact nearest-neighbour blow-up, and a scalable SVG of the same
// pixels.
//
//   make_icons OUTPUT_DIR NAME
//
// writes OUTPUT_DIR/SIZExSIZE/apps/NAME.png and OUTPUT_DIR/scalable/apps/NAME.svg.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

#include "buchstabenfeld.xpm"

namespace {

bool WritePng(const QImage &image, const QString &path)
{
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}

// One rectangle for each horizontal run of one colour, with crisp edges, so
// that it scales to any size as the pixels it is drawn from.
bool WriteSvg(const QImage &image, const QString &path)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream svg(&file);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << image.width() << "\" height=\"" << image.height()
        << "\" viewBox=\"0 0 " << image.width() << ' ' << image.height() << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            const QRgb colour = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) != 0)
                svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\""
                    << QColor(colour).name() << "\"/>\n";
            x = end;
        }
    }
    svg << "</svg>\n";
    return svg.status() == QTextStream::Ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: make_icons OUTPUT_DIR NAME\n", stderr);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QImage icon = QImage(buchstabenfeld).convertToFormat(QImage::Format_ARGB32);

    bool written = WriteSvg(icon, u"%1/scalable/apps/%2.svg"_qs.arg(output, name));
    // Half the size needs a smooth reduction, lest single-pixel lines vanish.
    written = written && WritePng(icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                  u"%1/16x16/apps/%2.png"_qs.arg(output, name));
    for (const int size : {32, 64, 128, 256}) {
        written = written && WritePng(icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                                      u"%1/%2x%2/apps/%3.png"_qs.arg(output).arg(size).arg(name));
    }
    if (!written) {
        std::fprintf(stderr, "make_icons: cannot write the icons to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
