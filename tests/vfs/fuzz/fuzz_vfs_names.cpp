// Lines of the input are virtual names: each is translated, looked up, read
// and, unless absolute, created. No name may crash the file manager, and no
// relative name may create a file outside the data root.
#include "support/Exceptions.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class TAddOn : public IAddOn
{
public:
    bool FileExist(const QString &FileName) override { return FileName == u"zip.ini" || FileName == u"gfx\\a.png"; }
    std::unique_ptr<QIODevice> GetFile(const QString &FileName, TStreamOptions Options) override
    {
        if (!FileExist(FileName))
            return nullptr;
        if (Options.testFlag(soNeedWrite))
            throw ENotSupportedException(QStringLiteral("Write to file not supported"));
        auto file = std::make_unique<QFile>(QStringLiteral("/dev/null"));
        file->open(QIODevice::ReadOnly);
        return file;
    }
    void GetFileList(QStringList &List) override { List << QStringLiteral("zip.ini") << QStringLiteral("gfx\\a.png"); }
};

struct TFixture {
    QTemporaryDir Temp;
    QString Data;
    QSet<QString> Files;
    std::unique_ptr<TFileManager> Manager;

    TFixture()
    {
        Data = Temp.path() + QStringLiteral("/Data");
        for (const char *path : {"/Default/Goods/AK74.ini", "/Default/main.ini", "/Mods/M1/Goods/AK74.ini",
                                 "/Mods/M1/Clash/inner.ini", "/Default/Clash"}) {
            QDir().mkpath(QFileInfo(Data + QLatin1String(path)).path());
            QFile file(Data + QLatin1String(path));
            file.open(QIODevice::WriteOnly);
            Files << file.fileName();
        }
        Manager = std::make_unique<TFileManager>(Data);
        Manager->ConnectDirectoryAs(QStringLiteral("default"), QStringLiteral(":active:"));
        Manager->ConnectDirectoryAs(Data + QStringLiteral("/Mods/M1"), QStringLiteral(":active:\\"));
        Manager->ConnectAddOnAs(std::make_shared<TAddOn>(), QStringLiteral(":active:\\loc"));
        Manager->ConnectDirectoryAs(QStringLiteral(":active:\\loc\\gfx"), QStringLiteral(":active:\\gfx"));
    }
};

void Exercise(TFileManager &AManager, const QString &AName, const QString &AData, QStringList &ACreated)
{
    AManager.TranslateFileName(AName);
    AManager.FullFileName(AName);
    try {
        AManager.FileExists(AName);
        if (IsAbsolutePath(AName))
            return; // absolute names reach the whole disk on purpose: looked up only
        if (auto stream = AManager.GetFileStream(AName, soNeedSize))
            stream->read(16);
        TFileLink *link = AManager.CreateFileLink(AName);
        const QString real = AManager.GetRealFileName(AName);
        if (!link->IsAddOn()) {
            if (!real.startsWith(AData + u'/'))
                std::abort();
            ACreated << real;
        }
    } catch (const EBaseException &) {
        // A clear error is a fine answer to a bad name.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TFixture fixture;
    const QStringList names = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    QStringList created;
    for (qsizetype i = 0; i < names.size() && i < 4; ++i)
        Exercise(*fixture.Manager, names[i], fixture.Data, created);
    // Back to the fixture as it was: the files made here go, the cache is dropped.
    for (const QString &path : std::as_const(created))
        if (!fixture.Files.contains(path))
            QFile::remove(path);
    fixture.Manager->ResetCache(QString(), coDropChanges);
    return 0;
}
