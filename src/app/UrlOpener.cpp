/*
 * Hands addresses to the desktop; whether one opened is not reported.
 */
#include "app/UrlOpener.h"

#include <QDesktopServices>

void DesktopUrlOpener::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}
