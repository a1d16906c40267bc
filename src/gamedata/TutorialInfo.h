#pragma once

#include <QString>
#include <QVector>

class TGameStream;

// The scenario's tutorial, ":active:\tutorial.ini": pages with a face and a
// picture, the face of the tutorial standing in for a page without one.
class TTutorialInfo
{
public:
    struct TPageInfo {
        QString Face;
        QString Image;
    };

    void Load(TGameStream &AReader);

    const QString &Face() const { return FFace; }
    const QVector<TPageInfo> &Pages() const { return FPages; }
    int PageCount() const { return int(FPages.size()); }
    QString GetText(int AIndex) const;
    QString GetFace(int AIndex) const;
    QString GetImage(int AIndex) const;

    QString FFace;
    QVector<TPageInfo> FPages;
};
