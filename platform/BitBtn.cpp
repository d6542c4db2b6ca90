#include "BitBtn.h"

#include <QIcon>
#include <QPixmap>

// The glyphs are compiled in: reading them from files would cost the
// start-up an image-format plugin scan.
#include "resources/glyphs.xpm"

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent) {}

void TBitBtn::setKind(TBitBtnKind kind)
{
    ButtonKind = kind;
    switch (kind) {
    case bkCustom: setIcon(QIcon()); break;
    case bkClose: setIcon(QIcon(QPixmap(CloseGlyph))); break;
    case bkRetry: setIcon(QIcon(QPixmap(RetryGlyph))); break;
    }
}
