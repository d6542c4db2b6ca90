// Draws the program's launcher icons from its 32×32 window icon, so that
// there is one design: each size that is a multiple of 32 an exact
// nearest-neighbour blow-up, the others smoothly scaled, and a scalable SVG
// of the same pixels.
//
//   make_icons theme OUTPUT_DIR NAME   the icon theme's PNGs and SVG:
//       OUTPUT_DIR/SIZExSIZE/apps/NAME.png, OUTPUT_DIR/scalable/apps/NAME.svg
//   make_icons ico FILE                a Windows icon
//   make_icons icns FILE               a macOS icon
//   make_icons web OUTPUT_DIR          the web page's icons: the app's PNGs,
//       a maskable one with room to be cut round, an opaque one for an iPad's
//       home screen, and SVGs of the icon and of
//       the two buttons' glyphs
//
// The Windows and macOS icons hold PNG images, which both systems read, and
// are written here byte by byte, so that no image plugin or tool of those
// systems is needed.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QtEndian>

#include <cstdio>
#include <initializer_list>

#include "buchstabenfeld.xpm"
#include "glyphs.xpm"

using namespace Qt::StringLiterals;

namespace {

QImage IconOfSize(const QImage &icon, int size)
{
    // Smaller sizes need a smooth reduction, lest single-pixel lines vanish.
    return icon.scaled(size, size, Qt::IgnoreAspectRatio,
                       size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation);
}

QByteArray Png(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

bool WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(content) == content.size();
}

template <typename T> void Append(QByteArray &bytes, T value)
{
    bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// An icon directory: a header, one entry for each image, then the images.
QByteArray Ico(const QImage &icon, std::initializer_list<int> sizes)
{
    QByteArray header;
    QByteArray images;
    Append(header, qToLittleEndian<quint16>(0));
    Append(header, qToLittleEndian<quint16>(1)); // an icon, not a cursor
    Append(header, qToLittleEndian<quint16>(static_cast<quint16>(sizes.size())));
    const qsizetype imagesStart = 6 + 16 * static_cast<qsizetype>(sizes.size());
    for (const int size : sizes) {
        const QByteArray png = Png(IconOfSize(icon, size));
        header.append(static_cast<char>(size % 256)).append(static_cast<char>(size % 256)); // 0 is 256
        header.append(2, '\0');                                                           // no palette
        Append(header, qToLittleEndian<quint16>(1));                                       // colour planes
        Append(header, qToLittleEndian<quint16>(32));                                      // bits per pixel
        Append(header, qToLittleEndian<quint32>(static_cast<quint32>(png.size())));
        Append(header, qToLittleEndian<quint32>(static_cast<quint32>(imagesStart + images.size())));
        images += png;
    }
    return header + images;
}

// A list of typed, sized blocks, each type naming a PNG image's size.
QByteArray Icns(const QImage &icon)
{
    const std::pair<const char *, int> types[] = {{"icp4", 16}, {"icp5", 32},  {"icp6", 64},
                                                  {"ic07", 128}, {"ic08", 256}, {"ic09", 512}};
    QByteArray blocks;
    for (const auto &[type, size] : types) {
        const QByteArray png = Png(IconOfSize(icon, size));
        blocks.append(type, 4);
        Append(blocks, qToBigEndian<quint32>(static_cast<quint32>(8 + png.size())));
        blocks += png;
    }
    QByteArray icns("icns");
    Append(icns, qToBigEndian<quint32>(static_cast<quint32>(8 + blocks.size())));
    return icns + blocks;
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

bool WriteTheme(const QImage &icon, const QString &output, const QString &name)
{
    bool written = WriteSvg(icon, u"%1/scalable/apps/%2.svg"_s.arg(output, name));
    for (const int size : {16, 32, 64, 128, 256})
        written = written && WriteFile(u"%1/%2x%2/apps/%3.png"_s.arg(output).arg(size).arg(name),
                                       Png(IconOfSize(icon, size)));
    return written;
}

// The icon blown up to a whole multiple of its size, on the form's face
// colour, where it must be opaque: the maskable icon, with room to be cut
// to a circle, and the icon an iPad puts on its home screen, which would
// fill what is transparent with black.
QImage IconOnFace(const QImage &icon, int size, int iconSize)
{
    QImage opaque(size, size, QImage::Format_ARGB32);
    opaque.fill(QColor(0xc0, 0xc0, 0xc0));
    QPainter painter(&opaque);
    const int margin = (size - iconSize) / 2;
    painter.drawImage(margin, margin, IconOfSize(icon, iconSize));
    return opaque;
}

bool WriteWeb(const QImage &icon, const QString &output)
{
    const auto glyph = [](const char *const *xpm) { return QImage(xpm).convertToFormat(QImage::Format_ARGB32); };
    return WriteSvg(icon, output + u"/icon.svg"_s) && WriteSvg(glyph(CloseGlyph), output + u"/close.svg"_s)
           && WriteSvg(glyph(RetryGlyph), output + u"/retry.svg"_s)
           && WriteFile(output + u"/icon-192.png"_s, Png(IconOfSize(icon, 192)))
           && WriteFile(output + u"/icon-512.png"_s, Png(IconOfSize(icon, 512)))
           && WriteFile(output + u"/icon-maskable-512.png"_s, Png(IconOnFace(icon, 512, 256)))
           && WriteFile(output + u"/apple-touch-icon.png"_s, Png(IconOnFace(icon, 180, 160)));
}

} // namespace

int main(int argc, char *argv[])
{
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!(argc == 4 && kind == u"theme") && !(argc == 3 && (kind == u"ico" || kind == u"icns" || kind == u"web"))) {
        std::fputs("usage: make_icons theme OUTPUT_DIR NAME | make_icons ico FILE | make_icons icns FILE"
                   " | make_icons web OUTPUT_DIR\n",
                   stderr);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QImage icon = QImage(buchstabenfeld).convertToFormat(QImage::Format_ARGB32);

    bool written = false;
    if (kind == u"theme")
        written = WriteTheme(icon, output, QString::fromLocal8Bit(argv[3]));
    else if (kind == u"web")
        written = WriteWeb(icon, output);
    else if (kind == u"ico")
        written = WriteFile(output, Ico(icon, {16, 24, 32, 48, 64, 256}));
    else
        written = WriteFile(output, Icns(icon));
    if (!written) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
