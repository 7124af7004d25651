#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// How a service hands a result to the caller that asked: only while the caller's context object lives, and
// always from the event loop, so that a sheet closed meanwhile is never called and no answer arrives inside
// the call that asked for it.

template <class Result>
std::function<void(const Result&)> whileAlive(QObject* context, std::function<void(const Result&)> done)
{
    Q_ASSERT(context);
    return [caller = QPointer<QObject>(context), done = std::move(done)](const Result& result) {
        if (caller) {
            done(result);
        }
    };
}

// A result known before anything is sent (a refused input), delivered from the event loop.
template <class Result> void deliverSoon(QObject* context, std::function<void(const Result&)> done, Result result)
{
    Q_ASSERT(context);
    QTimer::singleShot(0, context, [done = std::move(done), result = std::move(result)] { done(result); });
}
