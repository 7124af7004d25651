#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

// What the hall reads of the automatic draw, which the coordinator runs: whether it is on and when the
// next number is due. The coordinator implements it and says when either changes.
class AutoDrawStatus : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(AutoDrawStatus)

    virtual bool autoDrawOn() const = 0;
    virtual std::optional<QDateTime> nextAutoDrawAt() const = 0;

signals:
    void autoDrawChanged();
};
