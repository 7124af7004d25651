#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AdminThemed;

class QWidget;

// Shows one source of sheets (the coordinator's sheet, the prize editor, the document preview) as a
// window-modal dialog over the admin window, opened with open(). A new case replaces the shown sheet; a
// sheet that closes by itself (its own buttons, Escape, the window's close) calls `clearSource`, which
// clears the source only while the source still holds that sheet's case: a sheet replaced meanwhile is
// never cleared by the closing of the one before.
class SheetPresenter final : public QObject
{
    Q_OBJECT

public:
    // Builds the content of a sheet inside its dialog; the content may close it with accept() or reject().
    using Content = std::function<QWidget*(QDialog& sheet)>;

    SheetPresenter(AdminThemed& look, QWidget& window, QObject* parent = nullptr);
    ~SheetPresenter() override;
    Q_DISABLE_COPY_MOVE(SheetPresenter)

    // `caseKey` names the case shown (the sheet's name, a request's UUID); showing the case already shown
    // changes nothing.
    void show(const QString& caseKey, const Content& content, std::function<void()> clearSource);
    // The source was cleared elsewhere: the sheet goes without touching it.
    void close();

    QDialog* sheet() const { return m_sheet; }
    QString caseKey() const { return m_caseKey; }

signals:
    // A sheet was opened or went away (for the boxes that must stand over the topmost sheet).
    void sheetsChanged();

private:
    void dropSheet();
    void giveBackTheKeyboard();

    AdminThemed& m_look;
    QWidget& m_window;
    QPointer<QDialog> m_sheet;
    QString m_caseKey;
};
