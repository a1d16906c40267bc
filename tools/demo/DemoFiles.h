#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writing into the data root through the process-wide file manager. Names
// are virtual, relative to the data root.

// The file manager names the files and folders it creates after their
// lower-case key. To keep the data root readable ("Goods/AssaultRifle.ini"),
// each name is first created empty in the spelling of the data, through the
// manager's case-blind resolver so a folder is never doubled in another case;
// the manager then writes into the file it finds.
void KeepSpelling(const QString &AFileName);
// Binary files (pictures, the territory bitmap).
void SaveBytes(const QString &AFileName, const QByteArray &ABytes);
void SaveImage(const QString &AFileName, QImage AImage, const char *AFormat, int AQuality = -1);
