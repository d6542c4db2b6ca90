#include "Unit1.h"
#include "field/RandomSource.h"
#include "platform/Application.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TStandardRandomSource random;
    TForm1 form1(random);
    form1.show();
    return application.exec();
}
