#include "Unit1.h"
#include "field/RandomSource.h"
#include "platform/Application.h"
#include "platform/WindowSystem.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const TWindowSystem windowSystem = ChooseWindowSystem(argc, argv);
    if (!windowSystem.Unreachable.isEmpty()) {
        std::fputs(qUtf8Printable(QStringLiteral("buchstabenfeld: %1\n").arg(windowSystem.Unreachable)), stderr);
        return 1;
    }
    // Qt reads the environment as the application starts, and may do so from
    // threads of its own: it is settled before.
    if (!windowSystem.Platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", windowSystem.Platform);

    TApplication application(argc, argv);
    TStandardRandomSource random;
    TForm1 form1(random);
    form1.show();
    return application.exec();
}
