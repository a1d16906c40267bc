#pragma once

#include "support/Exceptions.h"

#include <QImage>
#include <QString>

class QImageReader;

// A picture that cannot be made from its file.
VELMORA_DECLARE_EXCEPTION(EInvalidGraphic, EBaseException)

// Loads the picture at APath, relative to ":active:\", through the file
// manager, in any format the image readers know. An ".agr" animation stands
// for its first frame: the first part (up to a comma) of its first non-blank
// line is the frame's path, also relative to ":active:\".
// Throws EFileNotFoundException for a missing file and EInvalidGraphic for
// one that cannot be read.
QImage LoadGraphic(const QString &APath);

// AReader's picture; one of a large map is decoded into memory that asks
// for huge pages (a fresh picture of 64 MB would otherwise cost about as
// much in page faults as in decoding). A null picture when it cannot be
// read (AReader tells why).
QImage ReadLargePicture(QImageReader &AReader);
