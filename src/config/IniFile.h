#pragma once

#include "config/FoldedNameIndex.h"
#include "config/TextCodec.h"
#include "support/GameStream.h"

#include <QHash>
#include <QIODevice>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <vector>

// Value rules shared by the INI readers and writers.

// Optional sign, then decimal digits or hexadecimal digits after "$", "x"
// or "0x" (any case). Hexadecimal texts give the bit pattern of the target
// width, so "$FFFFFFFF" is -1 as a 32-bit value.
bool TryIniStrToInt(QStringView AText, qint32 &AValue);
bool TryIniStrToInt64(QStringView AText, qint64 &AValue);
// "." and "," both stand for the decimal separator (only the first of each
// is taken as one): "0.5" and "0,5" are a half, "1.000,5" is no number.
bool TryIniStrToFloat(QStringView AText, double &AValue);
// General form, up to 15 significant digits, with ADecimalSeparator.
QString IniFloatToStr(double AValue, QChar ADecimalSeparator);
// "1" or "true" in any letter case.
bool IniStrToBool(QStringView AText);
// White space at the ends of a line: space and the control characters.
QStringView IniTrim(QStringView AText);

// An in-memory INI document: ordered sections of ordered lines, names
// matched without regard to case, the first section or key of a name seen
// by look-ups while every one of them is kept and written back. Each public
// operation holds the document's lock, so threads never tear one operation.
class TFixedIniFile
{
public:
    TFixedIniFile();
    virtual ~TFixedIniFile();
    TFixedIniFile(const TFixedIniFile &) = delete;
    TFixedIniFile &operator=(const TFixedIniFile &) = delete;

    // Replaces the document by the text of the stream (from its current
    // position) and remembers the encoding it was decoded with.
    void LoadFromStream(QIODevice &AStream);
    virtual void LoadFromBytes(const QByteArray &ABytes);
    // The document written out in its encoding.
    QByteArray SaveToBytes() const;
    QString Text() const;
    // Writes the whole document into AStream, cutting the stream first.
    virtual void UpdateFile(QIODevice &AStream);

    TTextEncoding Encoding() const;
    void SetEncoding(TTextEncoding AEncoding);

    QString ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) const;
    virtual void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue);
    // Removes the first line named AIdent; false when there was none.
    virtual bool DeleteKey(const QString &ASection, const QString &AIdent);
    // Removes every section of that name with its lines; false when there was none.
    virtual bool EraseSection(const QString &ASection);

    // ADefault when absent or not an integer of the width.
    qint32 ReadInteger(const QString &ASection, const QString &AIdent, qint32 ADefault) const;
    qint64 ReadInt64(const QString &ASection, const QString &AIdent, qint64 ADefault) const;
    virtual bool ReadBool(const QString &ASection, const QString &AIdent, bool ADefault) const;
    virtual void WriteBool(const QString &ASection, const QString &AIdent, bool AValue);
    virtual double ReadFloat(const QString &ASection, const QString &AIdent, double ADefault) const;
    TNullableBool ReadNullableBool(const QString &ASection, const QString &AIdent) const;
    // False when the key is absent; otherwise AValue gets what ReadString or
    // ReadInteger would give, for one look-up instead of ValueExists and a read.
    bool ReadStringIfPresent(const QString &ASection, const QString &AIdent, QString &AValue) const;
    bool ReadIntegerIfPresent(const QString &ASection, const QString &AIdent, qint32 ADefault, qint32 &AValue) const;

    QStringList ReadSections() const;
    // Key names of the section, in order.
    QStringList ReadSection(const QString &ASection) const;
    bool SectionExists(const QString &ASection) const;
    // Lines of the (first) section of that name; 0 when there is none.
    qsizetype SectionLineCount(const QString &ASection) const;
    bool ValueExists(const QString &ASection, const QString &AIdent) const;
    // Non-empty lines of the section, trimmed, key lines whole.
    QStringList SectionAsArray(const QString &ASection) const;
    // The line (from 1) of the text read where the key AIdent of ASection
    // stands, or the section's own line for an empty or absent AIdent; 0
    // for what the text read does not hold. For reports.
    int LineOf(const QString &ASection, const QString &AIdent) const;
    virtual void Clear();

    // The document's lock, for callers that combine several operations.
    QRecursiveMutex &Monitor() const { return FLock; }

protected:
    // A line is a slice of FBuffer: the text read, with the lines written
    // since appended at its end. Reading a file thus costs no allocation per
    // line.
    struct TLine
    {
        qsizetype Start = 0;
        qsizetype NameLength = -1; // -1 for a bare line, whose text is all value
        qsizetype ValueOffset = 0; // from Start
        qsizetype ValueLength = 0;
    };
    struct TSection
    {
        QString Name;
        qsizetype HeaderStart = -1; // -1 for a section added after reading
        std::vector<TLine> Lines;
        // Key name -> first line of that name; built on first look-up.
        mutable TFoldedNameIndex Index;
        mutable bool Indexed = false;
    };

    QStringView Name(const TLine &ALine) const { return QStringView(FBuffer).mid(ALine.Start, ALine.NameLength); }
    QStringView Value(const TLine &ALine) const
    {
        return QStringView(FBuffer).mid(ALine.Start + ALine.ValueOffset, ALine.ValueLength);
    }
    QStringView LineText(const TLine &ALine) const
    {
        return QStringView(FBuffer).mid(ALine.Start, ALine.ValueOffset + ALine.ValueLength);
    }
    void Parse(QString &&AText);
    void ResetDocument();
    const TSection *FindSection(const QString &AName) const;
    TSection *FindSection(const QString &AName);
    qsizetype FindLine(const TSection &ASection, QStringView AIdent) const;
    // The stored value; the view lives while the lock is held and the
    // document is not changed.
    bool FindValue(const QString &ASection, const QString &AIdent, QStringView &AValue) const;

    mutable QRecursiveMutex FLock;
    QString FBuffer;
    // How much of FBuffer is the text read; offsets beyond are lines written.
    qsizetype FTextSize = 0;
    // Offsets in FBuffer where the lines of the text read begin; made on
    // the first LineOf.
    mutable std::vector<qsizetype> FLineStarts;
    std::vector<TSection> FSections;
    // Section name -> first section of that name; built on first look-up.
    mutable TFoldedNameIndex FSectionIndex;
    mutable bool FSectionsIndexed = false;
    // The last section name asked for, as written, and what it found
    // (-1: none): readers ask for one section many times in a row.
    mutable QString FLastSectionName;
    mutable qsizetype FLastSection = -1;
    mutable bool FLastSectionValid = false;
    TTextEncoding FEncoding = teUtf8;
};

// The document that knows whether it was changed since it was loaded or
// last written out, so that an unchanged file is never rewritten.
class TCachedMemIniFile : public TFixedIniFile
{
public:
    // Loads AStream when given.
    explicit TCachedMemIniFile(QIODevice *AStream = nullptr);

    void LoadFromBytes(const QByteArray &ABytes) override;
    void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) override;
    bool DeleteKey(const QString &ASection, const QString &AIdent) override;
    bool EraseSection(const QString &ASection) override;
    // Writes only when changed; clears the flag either way.
    void UpdateFile(QIODevice &AStream) override;

    bool Changed() const;
    void SetChanged(bool AChanged);

private:
    bool FChanged = false;
};
