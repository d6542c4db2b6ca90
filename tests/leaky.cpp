#include "platform/Application.h"

#include <QByteArray>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

#include <fontconfig/fontconfig.h>

// Programs that forget an object of their own, run with the suppressions of
// the sanitizer build: each leak must still be reported, named by the
// function that made it, however much of the system's is let through. What
// is forgotten refers to nothing that refers back, so that the leak is a
// direct one, reported with its own stack. (A forgotten window would not do:
// the toolkit keeps a list of all of them.)
//
//   leaky main      forgets it in main, before the event loop runs
//   leaky handler   forgets it in a paint handler, called from the event
//                   loop when the X server asks for the window to be drawn
//   leaky fontconfig  forgets a font set that fontconfig made for it, in
//                   the same handler, as a call without FcFontSetDestroy would

namespace {

void LeakAnObjectOfOurOwn()
{
    auto *forgotten = new QByteArray("vergessen");
    forgotten->squeeze();
}

class TLeakyWindow : public QWidget
{
public:
    explicit TLeakyWindow(bool throughFontconfig) : ThroughFontconfig(throughFontconfig) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (ThroughFontconfig)
            LeakAFontSet();
        else
            LeakInAHandler();
        QPainter(this).fillRect(rect(), Qt::white);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    static void LeakInAHandler()
    {
        auto *forgotten = new QByteArray("im Handler vergessen");
        forgotten->squeeze();
    }

    [[gnu::noinline]] static void LeakAFontSet()
    {
        FcPattern *pattern = FcPatternCreate();
        FcObjectSet *files = FcObjectSetBuild(FC_FILE, static_cast<char *>(nullptr));
        FcFontList(nullptr, pattern, files);
        FcObjectSetDestroy(files);
        FcPatternDestroy(pattern);
    }

    bool ThroughFontconfig;
};

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const bool throughFontconfig = argc > 1 && std::strcmp(argv[1], "fontconfig") == 0;
    if (throughFontconfig || (argc > 1 && std::strcmp(argv[1], "handler") == 0)) {
        TLeakyWindow window(throughFontconfig);
        window.show();
        return application.exec();
    }
    LeakAnObjectOfOurOwn();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
