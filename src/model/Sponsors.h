#pragma once

#include "model/DataLocation.h"
#include "model/Sponsor.h"

#include <QByteArray>
#include <QImage>

#include <optional>
#include <vector>

class Clock;

// The partner folder of each loto: "sponsors.json" with the partner list, beside the partners' PNG logos.
// The list is never kept in memory: every reader loads it, every change is load, change, save.
class Sponsors
{
public:
    Sponsors(const DataLocation& location, Clock& clock);

    // Created with its parents when missing; a failure to create it is ignored.
    QString folderURL(const QUuid& nightId) const;

    // The partner list, followed by a nameless donor for each PNG file of the folder that no partner names,
    // and with the logos whose file is missing cleared. An unreadable list reads as empty. Never fails and
    // writes nothing.
    std::vector<Sponsor> load(const QUuid& nightId) const;
    // Replaces the list as a whole or not at all. A list file that could not be read is first kept aside as
    // "sponsors.json.unreadable", so that saving never loses what it held; a symbolic link in its place is
    // replaced by the file, never written through. Throws FileWriteError.
    void save(const std::vector<Sponsor>& sponsors, const QUuid& nightId) const;

    // Stores the image as a new PNG thumbnail and returns its file name; throws SponsorError::notAnImage.
    QString importLogo(const QByteArray& bytes, const QUuid& nightId) const;
    // Removes the logo file and its cached image; failures are ignored, and a name that cannot be a logo's
    // (isPartnerLogoName: a path, the list or its copies) is left alone.
    void deleteLogo(const QString& logoName, const QUuid& nightId) const;
    static std::optional<QImage> logoImage(const QString& path);

    // Copies every file of the source folder into the target folder; a file that cannot be copied (one of
    // that name is already there) is skipped.
    void copyFolder(const QUuid& sourceNightId, const QUuid& targetNightId) const;

private:
    QString listFile(const QUuid& nightId) const;
    QString newLogoName() const;

    DataLocation m_location;
    Clock& m_clock;
};
