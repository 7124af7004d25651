#pragma once

#include <QString>
#include <QUuid>

// Where the data of this computer lives: the application-support folder "Falvane" with the store file and
// one folder per loto under "GameNights". The root is given, so tests work in a folder of their own.
class DataLocation
{
public:
    // The user's application-support folder followed by "Falvane".
    static QString defaultAppSupportFolder();

    explicit DataLocation(const QString& appSupportFolder);

    // Each folder getter creates the folder with its parents; a failure to create it is ignored and the
    // path is returned all the same (the caller's own reads and writes then fail and say so).
    QString appSupportFolder() const;
    QString storeFile() const;
    QString gameNightsFolder() const;
    QString lotoFolder(const QUuid& nightId) const;
    QString sponsorsFolder(const QUuid& nightId) const;
    QString prizeImagesFolder(const QUuid& nightId) const;

private:
    QString m_appSupportFolder;
};
