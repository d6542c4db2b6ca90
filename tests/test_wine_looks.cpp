#include "WineTest.h"

using namespace Qt::StringLiterals;

// How the Windows build looks: its fonts, at every scale, and in German.

void TestWine::fontsAreThoseOfTheForm()
{
    QProcess program;
    QVERIFY(Start(program));
    const QImage heading = GrabForm(Heading);
    const QRgb face = heading.pixel(heading.width() - 1, heading.height() - 1);
    const QRect headingInk = Ink(heading, face);
    const QString headingText = u"Füllen eines Feldes der Mächtigkeit n mit Buchstaben"_s;
    const QRect serif = ExpectedInk(headingText, FormFont(u"Liberation Serif"_s, 19, true));
    const QRect sans = ExpectedInk(headingText, FormFont(u"Liberation Sans"_s, 19, true));
    QVERIFY(qAbs(serif.width() - sans.width()) > 20);
    // Wine's rasteriser and FreeType here draw a line of it up to 2 % apart
    // in width, less than a pixel of the font's size.
    QVERIFY2(qAbs(headingInk.width() - serif.width()) * 50 <= serif.width()
                 && qAbs(headingInk.width() - serif.width()) * 3 < qAbs(headingInk.width() - sans.width())
                 && qAbs(headingInk.height() - serif.height()) <= 2,
             qPrintable(u"heading ink %1×%2, serif %3×%4, sans %5"_s.arg(headingInk.width()).arg(headingInk.height())
                            .arg(serif.width()).arg(serif.height()).arg(sans.width())));
    bool maroon = false;
    for (int y = 0; y < heading.height(); ++y)
        for (int x = 0; x < heading.width(); ++x)
            maroon |= heading.pixel(x, y) == qRgb(128, 0, 0);
    QVERIFY(maroon);

    const QImage button = GrabForm(QRect(ControlCentre({0, 0}, Zufallszeichen) - QPoint(60, 8), QSize(120, 16)));
    const QRect buttonInk = Ink(button, button.pixel(0, 0));
    const QRect sansCaption = ExpectedInk(u"Zufallszeichen"_s, FormFont(u"Liberation Sans"_s, 11, false));
    const QRect serifCaption = ExpectedInk(u"Zufallszeichen"_s, FormFont(u"Liberation Serif"_s, 11, false));
    QVERIFY(qAbs(sansCaption.width() - serifCaption.width()) > 4);
    QVERIFY2(qAbs(buttonInk.width() - sansCaption.width()) <= 2,
             qPrintable(u"caption ink %1, sans %2, serif %3"_s.arg(buttonInk.width()).arg(sansCaption.width())
                            .arg(serifCaption.width())));

    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
}

void TestWine::scaledWindowIsWhole_data()
{
    QTest::addColumn<int>("logPixels");
    QTest::addColumn<bool>("windowsFaces");

    for (const bool windowsFaces : {true, false}) {
        const char *faces = windowsFaces ? "Windows' faces" : "only the twins";
        for (const int logPixels : {96, 120, 144}) {
            if (logPixels != 96 || !windowsFaces)
                QTest::addRow("%d %%, %s", logPixels * 100 / 96, faces) << logPixels << windowsFaces;
        }
    }
}

// As a school laptop runs it: scaled to 125 or 150 %, unpacked below a user
// name with an umlaut and a space, with the faces of a Windows system or,
// as on a Wine without them, only the fonts of their metrics under their
// own names. The window scales as a whole: its outer size, its lines, its
// heading whole in the serif, its buttons in the sans serif; it fills and
// Alt+C ends it.
void TestWine::scaledWindowIsWhole()
{
    QFETCH(int, logPixels);
    QFETCH(bool, windowsFaces);
    const qreal scale = logPixels / 96.0;

    const auto restore = qScopeGuard([this] {
        Wine({u"reg"_s, u"add"_s, u"HKCU\\Control Panel\\Desktop"_s, u"/v"_s, u"LogPixels"_s, u"/t"_s, u"REG_DWORD"_s,
              u"/d"_s, u"96"_s, u"/f"_s});
        Wine({u"regedit"_s, u"/S"_s, WindowsPath(QStringLiteral(BUCHSTABENFELD_WINE_SETTINGS))});
    });
    Wine({u"reg"_s, u"add"_s, u"HKCU\\Control Panel\\Desktop"_s, u"/v"_s, u"LogPixels"_s, u"/t"_s, u"REG_DWORD"_s,
          u"/d"_s, QString::number(logPixels), u"/f"_s});
    if (!windowsFaces)
        Wine({u"reg"_s, u"delete"_s, u"HKCU\\Software\\Wine\\Fonts\\Replacements"_s, u"/f"_s});

    const QString programs = Prefix + u"/drive_c/users/Jürgen Müller/Eigene Programme"_s;
    if (!QFileInfo::exists(programs)) {
        QVERIFY(QDir().mkpath(programs));
        QProcess unpack;
        unpack.setWorkingDirectory(programs);
        unpack.start(u"cmake"_s, {u"-E"_s, u"tar"_s, u"xf"_s, Package + u".zip"_s});
        QVERIFY(unpack.waitForFinished() && unpack.exitCode() == 0);
    }
    QProcess program;
    QVERIFY(Start(program, {}, programs + u'/' + QFileInfo(Folder).fileName() + u"/buchstabenfeld.exe"_s, scale));
    const auto ends = qScopeGuard([&] {
        Xdotool({u"key"_s, u"alt+c"_s});
        QVERIFY(EndedCleanly(program));
    });

    // Scaled as a whole from its place and outer size, and all of it on the
    // screen.
    const QString outer = u"%1,%2 %3×%4"_s.arg(Outer.x()).arg(Outer.y()).arg(Outer.width()).arg(Outer.height());
    const QRectF described(QPointF(FormOuter.topLeft()) * scale, QSizeF(FormOuter.size()) * scale);
    QVERIFY2(qAbs(Outer.width() - described.width()) <= 6 && qAbs(Outer.height() - described.height()) <= 6,
             qPrintable(outer));
    QVERIFY2(QGuiApplication::primaryScreen()->geometry().contains(Outer), qPrintable(outer));

    // Its lines as high as 13 pixels scaled, give or take the pixel that
    // rounding leaves; seen below the first, round which the focus mark may
    // be drawn.
    const QRect list = Scaled(ListInside.adjusted(0, 14, 0, 0), scale).adjusted(1, 1, -1, -1);
    const QList<int> tops = InkRowTops(GrabForm(list));
    QVERIFY2(tops.size() >= 10, qPrintable(QString::number(tops.size())));
    for (qsizetype line = 1; line < tops.size(); ++line) {
        const int height = tops[line] - tops[line - 1];
        QVERIFY2(height >= std::floor(FormLineHeight * scale) && height <= std::ceil(FormLineHeight * scale),
                 qPrintable(u"line %1: %2 pixels"_s.arg(line).arg(height)));
    }

    // The heading whole in the serif: as wide as this machine draws it, and
    // ending in its whole last word; seen on the panel to its right edge, as
    // far as a text cut or drawn too wide would reach. Qt lays a text out at
    // its size before the scale, each letter rounded to whole pixels there,
    // and then scales it: so is it drawn here.
    const QString headingText = u"Füllen eines Feldes der Mächtigkeit n mit Buchstaben"_s;
    const QImage heading = GrabForm(Scaled(QRect(Heading.left() - 4, Heading.top() - 2, 601 - 8 - Heading.left(),
                                                 Heading.height() + 4), scale));
    const QRgb face = heading.pixel(heading.width() - 1, heading.height() - 1);
    const QFont serifHeading(u"Liberation Serif"_s, 14, QFont::Bold, true);
    const int headingWidth = Ink(heading, face).width();
    const int serifWidth = qRound(ExpectedInk(headingText, serifHeading).width() * scale);
    const int gap = qRound(3 * scale);
    const QList<int> words = WordWidths(heading, face, gap);
    const int lastWord = qRound(ExpectedInk(u"Buchstaben"_s, serifHeading).width() * scale);
    QVERIFY2(qAbs(headingWidth - serifWidth) * 50 <= serifWidth && !words.isEmpty()
                 && qAbs(words.last() - lastWord) * 10 <= lastWord,
             qPrintable(u"heading %1 pixels wide, its words %2; in the serif %3, its last word %4"_s.arg(headingWidth)
                            .arg(Numbers(words)).arg(serifWidth).arg(lastWord)));

    // The buttons' captions in the sans serif, seen inside the button's
    // edges.
    const QImage caption = GrabForm(Scaled(QRect(ControlCentre({0, 0}, Zufallszeichen) - QPoint(60, 8), QSize(120, 16)), scale));
    const QRect captionInk = Ink(caption, caption.pixel(0, 0));
    const int sans = qRound(ExpectedInk(u"Zufallszeichen"_s, QFont(u"Liberation Sans"_s, 8)).width() * scale);
    const int serif = qRound(ExpectedInk(u"Zufallszeichen"_s, QFont(u"Liberation Serif"_s, 8)).width() * scale);
    QVERIFY2(qAbs(captionInk.width() - sans) * 3 < qAbs(captionInk.width() - serif),
             qPrintable(u"caption ink %1, sans %2, serif %3"_s.arg(captionInk.width()).arg(sans).arg(serif)));

    // A fill.
    const QImage before = GrabForm(list);
    ClickAt(Inside + Scaled(ControlRect(Zufallszeichen), scale).center());
    QTRY_VERIFY(GrabForm(list) != before);
}

// The entry box's context menu, drawn by Qt: a picture of the screen where
// it opens.
QImage TestWine::ContextMenuOfTheBox()
{
    QProcess program;
    if (!Start(program))
        return {};
    const QImage closedBox = GrabForm(EditBox);
    Press(Gleiche);
    if (!QTest::qWaitFor([&] { return GrabForm(EditBox) != closedBox; }))
        return {};
    const QPoint click = Inside + EditBox.center();
    const QRect below(click + QPoint(2, 2), QSize(200, 160));
    const auto screen = [&] { return Grab(0, below); };
    const QImage without = screen();
    Xdotool({u"mousemove"_s, QString::number(click.x()), QString::number(click.y()), u"click"_s, u"3"_s});
    QImage menu;
    if (!QTest::qWaitFor([&] {
            menu = screen();
            return menu != without;
        }))
        return {};
    // Drawn in full: the same picture twice running.
    if (!QTest::qWaitFor([&] {
            const QImage again = screen();
            return std::exchange(menu, again) == again;
        }))
        return {};
    Xdotool({u"key"_s, u"Escape"_s, u"alt+c"_s});
    return EndedCleanly(program) ? menu : QImage();
}

// Qt's own texts, such as the entry box's context menu, are German: Qt
// finds its German translation in the folder's translations/, and with it
// taken away they are not.
void TestWine::qtSpeaksGermanFromTheFolder()
{
    const QImage german = ContextMenuOfTheBox();
    QVERIFY(!german.isNull());
    QDir folder(Folder);
    QVERIFY(folder.rename(u"translations"_s, u"translations.away"_s));
    const QImage untranslated = ContextMenuOfTheBox();
    QVERIFY(folder.rename(u"translations.away"_s, u"translations"_s));
    QVERIFY(!untranslated.isNull());
    QVERIFY(german != untranslated);
}

// A missing plugin or translation, or any other warning of Qt's, would be
// written to standard error, where Qt is told to write them.
void TestWine::startsWithoutAWarning()
{
    QProcessEnvironment environment;
    environment.insert(u"QT_FORCE_STDERR_LOGGING"_s, u"1"_s);
    QProcess program;
    QVERIFY(Start(program, environment));
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(program));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
}

