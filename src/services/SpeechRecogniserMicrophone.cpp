/*
 * Captures sound from the default input device and passes it on as raw buffers through the
 * captured signal, in the format settled by start(). start() first tears down the previous source,
 * and an empty return string means success. A failure during capture goes through onStateChanged,
 * which posts the teardown to the event loop and then emits ended; a stop() asked for by the
 * caller emits nothing itself.
 */
#include "services/SpeechRecogniserMicrophone.h"

#include "services/AudioResampler.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

namespace
{
QString reasonOf(QAudio::Error error)
{
    switch (error) {
    case QAudio::OpenError:
        return QStringLiteral("le micro n’a pas pu être ouvert");
    case QAudio::IOError:
    case QAudio::UnderrunError:
        return QStringLiteral("le micro a cessé d’envoyer du son");
    case QAudio::FatalError:
    case QAudio::NoError:
        break;
    }
    return QStringLiteral("le système audio a rencontré une erreur");
}
} // namespace

SpeechRecogniserMicrophone::SpeechRecogniserMicrophone(QObject* parent)
    : SpeechRecogniserAudio(parent)
{}

SpeechRecogniserMicrophone::~SpeechRecogniserMicrophone()
{
    stop();
}

QString SpeechRecogniserMicrophone::start()
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        return QStringLiteral("aucun micro n’est branché");
    }
    const QAudioFormat wanted = AudioResampler::targetFormat();
    m_format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    m_source = std::make_unique<QAudioSource>(device, m_format);
    connect(m_source.get(), &QAudioSource::stateChanged, this, &SpeechRecogniserMicrophone::onStateChanged);
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        // Read before stop(), which destroys the source that holds the error.
        const QString reason = reasonOf(m_source->error());
        stop();
        return reason;
    }
    connect(m_device, &QIODevice::readyRead, this, [this] { emit captured(m_device->readAll()); });
    return {};
}

void SpeechRecogniserMicrophone::stop()
{
    if (!m_source) {
        return;
    }
    // Both signals are cut first, so that the state change caused by stopping does not come back
    // into onStateChanged.
    m_source->disconnect(this);
    if (m_device) {
        m_device->disconnect(this);
    }
    m_source->stop();
    m_source.reset();
    m_device = nullptr;
}

void SpeechRecogniserMicrophone::onStateChanged()
{
    if (m_source->state() == QAudio::StoppedState && m_source->error() != QAudio::NoError) {
        // Not from inside the source's own signal: stopping deletes the source.
        QMetaObject::invokeMethod(
            this,
            [this, source = m_source.get(), reason = reasonOf(m_source->error())] {
                // Unless a new start has replaced the failed source meanwhile.
                if (m_source.get() == source) {
                    // The teardown comes first, so that a slot calling start() on ended does not
                    // have its new source stopped here.
                    stop();
                    emit ended(reason);
                }
            },
            Qt::QueuedConnection);
    }
}
