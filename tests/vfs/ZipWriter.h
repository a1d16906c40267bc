/*
 * Builds small zip archives on disk for the tests, creating the target folder first and truncating
 * any file already there; callers check the result with ASSERT_TRUE.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QVector>

#include <zip.h>

#include <cstdlib>
#include <cstring>

// One member of a test archive; a name ending in "/" is a folder entry.
struct TZipMember {
    QByteArray Name;
    QByteArray Data;
    bool Stored = false;
};

// Writes a zip with libzip (deflated members unless Stored); false on failure.
inline bool MakeZip(const QString &APath, const QVector<TZipMember> &AMembers)
{
    // mkpath creates any missing parent folders, such as Data/Mods.
    QDir().mkpath(QFileInfo(APath).path());
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(APath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    for (const TZipMember &member : AMembers) {
        zip_int64_t index;
        if (member.Name.endsWith('/')) {
            index = zip_dir_add(archive, member.Name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // One extra byte keeps the request above zero for an empty member; libzip frees the
            // copy, as the last argument to zip_source_buffer asks.
            void *copy = std::malloc(size_t(member.Data.size()) + 1);
            std::memcpy(copy, member.Data.constData(), size_t(member.Data.size()));
            zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(member.Data.size()), 1);
            index = zip_file_add(archive, member.Name.constData(), source, ZIP_FL_ENC_UTF_8);
            if (index >= 0)
                zip_set_file_compression(archive, zip_uint64_t(index), member.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                         0);
        }
        // After any failed add, zip_discard drops the archive without writing it.
        if (index < 0) {
            zip_discard(archive);
            return false;
        }
    }
    // The archive is written to disk only here, and a failing close also yields false.
    return zip_close(archive) == 0;
}
