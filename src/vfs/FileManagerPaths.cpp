/*
 * Turns caller-supplied names into the manager's virtual names and into places on disk. Virtual
 * names use "\" separators and lower case: NormalizePath folds ".", ".." and empty components, and
 * TranslateFileName strips the data root FRootDirectory from absolute results. FullFileName builds
 * the full path ending in "\", and RelativeKey turns it back into a key under the root. DiskPathOf
 * maps a full path to a disk base plus a "/"-separated rest.
 */
#include "vfs/FileManagerInternal.h"

#include <QVector>

namespace FileManagerDetail {

QString ToBackslashes(QString APath)
{
    APath.replace(u'/', u'\\');
    return APath;
}

QString ToSlashes(QString APath)
{
    APath.replace(u'\\', u'/');
    return APath;
}

QString WithTrailing(QString APath, QChar ASeparator)
{
    if (!APath.endsWith(ASeparator))
        APath += ASeparator;
    return APath;
}

QString FolderOf(const QString &ADiskPath)
{
    const qsizetype separator = ADiskPath.lastIndexOf(u'/');
    // No slash, or a slash only at index 0, gives "/": "a.ini" and "/a.ini" both give "/", while
    // "/data/a.ini" gives "/data".
    return separator <= 0 ? QStringLiteral("/") : ADiskPath.left(separator);
}

bool IsOutsideRoot(QStringView AKey)
{
    // Expects "\" separators, and "..foo" is not outside. NormalizePath leaves ".." only as
    // leading components of a relative result, so for its output checking the start is enough.
    return AKey == u".." || AKey.startsWith(u"..\\");
}

} // namespace FileManagerDetail

using namespace FileManagerDetail;

namespace {

// A translated name needs no work when it is relative, lower-case, uses "\"
// only and has no ".", ".." or empty components. That is how the tool itself
// spells names, so the cached look-up skips the copying.
bool IsTranslated(QStringView AName)
{
    const char16_t *p = AName.utf16();
    const char16_t *const end = p + AName.size();
    if (p == end)
        return true;
    if (*p == u'\\')
        return false;
    // Starting as if after a separator gives the first component the same "." and ".." checks as
    // the rest.
    char16_t previous = u'\\';
    for (; p != end; ++p) {
        const char16_t c = *p;
        // Lower-case letters, the bulk of a name, take the first test only.
        if (c < u'a') {
            if (c == u'/' || (c >= u'A' && c <= u'Z'))
                return false;
            if (c == u'\\') {
                if (previous == u'\\')
                    return false;
            } else if (c == u'.' && previous == u'\\') {
                // A dot opening a component rejects only when the component is exactly "." or
                // "..", so ".ini" and "..x" pass.
                if (p + 1 == end || p[1] == u'\\' || (p[1] == u'.' && (p + 2 == end || p[2] == u'\\')))
                    return false;
            }
        } else if (c >= 0x80) {
            // Only ASCII case is checked here, so any unit from 0x80 up is left to toLower in the
            // slow path.
            return false;
        }
        previous = c;
    }
    return true;
}

} // namespace

// Path helpers

bool IsAbsolutePath(QStringView Path)
{
    return Path.startsWith(u'\\') || Path.startsWith(u'/');
}

QString NormalizePath(const QString &Path)
{
    const QString path = ToBackslashes(Path);
    const bool absolute = path.startsWith(u'\\');
    QVector<QStringView> components;
    // floor counts the leading ".." kept in a relative result. A later ".." may pop only
    // components above it, so "..\..\x" stays as written.
    int floor = 0;
    bool trailing = path.endsWith(u'\\');
    const QStringView view(path);
    qsizetype start = 0;
    // Using <= visits the empty piece after a final separator. Empty pieces are skipped, so the
    // initial trailing value stands.
    while (start <= path.size()) {
        qsizetype end = path.indexOf(u'\\', start);
        if (end < 0)
            end = path.size();
        const QStringView component = view.mid(start, end - start);
        const bool last = end >= path.size();
        start = end + 1;
        if (component.isEmpty())
            continue;
        if (component == u".") {
            if (last)
                trailing = !components.isEmpty();
            continue;
        }
        if (component == u"..") {
            // In an absolute path a ".." at the root is dropped: "\a\..\.." gives "\".
            if (components.size() > floor)
                components.removeLast();
            else if (!absolute) {
                components.append(component);
                ++floor;
            }
            if (last)
                trailing = !components.isEmpty();
            continue;
        }
        components.append(component);
        if (last)
            trailing = false;
    }
    QString result;
    result.reserve(path.size());
    if (absolute)
        result += u'\\';
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (i > 0)
            result += u'\\';
        result += components[i];
    }
    // An empty component list never gets a separator added, so an absolute root stays a single
    // "\".
    if (trailing && !components.isEmpty())
        result += u'\\';
    return result;
}

QString CombinePath(const QString &Base, const QString &Path)
{
    if (Path.isEmpty())
        return Base;
    if (IsAbsolutePath(Path))
        return NormalizePath(Path);
    if (Base.isEmpty() || Base.endsWith(u'\\') || Base.endsWith(u'/'))
        return NormalizePath(Base + Path);
    return NormalizePath(Base + u'\\' + Path);
}

// Virtual names of the manager

QString TFileManager::TranslateFileName(const QString &FileName) const
{
    if (IsTranslated(FileName))
        return FileName;
    QString result = NormalizePath(ToBackslashes(FileName).toLower());
    if (IsAbsolutePath(result)) {
        // An absolute name under the data root becomes relative by dropping the root. A name equal
        // to the root minus its last character becomes empty, meaning the root itself: "\data" for
        // root "\data\". Other absolute names stay absolute.
        if (result.startsWith(FRootDirectory))
            result.remove(0, FRootDirectory.size());
        else if (result.size() + 1 == FRootDirectory.size() && FRootDirectory.startsWith(result))
            result.clear();
    }
    return result;
}

QString TFileManager::FullFileName(const QString &FileName) const
{
    // Relative names land under the data root and absolute ones replace it. The result always ends
    // in "\": "Sounds/Music" under "\data\" gives "\data\sounds\music\".
    return WithTrailing(CombinePath(FRootDirectory, ToBackslashes(FileName).toLower()), u'\\');
}

QString TFileManager::RelativeKey(const QString &AFullPath) const
{
    if (AFullPath.startsWith(FRootDirectory))
        return AFullPath.mid(FRootDirectory.size());
    return AFullPath;
}

// The place on disk of a full lower-case path: the data root and folders
// connected by absolute path are used as written; the rest is matched on
// disk without regard to case.
TFileManager::TDiskName TFileManager::DiskPathOf(const QString &AFullPath, const TConnections &AConnections) const
{
    if (AFullPath.startsWith(FRootDirectory))
        return {FRealRoot, ToSlashes(AFullPath.mid(FRootDirectory.size()))};
    const TFolderConnect *best = nullptr;
    // The longest matching connected folder wins; on equal lengths the earlier one in the list
    // stays.
    for (const TFolderConnect &connect : AConnections.Folders)
        if (AFullPath.startsWith(connect.Folder) && (!best || connect.Folder.size() > best->Folder.size()))
            best = &connect;
    if (best)
        return {best->DiskBase, best->DiskFolder + ToSlashes(AFullPath.mid(best->Folder.size()))};
    return {QStringLiteral("/"), ToSlashes(AFullPath)};
}
