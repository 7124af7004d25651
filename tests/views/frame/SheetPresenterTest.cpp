/*
 * Checks the path from a sheet source to a dialog and back. Setting a source fetches the sheet's
 * content from the registry and hands it to the presenter with a closing callback; closing the
 * dialog runs that callback, which clears the source. A replaced sheet must not clear the source
 * of the one that took its place, so the callback compares before it resets. The last test walks
 * through the sheets to check that each one has content.
 */
#include "views/frame/SheetPresenter.h"

#include "views/LookFixture.h"
#include "views/frame/SheetRegistry.h"
#include "views/stand/PlaceholderSheet.h"
#include "views/stand/SheetStandIns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// A window, its sheet presenter and a source of sheets that stands in for the coordinator.
struct SheetStand
{
    // The presenter takes the look and the window, so both are declared before it and destroyed
    // after it. The window has to be active before a test starts, since focus returning to it is
    // checked later.
    SheetStand()
        : presenter(f.look, window)
    {
        registerSheetStandIns(registry, f.look);
        window.setWindowTitle(QStringLiteral("Ludora"));
        window.resize(1440, 900);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void setSource(std::optional<AdminSheet> sheet)
    {
        // Set before the presenter is called, so a callback from the former sheet that runs during
        // show() already finds the new value.
        source = sheet;
        if (!sheet) {
            presenter.close();
            return;
        }
        presenter.show(adminSheetText(*sheet), registry.content(*sheet, partner), [this, s = *sheet] {
            // The callback holds its own copy of the sheet. If realStart closes after adminUnlock
            // took over, the two differ and the source stays adminUnlock.
            if (source == s) {
                source.reset();
            }
        });
    }

    LookFixture f;
    QWidget window;
    SheetRegistry registry;
    SheetPresenter presenter;
    std::optional<AdminSheet> source;
    std::optional<QUuid> partner;
};
} // namespace

TEST(SheetPresenterTest, ASheetOpensWindowModalAndItsClosingClearsItsSource)
{
    SheetStand stand;
    stand.setSource(AdminSheet::settings);
    QDialog* sheet = stand.presenter.sheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), &stand.window);
    EXPECT_EQ(sheet->palette().color(QPalette::Highlight), stand.f.look.theme().primary);
    // The window manager names the sheet as it names the window.
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Ludora"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));

    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(stand.source, std::nullopt);
    EXPECT_EQ(stand.presenter.sheet(), nullptr);
    // The keyboard goes back to the window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&stand.window));
}

TEST(SheetPresenterTest, AReplacedSheetLeavesTheNewCaseInPlace)
{
    SheetStand stand;
    stand.setSource(AdminSheet::realStart);
    QDialog* realStart = stand.presenter.sheet();
    stand.setSource(AdminSheet::adminUnlock);
    // Lets a delayed closing of the first sheet arrive, which is when a callback that did not
    // compare would clear the new source.
    QApplication::processEvents();
    EXPECT_EQ(stand.source, AdminSheet::adminUnlock);
    ASSERT_TRUE(stand.presenter.sheet());
    EXPECT_NE(stand.presenter.sheet(), realStart);
    EXPECT_EQ(stand.presenter.caseKey(), QStringLiteral("adminUnlock"));

    // Its own "Fermer" closes the sheet that is shown, and clears its source.
    auto* close = stand.presenter.sheet()->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
    ASSERT_TRUE(close);
    close->click();
    EXPECT_EQ(stand.source, std::nullopt);
}

TEST(SheetPresenterTest, EverySheetHasItsContentAndTheLogoSearchNeedsAPartner)
{
    SheetStand stand;
    int registered = 0;
    // Replaces the content registered for the log, which is why that sheet shows no placeholder in
    // the loop.
    stand.registry.set(AdminSheet::log, [&](QDialog&) {
        ++registered;
        return new QWidget;
    });
    // Walks the enumeration by number from 0 to lighterProgramUnlock; a sheet added after that
    // value would not be visited until this bound is changed.
    for (int i = 0; i <= static_cast<int>(AdminSheet::lighterProgramUnlock); ++i) {
        const auto sheet = static_cast<AdminSheet>(i);
        stand.setSource(sheet);
        ASSERT_TRUE(stand.presenter.sheet()) << adminSheetText(sheet).toStdString();
        const bool placeholder = stand.presenter.sheet()->findChild<PlaceholderSheet*>() != nullptr;
        // The logo search has no placeholder because no partner is set yet, but a dialog still
        // opens for it.
        EXPECT_EQ(placeholder, sheet != AdminSheet::log && sheet != AdminSheet::logoSearch)
            << adminSheetText(sheet).toStdString();
    }
    EXPECT_EQ(registered, 1);

    QUuid searched;
    stand.registry.setLogoSearch([&](QDialog&, const QUuid& partner) {
        searched = partner;
        return new QWidget;
    });
    // The partner is read when the source is set, so it has to be in place before.
    stand.partner = QUuid::createUuid();
    stand.setSource(std::nullopt);
    stand.setSource(AdminSheet::logoSearch);
    EXPECT_EQ(searched, *stand.partner);
}
