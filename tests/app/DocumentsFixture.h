#pragma once

#include "app/Interface.h"
#include "hall/ScreenManager.h"
#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <memory>

#include "EngineHarness.h"
#include "ScriptedPrompts.h"

class GameNight;

// The coordinator over the real engine and its store file, with scripted prompts. The user's Documents
// folder is the test run's own (HOME points into a temporary folder); it is emptied before and after each test.
class DocumentsFixture : public ::testing::Test
{
protected:
    DocumentsFixture();
    ~DocumentsFixture() override;

    Interface& ui();
    // A new run over the same store file and settings: a new engine and a new coordinator.
    void restart();
    // "Loto de Noël" on 14 December 2024 at 20:30 (local time), on its welcome screen.
    GameNight* christmasNight();
    // The same with its first number drawn.
    GameNight* startedNight();
    static QString documentsFolder();
    static QString defaultRoot();
    static QStringList filesIn(const QString& folder);
    // The text of a PDF file as pdftotext reads it.
    static QString pdfText(const QString& path);
    static QByteArray readFile(const QString& path);
    QStringList journal(const GameNight& night) const;

    EngineHarness h{EngineHarness::StoreKind::file};
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    ScreenManager screens{h.scheduler()};
    ScriptedPrompts prompts;

private:
    static void clearDocuments();
    std::unique_ptr<Interface> m_ui;
};
