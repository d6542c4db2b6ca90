#include "Edit.h"

#include "FormFonts.h"

#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

class TOneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        // Every character Unicode counts as ending a line, which the box
        // would show as a space and a cell would keep as it is.
        const auto isLineBreak = [](QChar c) {
            return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028'
                   || c == u'\u2029';
        };
        position -= static_cast<int>(std::count_if(input.cbegin(), input.cbegin() + position, isLineBreak));
        input.removeIf(isLineBreak);
        return Acceptable;
    }
};

} // namespace

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new TOneLineValidator(this));
    setFont(FormFonts::CrispFont());
}
