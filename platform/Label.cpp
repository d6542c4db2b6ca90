#include "Label.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

double Luminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    if (parent)
        parent->installEventFilter(this);
}

double TLabel::Contrast(const QColor &a, const QColor &b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Lighter on a dark ground, darker on a light one, a step of lightness at a
// time, until the text reads.
QColor TLabel::Readable(const QColor &color, const QColor &ground)
{
    if (Contrast(color, ground) >= LeastContrast)
        return color;
    // Below this luminance, white stands out more from the ground than black.
    const bool lighten = Luminance(ground) < 0.18;
    const QColor hsl = color.toHsl();
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += lighten ? 1 : -1) {
        const QColor candidate = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
        if (Contrast(candidate, ground) >= LeastContrast)
            return candidate;
    }
    return lighten ? Qt::white : Qt::black;
}

void TLabel::setFontColor(const QColor &color)
{
    DesignedColor = color;
    ShowFontColor();
}

void TLabel::setAutoSize(bool autoSize)
{
    Sized = autoSize;
    FitText();
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        ShowFontColor();
    else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitText();
}

// A form gives a label its place, font and text one after the other; the
// label is measured once they are all set, as it is polished before it is
// first shown, rather than after each; and again as it is shown, for what
// changed while it was hidden.
bool TLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
        FitText();
        break;
    case QEvent::ParentAboutToChange:
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        break;
    case QEvent::ParentChange:
        if (parentWidget())
            parentWidget()->installEventFilter(this);
        break;
    default:
        break;
    }
    return handled;
}

// Whatever changes the text, through this class or QLabel's own setText,
// setNum or clear, has the label ask its parent to lay it out anew: the
// label then takes its new size.
bool TLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::LayoutRequest && size() != sizeHint())
        FitText();
    return QLabel::eventFilter(watched, event);
}

void TLabel::FitText()
{
    if (Sized && testAttribute(Qt::WA_WState_Polished))
        resize(sizeHint());
}

void TLabel::ShowFontColor()
{
    if (!DesignedColor.isValid())
        return;
    const QColor shown = Readable(DesignedColor, palette().color(QPalette::Window));
    if (palette().color(QPalette::WindowText) == shown)
        return;
    QPalette text;
    text.setColor(QPalette::WindowText, shown);
    setPalette(text);
}
