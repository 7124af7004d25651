#pragma once

#include "app/DocumentsFolder.h"
#include "app/Interface.h"
#include "app/ScriptedPrompts.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Sponsors.h"
#include "model/Target.h"
#include "support/TestEnvironment.h"
#include "support/TestImages.h"
#include "views/LookFixture.h"
#include "views/documents/ExportCard.h"
#include "views/end/EndStepView.h"
#include "views/frame/AdminView.h"
#include "views/frame/NavigatorSteps.h"
#include "views/frame/SheetRegistry.h"
#include "views/stand/FrameParts.h"

#include <QApplication>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>
#include <memory>

#include "EngineHarness.h"
#include "PlayHelpers.h"

// Step 4 over the real engine on a store file, the coordinator with scripted panels, the step navigator and
// the test run's own Documents folder (emptied first): either the page alone, or the admin window following
// the navigator at 1440 × 900. The export card is a stand-in that records the kinds it was made with, or the
// real card.
struct EndStand
{
    EndStand()
        : h(EngineHarness::StoreKind::file)
        , screens(h.scheduler())
        // The loto is played for real in presenter mode; the closing is the admin's.
        , interface((f.defaults.setValue(QStringLiteral("presenterMode"), true), h.engine()),
                    screens,
                    f.defaults,
                    h.scheduler(),
                    prompts)
        , navigator(h.engine(), f.defaults)
    {
        clearDocuments();
    }

    ~EndStand()
    {
        page.reset();
        view.reset();
        clearDocuments();
    }

    EndStepServices services()
    {
        return {
            f.look, h.engine(), interface, navigator, [this](GameNight& night, const std::vector<ExportKind>& kinds) {
                cardKinds.push_back(kinds);
                if (realCard) {
                    return static_cast<QWidget*>(new ExportCard(f.look, interface, f.defaults, night, kinds));
                }
                return cardWithKinds ? new QWidget : nullptr;
            }};
    }

    // A loto whose first numbers were drawn for real, then closed, and the admin back: the end step is its
    // natural step.
    GameNight* closedNight(bool withPrizes = false)
    {
        GameNight* night = startedNight();
        if (withPrizes) {
            awardPrizes();
        }
        h.engine().closeNight();
        interface.setPresenterMode(false);
        return night;
    }

    GameNight* startedNight()
    {
        GameNight* night = startNight(h, 2);
        night->setTitle(QStringLiteral("Loto de Noël"));
        drawByHand(h, {17, 42});
        return night;
    }

    // A prize for every draw goal, and the first goal won by two players.
    void awardPrizes()
    {
        for (Game* game : h.engine().night()->sortedGames()) {
            for (Target* target : game->sortedTargets()) {
                h.engine().addPrize(target, QStringLiteral("Panier garni\nBouteille de cidre"), false);
            }
        }
        drawRun(h, 1, 5);
        validateWinner(h, QStringLiteral("Marie"))->setTable(QStringLiteral("12"));
        validateWinner(h, QStringLiteral("Paul"));
        h.engine().save();
    }

    void addPartner(const Sponsor& partner, bool withLogo)
    {
        GameNight* night = h.engine().night();
        const Sponsors files(h.location(), h.clock());
        Sponsor added = partner;
        added.id = QUuid::createUuid();
        if (withLogo) {
            added.logo = files.importLogo(pngBytes(QSize(16, 16)), night->id());
        }
        std::vector<Sponsor> list = files.load(night->id());
        list.push_back(added);
        files.save(list, night->id());
    }

    EndStepView& showPage(GameNight& night, bool consultation, int width = 1140)
    {
        page = std::make_unique<EndStepView>(services(), night, consultation);
        f.look.applyTo(*page);
        page->resize(width, 900);
        page->show();
        settle();
        return *page;
    }

    void showWindow()
    {
        AdminViewParts parts = placeholderParts(f.look);
        parts.steps.end = [this](GameNight& night, bool consultation) {
            return new EndStepView(services(), night, consultation);
        };
        view = std::make_unique<AdminView>(
            AdminViewServices{f.look, interface, h.engine(), screens, f.defaults, registry, navigatorSteps(navigator)},
            std::move(parts),
            false);
        followNavigator(*view, navigator);
        f.look.applyTo(*view);
        view->resize(1440, 900);
        view->show();
        settle();
    }

    EndStepView* windowPage() const { return qobject_cast<EndStepView*>(view->stepContent().view()); }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::vector<QString> journal() { return journalLabels(h.engine().night()); }

    static QString documentsRoot()
    {
        return DocumentsFolder::homeDocumentsFolder().value_or(QString()) + QStringLiteral("/Lotos_Ludora");
    }

    QString lotoFolder(const GameNight& night) const
    {
        return documentsRoot() + u'/' + DocumentsFolder::lotoFolderName(night);
    }

    static QString pdfText(const QString& path)
    {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-q"), path, QStringLiteral("-")});
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    static void clearDocuments()
    {
        const QString folder = DocumentsFolder::homeDocumentsFolder().value_or(QString());
        // Never anything outside the test run's own folder.
        if (!TestEnvironment::root().isEmpty() && folder.startsWith(TestEnvironment::root() + u'/')) {
            QDir(folder).removeRecursively();
        } else {
            ADD_FAILURE() << "the Documents folder is not the test run's: " << folder.toStdString();
        }
    }

    LookFixture f;
    EngineHarness h;
    ScreenManager screens;
    ScriptedPrompts prompts;
    Interface interface;
    StepNavigator navigator;
    SheetRegistry registry;
    std::unique_ptr<EndStepView> page;
    std::unique_ptr<AdminView> view;
    std::vector<std::vector<ExportKind>> cardKinds;
    bool cardWithKinds = true;
    // The application's own card instead of the stand-in.
    bool realCard = false;
};
