/*
 * Builds a working admin window for the claim tests and offers short helpers to drive it. The
 * constructor starts with placeholder parts, replaces the play step and the claim cards with real
 * ones, then shows the window. Tests open a claim with announce(), act on the card by object name,
 * and read the outcome from the card or from the engine. The helpers that act let pending events
 * run before they return, so the next line sees the updated window.
 */
#pragma once

#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "hall/ScreenManager.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Target.h"
#include "views/LookFixture.h"
#include "views/claim/CardCheckBoard.h"
#include "views/claim/ClaimCards.h"
#include "views/claim/VerificationSheet.h"
#include "views/claim/WinSheet.h"
#include "views/frame/AdminView.h"
#include "views/frame/MessageBox.h"
#include "views/frame/SheetRegistry.h"
#include "views/frame/ShownAdminWindow.h"
#include "views/play/PlayActions.h"
#include "views/play/PlayStepView.h"
#include "views/stand/FrameParts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "EngineHarness.h"
#include "PlayHelpers.h"

// The admin window at 1440 × 900 over the real engine on a store file and the coordinator, on the play
// step, with the real claim cards in its overlay. Settings live in a temporary INI file.
struct ClaimStand
{
    // The comma expression stores the card check setting before the coordinator is constructed,
    // then yields the engine as its argument. Members are initialised in the order they are
    // declared, so prompts already exists when interface takes it, although it has no entry in
    // this list.
    explicit ClaimStand(bool cardCheckOn = true)
        : h(EngineHarness::StoreKind::file)
        , screens(h.scheduler())
        , interface((f.defaults.setValue(QStringLiteral("cardCheckOn"), cardCheckOn), h.engine()),
                    screens,
                    f.defaults,
                    h.scheduler(),
                    prompts)
    {
        AdminViewParts parts = placeholderParts(f.look);
        // The lambda keeps this stand's address, so the stand must stay where it was built.
        parts.steps.play = [this] {
            return new PlayStepView(f.look, h.engine(), interface, coordinatorPlayActions(interface), [] {
                return QDateTime::currentDateTimeUtc();
            });
        };
        parts.claimCards = claimCards(f.look, h.engine(), interface, f.defaults);
        view = shownAdminWindow(
            AdminViewServices{
                f.look, interface, h.engine(), screens, f.defaults, registry, fixedStep(StepSource::Step::play)},
            std::move(parts));
        settle();
    }

    void settle()
    {
        // Handling one event can post others, so several passes are made.
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
        }
    }

    // "Quelqu’un annonce !" through the coordinator, then the window redrawn.
    void announce()
    {
        interface.startClaim();
        settle();
    }

    // Null when no game is current, so a test can ask before a night has begun.
    Target* goal() const
    {
        const Game* game = h.engine().currentGame();
        return game ? game->activeTarget() : nullptr;
    }

    QWidget* card() const { return view->claimOverlay().card(); }
    // Null when there is no card or when another kind of card is up, which lets a test tell the
    // two sheets apart.
    VerificationSheet* verification() const { return qobject_cast<VerificationSheet*>(card()); }
    WinSheet* win() const { return qobject_cast<WinSheet*>(card()); }

    template <class T> T* child(const QString& name) const { return card() ? card()->findChild<T*>(name) : nullptr; }

    // The field must be on the current card, as there is no null check. Typing goes in at the
    // cursor and does not clear what is already there.
    void type(const QString& field, const QString& text)
    {
        QLineEdit* edit = child<QLineEdit>(field);
        edit->setFocus();
        QTest::keyClicks(edit, text);
        settle();
    }

    void key(Qt::Key key)
    {
        // Keys go where the focus is, as for a user, and to the card itself when nothing has the
        // focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : card();
        QTest::keyClick(target, key);
        settle();
    }

    void click(const QString& button)
    {
        QTest::mouseClick(child<QWidget>(button), Qt::LeftButton);
        settle();
    }

    // Ticks the numbers on the board, each through the engine.
    void tick(std::initializer_list<qint64> numbers)
    {
        // The verification sheet must be up. It is looked up again for each number, after the
        // previous click has been handled.
        for (const qint64 number : numbers) {
            QTest::mouseClick(&verification()->board().cell(number), Qt::LeftButton);
            settle();
        }
    }

    LookFixture f;
    // Mutable so that the const goal() can reach the engine.
    mutable EngineHarness h;
    ScreenManager screens;
    MessageBoxPrompts prompts;
    Interface interface;
    SheetRegistry registry;
    // Declared last and so destroyed first, while the look, engine and coordinator it was given
    // still exist.
    std::unique_ptr<AdminView> view;
};
