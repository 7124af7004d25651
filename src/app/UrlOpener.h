#pragma once

#include <QUrl>

// Opens a web address in the user's browser; tests give one that records the addresses instead.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl& url) = 0;

protected:
    UrlOpener() = default;
    Q_DISABLE_COPY_MOVE(UrlOpener)
};

// The desktop's default browser.
class DesktopUrlOpener final : public UrlOpener
{
public:
    DesktopUrlOpener() = default;
    void open(const QUrl& url) override;
};
