// The start-up floor: the program's window made by plain Qt (bare_form.h).
#include "bare_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The font engine the program picks on this system for crisp umlauts.
    if (!qEnvironmentVariableIsSet("FREETYPE_PROPERTIES"))
        qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
    QApplication application(argc, argv);
    TBareForm::UseTheFormsLook();
    TBareForm form;
    form.show();
    return application.exec();
}
