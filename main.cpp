#include "Unit1.h"
#include "field/RandomSource.h"
#include "platform/Application.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!TApplication::ChooseWindowSystem()) {
        std::fputs("buchstabenfeld: Keine grafische Anzeige gefunden. Bitte in einer grafischen Sitzung starten "
                   "oder DISPLAY (X11) bzw. WAYLAND_DISPLAY (Wayland) setzen.\n",
                   stderr);
        return 1;
    }
    TApplication application(argc, argv);
    TStandardRandomSource random;
    TForm1 form1(random);
    form1.show();
    return application.exec();
}
