#pragma once

// Pieces of velmora-mod shared by its command files.
#include "editor/MapPainter.h"
#include "support/Exceptions.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class TMainData;

// Bad usage: the message, the command's usage, exit 64.
VELMORA_DECLARE_EXCEPTION(EUsageError, EBaseException)

// The image format a file name asks for by its extension, or ADefault when
// it has none; raises EUsageError for an extension Qt cannot write.
QByteArray PictureFormat(const QString &AFileName, const QByteArray &ADefault);
// Writes APicture in AFormat through Qt's image writers, replacing the file
// only once the whole picture is written.
void WritePicture(const QImage &APicture, const QString &AFileName, const QByteArray &AFormat);

struct TRenderOptions {
    int Zoom = 0;
    TMapLabels Labels;
    // The zone to highlight; checked against the scenario once it is open.
    bool HasZone = false;
    int Zone = 0;
    bool Borders = false;
    bool Declutter = false;
};

// Draws the open scenario's map as the editor shows it into AOutput.
void RenderMap(TMainData &AData, const QString &AOutput, const QByteArray &AFormat, const TRenderOptions &AOptions);
