#include "config/IniResource.h"

#include "config/ConfigTexts.h"
#include "config/ProblemReports.h"
#include "config/TextCodec.h"
#include "support/Exceptions.h"
#include "support/Parallel.h"
#include "vfs/FileManager.h"

#include <QLocale>

namespace {

// The manager's lock for one scope, also when a read or write fails.
class TManagerLock
{
public:
    explicit TManagerLock(TFileManager *AManager) : FManager(AManager)
    {
        if (FManager)
            FManager->LockManager();
    }
    ~TManagerLock()
    {
        if (FManager)
            FManager->UnlockManager();
    }
    TManagerLock(const TManagerLock &) = delete;
    TManagerLock &operator=(const TManagerLock &) = delete;

private:
    TFileManager *FManager;
};

// A control character no text file holds: other than tab, line feed,
// carriage return, form feed and the old end-of-file mark.
bool IsBinaryCharacter(char16_t AChar)
{
    return AChar < 0x20 && AChar != u'\t' && AChar != u'\n' && AChar != u'\r' && AChar != u'\f' && AChar != 0x1A;
}

template <typename TChar>
qsizetype FirstBinaryCharacter(const TChar *AData, qsizetype ASize)
{
    for (qsizetype i = 0; i < ASize; ++i)
        if (IsBinaryCharacter(char16_t(AData[i])))
            return i;
    return -1;
}

// A data file that is no text (binary data, a file of zeros) would read as
// a file without values and lose them all on the next save: say so, with
// the line, so the modder can look.
void CheckIsText(const QString &AFileName, const QByteArray &ABytes)
{
    // Only UTF-16 needs decoding: elsewhere a control character is its byte.
    qsizetype line = 1;
    uint code = 0;
    if (ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF")) {
        const QString text = DecodeText(ABytes);
        const qsizetype at = FirstBinaryCharacter(reinterpret_cast<const char16_t *>(text.constData()), text.size());
        if (at < 0)
            return;
        line += text.left(at).count(QLatin1Char('\n'));
        code = text[at].unicode();
    } else {
        const qsizetype at = FirstBinaryCharacter(reinterpret_cast<const quint8 *>(ABytes.constData()), ABytes.size());
        if (at < 0)
            return;
        line += ABytes.left(at).count('\n');
        code = quint8(ABytes[at]);
    }
    ReportProblem(ProblemCode::IniNotText, ConfigTexts::NotATextFile(AFileName, line, code),
                  TProblemPlace(AFileName, QString(), QString(), int(line)));
}

} // namespace

TIniResource::TIniResource(const QString &AFileName) : FFileName(AFileName) {}

TIniResource::~TIniResource()
{
    try {
        UpdateFile();
    } catch (const std::exception &E) {
        ReportProblem(ProblemCode::IniWriteFailed, ExceptionMessage(E), TProblemPlace(FFileName));
    }
}

TCachedMemIniFile &TIniResource::Ini()
{
    if (TCachedMemIniFile *opened = FOpened.load(std::memory_order_acquire))
        return *opened;
    // The manager's lock first, as everywhere else that holds both.
    TFileManager *manager = FileManager();
    TManagerLock managerLock(manager);
    return Open(manager);
}

TCachedMemIniFile &TIniResource::Open(TFileManager *AManager)
{
    QMutexLocker lock(&FOpenLock);
    if (!FIni) {
        auto ini = std::make_unique<TCachedMemIniFile>();
        QByteArray bytes;
        // A missing file is an empty document, not an error.
        if (AManager && AManager->ReadFileContents(FFileName, bytes, TextFileSizeLimit)) {
            CheckIsText(FFileName, bytes);
            ini->LoadFromBytes(bytes);
        } else if (AManager && AManager->FolderExists(FFileName)) {
            ReportProblem(ProblemCode::IniIsFolder, ConfigTexts::FolderNotRead(FFileName), TProblemPlace(FFileName));
        }
        FIni = std::move(ini);
        FOpened.store(FIni.get(), std::memory_order_release);
    }
    return *FIni;
}

void TIniResource::UpdateFile()
{
    TCachedMemIniFile *ini = FOpened.load(std::memory_order_acquire);
    if (!ini || !ini->Changed())
        return;
    TFileManager *manager = FileManager();
    if (!manager)
        throw EFileNotFoundException(ConfigTexts::IniFileNotFound(FFileName));
    TManagerLock managerLock(manager);
    QMutexLocker lock(&ini->Monitor());
    if (!ini->Changed())
        return;
    ini->SetEncoding(teUtf8);
    const QByteArray bytes = ini->SaveToBytes();
    try {
        // Written beside the file and renamed over it: a failed write never
        // leaves a cut scenario file behind.
        manager->ReplaceFileContents(FFileName, bytes);
    } catch (const EInOutError &) {
        throw; // the disk's own reason (full, denied) says more
    } catch (const EBaseException &) {
        throw EFileNotFoundException(ConfigTexts::IniFileNotFound(FFileName));
    }
    ini->SetChanged(false);
}

void TIniResource::Clear()
{
    Ini().Clear();
}

QStringList TIniResource::GetBlocksList()
{
    return Ini().ReadSections();
}

bool TIniResource::ValueExists(const QString &ABlockName, const QString &AName)
{
    return Ini().ValueExists(ABlockName, AName);
}

void TIniResource::WriteValueDef(const QString &AName, bool AValue, bool ADefault)
{
    TCachedMemIniFile &ini = Ini();
    QMutexLocker lock(&ini.Monitor());
    if (ini.ReadBool(FCurrentBlock, AName, ADefault) == AValue)
        return;
    if (AValue == ADefault)
        ini.DeleteKey(FCurrentBlock, AName);
    else
        ini.WriteBool(FCurrentBlock, AName, AValue);
}

void TIniResource::WriteValueDef(const QString &AName, const QString &AValue, const QString &ADefault)
{
    TCachedMemIniFile &ini = Ini();
    QMutexLocker lock(&ini.Monitor());
    if (ini.ReadString(FCurrentBlock, AName, ADefault) == AValue)
        return;
    if (AValue == ADefault)
        ini.DeleteKey(FCurrentBlock, AName);
    else
        ini.WriteString(FCurrentBlock, AName, AValue);
}

void TIniResource::WriteValueDef(const QString &AName, qint64 AValue, qint64 ADefault)
{
    // Compared as text, so a stored "007" is rewritten as "7".
    WriteValueDef(AName, QString::number(AValue), QString::number(ADefault));
}

void TIniResource::ValueNotFound(const QString &AName)
{
    ReportProblem(ProblemCode::IniMissingKey, ConfigTexts::ValueNotFound(FFileName, FCurrentBlock, AName),
                  Place(AName));
}

void TIniResource::CountTooLarge(const QString &AName, qint64 ACount, int AEntries)
{
    ReportProblem(ProblemCode::IniCountTooLarge,
                  ConfigTexts::CountTooLarge(FFileName, FCurrentBlock, AName, ACount, AEntries), Place(AName));
}

void TIniResource::InvalidValue(const QString &ACode, const QString &AName, const QString &AValue,
                                const QString &AProblem)
{
    ReportProblem(ACode, ConfigTexts::InvalidValue(FFileName, FCurrentBlock, AName, AProblem, AValue), Place(AName));
}

TProblemPlace TIniResource::PlaceOf(const QString &ASection, const QString &AKey)
{
    TProblemPlace place = TGameStream::PlaceOf(ASection, AKey);
    place.File = FFileName;
    // A missing key is shown at its section, where it belongs.
    place.Line = Ini().LineOf(ASection, AKey);
    // Once per file: a file without its keys reports many.
    QMutexLocker lock(&FOpenLock);
    if (!FLayerPathKnown) {
        FLayerPath = LayerPathOf(FFileName);
        FLayerPathKnown = true;
    }
    place.Path = FLayerPath;
    return place;
}

void TIniResource::WriteValue(const QString &AName, const QString &AValue)
{
    Ini().WriteString(FCurrentBlock, AName, AValue);
}

void TIniResource::WriteValue(const QString &AName, bool AValue)
{
    Ini().WriteBool(FCurrentBlock, AName, AValue);
}

void TIniResource::WriteValue(const QString &AName, qint64 AValue)
{
    Ini().WriteString(FCurrentBlock, AName, QString::number(AValue));
}

void TIniResource::WriteValue(const QString &AName, float AValue)
{
    const QString separator = QLocale().decimalPoint();
    Ini().WriteString(FCurrentBlock, AName,
                      IniFloatToStr(double(AValue), separator.isEmpty() ? QLatin1Char('.') : separator.front()));
}

bool TIniResource::HasValue(const QString &AName)
{
    return Ini().ValueExists(FCurrentBlock, AName);
}

bool TIniResource::TryReadStr(const QString &AName, QString &AValue)
{
    return Ini().ReadStringIfPresent(FCurrentBlock, AName, AValue);
}

bool TIniResource::TryReadInt(const QString &AName, qint32 &AValue)
{
    if (!Ini().ReadIntegerIfPresent(FCurrentBlock, AName, 0, AValue))
        return false;
    if (AValue == 0)
        CheckInteger(AName);
    return true;
}

qint32 TIniResource::ReadInt(const QString &AName, qint32 ADefault)
{
    qint32 value = ADefault;
    // Only a read that gave the default can have met a value that is no number.
    if (Ini().ReadIntegerIfPresent(FCurrentBlock, AName, ADefault, value) && value == ADefault)
        CheckInteger(AName);
    return value;
}

void TIniResource::CheckInteger(const QString &AName)
{
    QString text;
    qint32 number = 0;
    if (Ini().ReadStringIfPresent(FCurrentBlock, AName, text) && !text.trimmed().isEmpty()
        && !TryIniStrToInt(text, number))
        InvalidValue(ProblemCode::BadNumber, AName, text, ConfigTexts::NotANumber());
}

qint64 TIniResource::ReadInt64(const QString &AName, qint64 ADefault)
{
    return Ini().ReadInt64(FCurrentBlock, AName, ADefault);
}

QString TIniResource::ReadStrWithDefault(const QString &AName, const QString &ADefault)
{
    return Ini().ReadString(FCurrentBlock, AName, ADefault);
}

bool TIniResource::ReadBool(const QString &AName, bool ADefault)
{
    return Ini().ReadBool(FCurrentBlock, AName, ADefault);
}

float TIniResource::ReadReal(const QString &AName, float ADefault)
{
    return float(Ini().ReadFloat(FCurrentBlock, AName, double(ADefault)));
}

void TIniResource::BeginBlock(const QString &ABlockName)
{
    FInlineBlocks.append(FCurrentBlock);
    FCurrentBlock = FCurrentBlock.isEmpty() ? ABlockName : FCurrentBlock + QLatin1Char('.') + ABlockName;
}

void TIniResource::EndBlock()
{
    if (FInlineBlocks.isEmpty())
        throw EArgumentOutOfRangeException();
    FCurrentBlock = FInlineBlocks.takeLast();
}

bool TIniResource::HasBlock(const QString &ABlockName)
{
    return Ini().SectionLineCount(ABlockName) > 0;
}

QString TIniResource::CurrentBlock()
{
    return FCurrentBlock;
}

QStringList TIniResource::BlockAsArray(const QString &ABlockName)
{
    return Ini().SectionAsArray(ABlockName);
}

QStringList TIniResource::BlockKeys(const QString &ABlockName)
{
    return Ini().ReadSection(ABlockName);
}

int TIniResource::BlockValueCount(const QString &ABlockName)
{
    return int(Ini().SectionLineCount(ABlockName));
}

QString ReadIniString(const QString &AFileName, const QString &ASection, const QString &AKey, const QString &ADefault)
{
    TIniResource resource(AFileName);
    resource.BeginBlock(ASection);
    const QString value = resource.ReadStrWithDefault(AKey, ADefault);
    resource.EndBlock();
    return value;
}

std::vector<std::unique_ptr<TIniResource>> ReadAheadIniResources(const QStringList &AFileNames)
{
    std::vector<std::unique_ptr<TIniResource>> resources;
    resources.reserve(size_t(AFileNames.size()));
    for (const QString &name : AFileNames)
        resources.push_back(std::make_unique<TIniResource>(name));
    // The manager's lock is held here for all the readers, so no
    // connection changes while they read.
    TFileManager *manager = FileManager();
    TManagerLock managerLock(manager);
    try {
        // Names are resolved here first: the resolver's caches are shared
        // under locks that two threads resolving at once would fight over.
        // The reading and parsing then run in parallel.
        if (manager)
            for (const QString &name : AFileNames)
                manager->GetFileLink(name);
        ParallelFor(qsizetype(resources.size()), [&](qsizetype AIndex) { resources[size_t(AIndex)]->Open(manager); });
    } catch (const std::exception &) {
        // A file that could not be read stays unopened and raises its error
        // where it is first used, as it would have without the read-ahead.
    }
    return resources;
}
