#include "Edit.h"

#include "CrispFont.h"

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
        const auto isLineBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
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
    setFont(CrispFont());
}
