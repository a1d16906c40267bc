#pragma once

#include "TestUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QImage;
class TScenarioInfo;

// A game folder built in a temporary folder: "data" (the data root) and
// "docs" (the documents folder). Start() runs the program's start-up on it.
class TScenarioFixture
{
public:
    TScenarioFixture();
    ~TScenarioFixture();

    QString Data(const QString &APath = QString()) const;
    QString Docs(const QString &APath = QString()) const;
    // Writes a UTF-8 file below the data root.
    void Put(const QString &APath, const QString &AText) const;
    void Start(const QStringList &AExtraArguments = {});

    QTemporaryDir Dir;
};

// Loads the active scenario's static data as the editor does (one player;
// story and random events only with AEvents).
std::unique_ptr<TScenarioInfo> LoadScenario(bool AEvents = false);
// Lines of the load-error list that contain APart.
int CountLines(const QString &APart);
// The bytes of a map.bt built from ATone (one area a flat colour).
QByteArray BitmapFile(const QImage &ATone);
