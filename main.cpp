#include "Unit1.h"
#include "field/RandomSource.h"
#include "platform/Application.h"
#include "platform/FormFonts.h"
#include "platform/WindowSystem.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const TWindowSystem windowSystem = ChooseWindowSystem(argc, argv);
    if (!windowSystem.Unreachable.isEmpty()) {
        std::fputs(qUtf8Printable(QStringLiteral("buchstabenfeld: %1\n").arg(windowSystem.Unreachable)), stderr);
        return 1;
    }
    // Qt and FreeType read the environment as the application starts, and
    // may do so from threads of their own: it is settled before.
    if (!windowSystem.Platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", windowSystem.Platform);
    FormFonts::KeepUmlautDotsApart();

    TApplication application(argc, argv);
    TStandardRandomSource random;
    TForm1 form1(random);
    form1.show();
    return application.exec();
}
