// QtPrinters: gtest prints Qt values that fail a comparison as text, not byte by byte.
#pragma once

#include <ostream>

#include <QByteArray>
#include <QString>

// Printable bytes as they are, the rest as \xNN, the whole in quotes.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    static const char hex[] = "0123456789abcdef";
    *out << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            *out << "\\n";
        else if (c == '"' || c == '\\')
            *out << '\\' << c;
        else if (byte >= 0x20 && byte < 0x7f)
            *out << c;
        else
            *out << "\\x" << hex[byte >> 4] << hex[byte & 15];
    }
    *out << '"';
}

inline void PrintTo(const QString& text, std::ostream* out) { PrintTo(text.toUtf8(), out); }
