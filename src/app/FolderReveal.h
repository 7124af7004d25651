#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Shows a folder to the user in the desktop's file manager; tests give one that records the folders.
class FolderReveal
{
public:
    virtual ~FolderReveal() = default;
    // The folder, selected in the window of its parent folder where the file manager can do that.
    virtual void reveal(const QString& folder) = 0;

protected:
    FolderReveal() = default;
    Q_DISABLE_COPY_MOVE(FolderReveal)
};

// The title of the button that reveals a folder: the Finder on macOS, the file manager elsewhere.
QString revealFolderButtonTitle();

// Asks the file manager over the session bus (org.freedesktop.FileManager1.ShowItems, with the folder's URI)
// and, without a bus or when no file manager answers, opens the folder itself through QDesktopServices. No
// shell ever sees the path.
class DesktopFolderReveal final : public FolderReveal
{
public:
    explicit DesktopFolderReveal(const QDBusConnection& bus = QDBusConnection::sessionBus());
    void reveal(const QString& folder) override;

private:
    QDBusConnection m_bus;
    // Parent of the calls still waiting for their answer.
    QObject m_calls;
};
