#pragma once

#include "app/AdminSheet.h"
#include "support/ScreenRender.h"
#include "views/frame/FrameFixture.h"
#include "views/frame/SheetPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// A sheet of the evening or the archives over the real engine on a temporary store file and the coordinator,
// opened the way the window opens it: the coordinator's sheet is set and the content is built in a dialog of
// its own, shown offscreen. The dialog goes before the coordinator it uses.
struct SheetStand : FrameRig
{
    template <class Sheet> Sheet& open(AdminSheet which)
    {
        ui().setActiveSheet(which);
        dialog = std::make_unique<QDialog>();
        look.applyTo(*dialog);
        auto* layout = new QVBoxLayout(dialog.get());
        layout->setContentsMargins(0, 0, 0, 0);
        const SheetPresenter::Content content = Sheet::content(look, ui());
        auto* sheet = static_cast<Sheet*>(content(*dialog));
        layout->addWidget(sheet);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        settle();
        return *sheet;
    }

    template <class T> T* find(const char* name) const { return dialog->findChild<T*>(QString::fromLatin1(name)); }
    QString text(const char* name) const
    {
        const QLabel* label = find<QLabel>(name);
        return label && label->isVisibleTo(dialog.get()) ? label->text() : QString();
    }
    // Keys reach the widget that has the focus, as they do for the organiser.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : dialog.get(), key, modifiers);
        settle();
    }

    std::unique_ptr<QDialog> dialog;
};
