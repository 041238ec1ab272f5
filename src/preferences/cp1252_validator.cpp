#include "preferences/cp1252_validator.h"

#include "core/cp1252.h"

#include <algorithm>

QValidator::State Cp1252Validator::validate(QString &input, int &) const
{
    const bool sendable = std::all_of(input.cbegin(), input.cend(), [](QChar ch) { return cp1252::fromUnicode(ch).has_value(); });
    return sendable ? Acceptable : Invalid;
}
