// The start-up floor: the program's window made by plain Qt (bare_form.h).
#include "bare_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TBareForm::UseTheFormsLook();
    TBareForm form;
    form.show();
    return application.exec();
}
