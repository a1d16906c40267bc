#pragma once

#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A data root with two layers under ":active:": "default" below, "scenario"
// on top, as a scenario is assembled. Tests write their files first and then
// Connect(), as the game's files exist before the tool starts.
class ConfigFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FData = FDir.path() + QStringLiteral("/data");
        QDir().mkpath(FData + QStringLiteral("/default"));
        QDir().mkpath(FData + QStringLiteral("/scenario"));
    }
    void Connect()
    {
        // Listings cached by an earlier test's manager would hide this
        // test's new folders.
        TDiskPathResolver::Instance().Clear();
        FManager = std::make_unique<TFileManagerScope>(FData);
        (*FManager)->ConnectDirectoryAs(QStringLiteral("default"), QStringLiteral(":active:"));
        (*FManager)->ConnectDirectoryAs(QStringLiteral("scenario"), QStringLiteral(":active:"));
    }
    void TearDown() override { FManager.reset(); }

    QString Default(const QString &AName) const { return FData + QStringLiteral("/default/") + AName; }
    QString Scenario(const QString &AName) const { return FData + QStringLiteral("/scenario/") + AName; }
    TFileManager &Manager() const { return **FManager; }

    QTemporaryDir FDir;
    QString FData;
    std::unique_ptr<TFileManagerScope> FManager;
};
