#pragma once

#include "Announcements.h"
#include "FormWords.h"
#include "FormGeometry.h"
#include "X11Tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QPainter>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <QtMath>
#include <QTest>

#include <cmath>
#include <optional>
#include <utility>

// The Windows build as a Windows user meets it: the ZIP unpacked into a new
// Wine prefix, or the MSI installed there, the program started from there,
// and its window seen and driven from outside, through the X server that
// Wine draws on, and read as a screen reader reads it, through UI Automation.

namespace WineTest {

using namespace Qt::StringLiterals;

inline const QString Title = FormWords::Title;
inline const QString WindowsBuild = QStringLiteral(BUCHSTABENFELD_WINDOWS_BUILD);
inline const QString Version = QStringLiteral(BUCHSTABENFELD_VERSION);
inline const QString Package = WindowsBuild + u"/buchstabenfeld-%1-win64"_s.arg(Version);
inline const QString UiaClient = WindowsBuild + u"/tests/wine/uia_client.exe"_s;
inline const QString Installed = u"drive_c/Program Files/Buchstabenfeld"_s;
inline const QString UninstallKey = u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"_s;
// The list's lines inside its border, left of its scroll bar: twenty lines
// of 13 pixels.
inline const QRect ListInside(ControlRect("ListBox1").topLeft() + QPoint(2, 2), QSize(90, 260));
inline const QRect EditBox = ControlRect("Edit1");
inline const QRect Heading = ControlRect("Label1");
inline const char *const Zufallszeichen = "Button1", *const Gleiche = "Button3", *const Wiederholen = "BitBtn2",
                  *const Schliessen = "BitBtn1";

// The smallest rectangle of the pixels that differ clearly from the ground.
inline QRect Ink(const QImage &picture, QRgb ground)
{
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                    + qAbs(qBlue(pixel) - qBlue(ground)) > 192)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// The widths of the words of a line of text: the runs of columns with ink,
// apart where at least gap columns without ink lie between them.
inline QList<int> WordWidths(const QImage &picture, QRgb ground, int gap)
{
    QList<int> words;
    int start = -1, blank = 0;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < picture.height() && !ink; ++y) {
            const QRgb pixel = picture.pixel(x, y);
            ink = qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                      + qAbs(qBlue(pixel) - qBlue(ground)) > 192;
        }
        if (ink) {
            if (start < 0 || blank >= gap) {
                words.append(0);
                start = x;
            }
            words.last() = x - start + 1;
            blank = 0;
        } else {
            ++blank;
        }
    }
    return words;
}

inline QString Numbers(const QList<int> &numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts.append(QString::number(number));
    return texts.join(u' ');
}

// How many columns of a picture hold dark ink.
inline int InkColumns(const QImage &picture)
{
    int columns = 0;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < picture.height() && !ink; ++y)
            ink = qGray(picture.pixel(x, y)) < 96;
        columns += ink;
    }
    return columns;
}

// A text as this machine draws it in the given font on a screen of the
// given density, and its ink.
inline QImage ExpectedPicture(const QString &text, const QFont &font, int logPixels = 96)
{
    QImage picture(900, 90, QImage::Format_RGB32);
    picture.setDotsPerMeterX(qRound(logPixels / 0.0254));
    picture.setDotsPerMeterY(qRound(logPixels / 0.0254));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    painter.end();
    return picture;
}

inline QRect ExpectedInk(const QString &text, const QFont &font, int logPixels = 96)
{
    return Ink(ExpectedPicture(text, font, logPixels), qRgb(255, 255, 255));
}

inline QFont FormFont(const QString &family, int pixelSize, bool boldItalic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

// A rectangle of the form at 96 dpi, on a screen of the given scale.
inline QRect Scaled(const QRect &rect, qreal scale)
{
    return QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale).toRect();
}

// The tops of the lines of a list: the rows of dark ink below at least two
// rows without, from the top down; ink at the top edge may be a line cut.
inline QList<int> InkRowTops(const QImage &picture)
{
    QList<int> tops;
    int blankAbove = 0;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x)
            ink = qGray(picture.pixel(x, y)) < 96;
        if (ink && blankAbove >= 2)
            tops.append(y);
        blankAbove = ink ? 0 : blankAbove + 1;
    }
    return tops;
}

// A path of this machine as Wine's programs see it, on the drive Z:.
inline QString WindowsPath(const QString &path)
{
    return u"Z:"_s + QString(path).replace(u'/', u'\\');
}

// An element of the window as a UI Automation client reads it.
struct TUiaElement
{
    int Depth;
    QString Type;
    QString Name;
    bool Offscreen;
};

// The elements of one kind, by name, that are shown.
inline QStringList Shown(const QList<TUiaElement> &elements, const QString &type)
{
    QStringList names;
    for (const TUiaElement &element : elements)
        if (element.Type == type && !element.Offscreen)
            names.append(element.Name);
    return names;
}

// The sections of a registry export: each key with its values.
inline QMap<QString, QString> RegistryKeys(const QString &exported)
{
    QMap<QString, QString> keys;
    QString key;
    for (const QString &line : exported.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
            key = trimmed.mid(1, trimmed.size() - 2);
        else if (!key.isEmpty() && !trimmed.isEmpty())
            keys[key] += trimmed + u'\n';
    }
    return keys;
}

// A UI Automation client that follows the focus, as a screen reader does,
// and what Windows has told it so far.
class TFocusFollower
{
public:
    TFocusFollower(const QProcessEnvironment &wine, const QString &client)
    {
        Process.setProcessEnvironment(wine);
        Process.start(u"wine"_s, {client, u"follow"_s, Title});
    }

    bool Listening()
    {
        return QTest::qWaitFor([this] { return Lines().value(0) == u"listening"; }, SlowStepLimit);
    }

    // The elements that took the focus, as "type name".
    QStringList Focused()
    {
        QStringList focused;
        for (const QString &line : Lines())
            if (line.startsWith(u"focus: "_s))
                focused.append(line.mid(7));
        return focused;
    }

    bool End()
    {
        Process.closeWriteChannel();
        return EndedCleanly(Process);
    }

private:
    // The whole lines told so far.
    QStringList Lines()
    {
        Told += QString::fromUtf8(Process.readAllStandardOutput());
        return Told.left(Told.lastIndexOf(u'\n') + 1).split(u'\n', Qt::SkipEmptyParts);
    }

    QProcess Process;
    QString Told;
};

// The lines of a list's inside, each as high as the form's, as pictures.
inline QList<QImage> Lines(const QImage &listInside)
{
    QList<QImage> lines;
    for (int top = 0; top + FormLineHeight <= listInside.height(); top += FormLineHeight)
        lines.append(listInside.copy(0, top, listInside.width(), FormLineHeight));
    return lines;
}

} // namespace WineTest

using namespace WineTest;

class TestWine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void folderHoldsWhatTheProgramLoads();
    void windowOpensAsDescribed();
    void commandsChangeTheList();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void fontsAreThoseOfTheForm();
    void scaledWindowIsWhole_data();
    void scaledWindowIsWhole();
    void qtSpeaksGermanFromTheFolder();
    void startsWithoutAWarning();
    void msiInstallsSilently();
    void msiReplacesAndUninstallsSilently();
    void screenReaderReadsTheWindow();
    void focusIsFollowed();
    void listIsReadLineByLine();
    void commandsAreAnnouncedOnce();

private:
    // Which uiautomationcore.dll the program loads: Wine's own ("b"), which
    // serves UI Automation clients, or the stand-in that records ("n").
    QProcessEnvironment WineEnvironment(const QString &automation = u"b"_s) const;
    void Wine(const QStringList &arguments) const;
    // Runs a Windows program while others go on, and gives its output.
    QString WineOutput(const QStringList &arguments, int *status = nullptr, QString *error = nullptr) const;
    // Starts the program, waits for its window, and finds where the form's
    // inside begins on the screen.
    bool Start(QProcess &program, const QProcessEnvironment &extra = {}, const QString &path = {}, qreal scale = 1);
    QImage GrabForm(const QRect &area) const { return Grab(Window, area.translated(Inside - Outer.topLeft())); }
    void Press(const char *button) const { ClickAt(ControlCentre(Inside, button)); }
    QImage ContextMenuOfTheBox();
    QList<TUiaElement> ReadWindow() const;
    QString ExportRegistry(const QString &key) const;
    QStringList OurUninstallEntries() const;
    QStringList StartMenuEntries() const;
    QStringList Recorded() const;

    QTemporaryDir Scratch;
    QString Prefix;
    QString Folder;
    QString Program;
    WId Window = 0;
    QString WindowId;
    QRect Outer;
    QPoint Inside;
    // What the UI Automation client read last, to show where a check fails.
    mutable QString LastRead;
};
