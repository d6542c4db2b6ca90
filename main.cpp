#include "Unit1.h"
#include "field/RandomSource.h"
#include "platform/Application.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const QString noWindowSystem = TApplication::ChooseWindowSystem(argc, argv);
    if (!noWindowSystem.isEmpty()) {
        std::fputs(qUtf8Printable(QStringLiteral("buchstabenfeld: %1\n").arg(noWindowSystem)), stderr);
        return 1;
    }
    TApplication application(argc, argv);
    TStandardRandomSource random;
    TForm1 form1(random);
    form1.show();
    return application.exec();
}
