#pragma once

#include <QByteArray>
#include <QString>

// How a text file's bytes are turned into text. Files without a byte-order
// mark are read in the 8-bit code page of the game's data (Windows-1251).
enum TTextEncoding { teAnsi, teUtf8, teUtf16LE, teUtf16BE };

// Decodes by the byte-order mark (UTF-8, UTF-16 LE/BE); without one as
// Windows-1251. Never fails: undecodable bytes become U+FFFD, an odd last
// byte of UTF-16 is dropped.
QString DecodeText(const QByteArray &ABytes, TTextEncoding *AEncoding = nullptr);

// The text in AEncoding, with a byte-order mark for the UTF encodings.
// Characters Windows-1251 lacks are written as "?".
QByteArray EncodeText(const QString &AText, TTextEncoding AEncoding);

QString DecodeAnsi(const char *AData, qsizetype ASize);
QByteArray EncodeAnsi(const QString &AText);
