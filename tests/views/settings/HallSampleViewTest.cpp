/*
 * Places sample views on a bare page and compares the small hall preview they show with the real
 * night. Views given the same slot share one sample, which has a night of its own and takes over
 * the display settings it follows when the engine saves. The last test fills the slot from a
 * builder that fails at first, to see the empty state and the new attempt when the view is shown
 * again.
 */
#include "views/settings/HallSampleView.h"

#include "app/HallSample.h"
#include "engine/GameNightController.h"
#include "hall/HallTheme.h"
#include "hall/PublicView.h"
#include "model/GameNight.h"
#include "model/Store.h"
#include "model/StoreError.h"
#include "support/PaintedAlone.h"

#include <QImage>

#include <gtest/gtest.h>

#include "SettingsSheetFixture.h"

namespace
{
class HallSampleViewTest : public ::testing::Test, protected SettingsSheetFixture
{
protected:
    HallSampleViewTest()
    {
        night = h.makeNight();
        page.resize(400, 400);
        page.show();
    }

    // The page owns the view, while the slot stays the caller's, which is how two views can be
    // given the same one.
    HallSampleView* place(HallSampleSlot* slot)
    {
        auto* view = new HallSampleView(f.look, f.defaults, h.engine(), slot, &page);
        // The frame keeps a 16:9 shape, so a width of 320 gives a height of 180.
        view->setSampleWidth(320);
        view->adjustSize();
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

    GameNight* night = nullptr;
    QWidget page;
};
} // namespace

TEST_F(HallSampleViewTest, TwoViewsShareTheSampleWhichFollowsTheRealLoto)
{
    HallSampleView* first = place(&samples);
    ASSERT_TRUE(first->sample());
    ASSERT_TRUE(first->preview());
    EXPECT_EQ(first->frame()->size(), QSize(320, 180));
    EXPECT_EQ(first->preview()->size(), QSize(320, 180));
    EXPECT_TRUE(first->frame()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(first->preview()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(first->frame()->accessibleName(), QStringLiteral("Exemple de l’écran de la salle avec ces réglages"));

    // Its last number and every other piece of the game in place, as the hall's views paint on their own.
    PublicView* hall = first->preview();
    // toAlignedRect() rounds outwards, so pixels only partly covered by the content area are
    // compared too.
    const QRect area = PublicView::contentArea(QSizeF(hall->size())).toAlignedRect();
    EXPECT_EQ(pixelsOutOfPlace(page, *hall, area, PublicView::theme(first->sample()->ctl()).background), 0);

    HallSampleView* second = place(&samples);
    EXPECT_EQ(second->sample(), first->sample());
    // This reference is read again after the save below, so the test relies on the shared sample
    // being updated in place, not replaced.
    const GameNight& fictitious = *first->sample()->ctl().night();
    EXPECT_FALSE(fictitious.showGridPublicly());
    const QImage before = first->grab().toImage();
    night->setShowGridPublicly(true);
    h.engine().save();
    EXPECT_TRUE(fictitious.showGridPublicly());
    EXPECT_NE(first->grab().toImage(), before);

    // Only the followed fields call for a new copy.
    const qint64 revision = first->sample()->ctl().revision();
    // The sponsors setting is not among the followed fields: the engine saves, but the sample's
    // own revision stays as it was.
    night->setShowSponsorsPublicly(false);
    h.engine().save();
    EXPECT_EQ(first->sample()->ctl().revision(), revision);
}

TEST_F(HallSampleViewTest, AFailedBuildShowsAFaintFillAndIsTriedAgainAtTheNextShowing)
{
    bool storeFails = true;
    // The slot calls this builder again at a later showing. It captures storeFails by reference,
    // so changing the flag decides how the next attempt ends.
    HallSampleSlot failing([&] {
        return HallSample::build({[&]() -> std::unique_ptr<Store> {
                                      if (storeFails) {
                                          throw StoreError(
                                              StoreError::Case::openFailed, QStringLiteral("no memory"), 7);
                                      }
                                      return Store::openMemory(h.clock());
                                  },
                                  h.location(),
                                  h.engine().random(),
                                  screens,
                                  f.defaults,
                                  h.scheduler()});
    });
    HallSampleView* view = place(&failing);
    EXPECT_EQ(view->sample(), nullptr);
    EXPECT_EQ(view->preview(), nullptr);
    const QImage empty = view->frame()->grab().toImage();
    // The middle of the 320 by 180 frame.
    const QColor centre = empty.pixelColor(160, 90);
    // Between the caption and the frame: the page itself.
    const QColor background = view->grab().toImage().pixelColor(160, view->frame()->y() - 4);
    // The fill darkens the page by a tenth: a background value of 250 gives 225, and the tolerance
    // of 3 leaves room for rounding.
    EXPECT_NEAR(centre.red(), background.red() * 0.9, 3);
    EXPECT_NEAR(centre.green(), background.green() * 0.9, 3);

    storeFails = false;
    // Changing the flag does not start a build; showing the view again does, so it is hidden
    // first.
    view->hide();
    view->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->sample());
    EXPECT_TRUE(view->preview());
}
