#pragma once

#include <QString>

// An error that telemetry names as its domain, a point and its integer code ("SponsorError.1"), so that each
// kind of failure can be told apart in the reports. Every error type of the core carries it beside
// std::exception.
class TelemetryNamedError
{
public:
    virtual ~TelemetryNamedError() = default;

    virtual QString domain() const = 0;
    virtual int code() const = 0;

protected:
    TelemetryNamedError() = default;
    TelemetryNamedError(const TelemetryNamedError&) = default;
    TelemetryNamedError& operator=(const TelemetryNamedError&) = default;
};
