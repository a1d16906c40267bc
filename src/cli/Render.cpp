#include "editor/MainData.h"
#include "support/Exceptions.h"

#include <QHash>
#include <QStringList>

// Drawing the map as the editor shows it comes with the map view.
int RenderCommand(TMainData &, const QStringList &, const QHash<QString, QString> &)
{
    throw EBaseException(QStringLiteral("render is not available in this build"));
}
