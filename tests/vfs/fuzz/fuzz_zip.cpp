// The input is a zip archive in the data root: it is opened as an add-on,
// listed, mounted and every member is read to the end through the file
// manager. A damaged archive may only raise the project's errors; no member
// name may step out of the archive, no member may resolve to a file on disk,
// and no member yields more bytes than its recorded size.
#include "support/Exceptions.h"
#include "vfs/FileManager.h"
#include "vfs/ZipAsAddon.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct TFixture {
    QTemporaryDir Temp;
    QString Archive;

    TFixture()
    {
        CreateFileManager(Temp.path());
        Archive = Temp.path() + QStringLiteral("/fuzz.zip");
    }
};

void Check(bool ACondition)
{
    if (!ACondition)
        std::abort();
}

bool LeavesTheArchive(const QString &AName)
{
    if (AName.startsWith(u'\\') || (AName.size() > 1 && AName[1] == u':'))
        return true;
    return AName.split(u'\\').contains(QStringLiteral(".."));
}

void ReadToTheEnd(QIODevice &AStream)
{
    const qint64 size = AStream.size();
    char buffer[4096];
    qint64 total = 0;
    qint64 count;
    while ((count = AStream.read(buffer, sizeof(buffer))) > 0) {
        total += count;
        Check(total <= size);
    }
    // Back to the start and once more a little: a member may be read again.
    if (AStream.seek(0))
        AStream.read(buffer, 16);
}

void Exercise(TFileManager &AManager)
{
    IAddOnPtr addOn;
    try {
        addOn = TZipAsAddon::Create(QStringLiteral("fuzz.zip"));
    } catch (const EBaseException &) {
        return; // a clear error is a fine answer to a damaged archive
    }
    QStringList names;
    addOn->GetFileList(names);
    for (const QString &name : std::as_const(names)) {
        Check(!LeavesTheArchive(name));
        Check(addOn->FileExist(name));
    }

    AManager.ConnectAddOnAs(addOn, QStringLiteral(":zip:"));
    for (qsizetype i = 0; i < names.size() && i < 64; ++i) {
        const QString name = QStringLiteral(":zip:\\") + names[i];
        try {
            if (TFileLink *link = AManager.GetFileLink(name))
                Check(link->IsAddOn());
            if (std::unique_ptr<QIODevice> stream = AManager.GetFileStream(name, soNeedSize))
                ReadToTheEnd(*stream);
            // As a text data file is read: whole, never beyond the limit.
            // A stand-in limit of 1 MiB is one that small inputs can pass.
            for (const qint64 limit : {qint64(1) << 20, TextFileSizeLimit}) {
                QByteArray contents;
                try {
                    AManager.ReadFileContents(name, contents, limit);
                } catch (const EBaseException &) {
                }
                Check(contents.size() <= limit);
            }
        } catch (const EBaseException &) {
            // A damaged member raises the reader's error.
        }
    }
    QStringList list;
    AManager.GetFilesInDir(QStringLiteral(":zip:"), QStringLiteral("*"), list, ftFilesInSubfolders);
    for (const QString &entry : std::as_const(list))
        Check(entry.startsWith(QStringLiteral(":zip:\\")) && !LeavesTheArchive(entry.mid(6)));
    AManager.DisconnectAddOn(addOn, QStringLiteral(":zip:"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TFixture fixture;
    {
        QFile file(fixture.Archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TFileManager &manager = *FileManager();
    manager.ExternalFileChange(QStringLiteral("fuzz.zip"));
    Exercise(manager);
    manager.ResetCache(QString(), coDropChanges);
    return 0;
}
