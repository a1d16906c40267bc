/*
 * Loads the tutorial's pages from its ini stream: a count and a common face from block main, then
 * blocks Page-1 to Page-N. It answers per-page questions by 0-based index. GetFace and GetImage
 * throw for an index outside the loaded pages, and GetText looks its text up by the matching
 * 1-based number.
 */
#include "gamedata/TutorialInfo.h"

#include "gamedata/DataFiles.h"
#include "gamedata/Texts.h"
#include "support/Exceptions.h"
#include "support/GameStream.h"

void TTutorialInfo::Load(TGameStream &AReader)
{
    AReader.BeginBlock(QStringLiteral("main"));
    // Each page is a block of its own.
    const int count = AReader.ReadCount(QStringLiteral("CountPages"), int(IniSections(AReader).size()), [&](int AEntry) {
        return AReader.HasBlock(QStringLiteral("Page-%1").arg(AEntry));
    });
    FFace = AReader.ReadStrWithDefault(QStringLiteral("Face"), QString());
    AReader.EndBlock();
    // Clearing first keeps pages of an earlier Load from staying in front of the new ones.
    FPages.clear();
    // Block numbers start at 1, so page k lands at index k - 1 of FPages.
    for (int k = 1; k <= count; ++k) {
        TPageInfo page;
        AReader.BeginBlock(QStringLiteral("Page-%1").arg(k));
        page.Face = AReader.ReadStrWithDefault(QStringLiteral("Face"), QString());
        page.Image = AReader.ReadStrWithDefault(QStringLiteral("Img"), QString());
        AReader.EndBlock();
        FPages.append(page);
    }
}

QString TTutorialInfo::GetText(int AIndex) const
{
    return GetLocalizedText(QStringLiteral("[Tutorial.Page-%1].Text").arg(AIndex + 1));
}

QString TTutorialInfo::GetFace(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FPages.size())
        throw EArgumentOutOfRangeException();
    const QString &face = FPages[AIndex].Face;
    // An empty page face falls back to the tutorial's face.
    return face.isEmpty() ? FFace : face;
}

QString TTutorialInfo::GetImage(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FPages.size())
        throw EArgumentOutOfRangeException();
    return FPages[AIndex].Image;
}
