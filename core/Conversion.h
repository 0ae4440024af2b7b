#pragma once

#include <QString>

// A decimal whole number, with optional leading blanks and sign; anything else
// raises ConversionError ("'x' is not a valid integer value").
int strToInt(const QString& text);

// The same, giving fallback instead of raising.
int strToIntDef(const QString& text, int fallback);

// The message of that error for text. What the box shows must be readable:
// control characters appear as their visible symbols (U+2400..), and a
// long text is cut after 60 characters with an ellipsis.
QString notAnIntegerMessage(const QString& text);
