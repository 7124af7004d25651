#pragma once

#include "services/RemoteProductDictation.h"

#include <QObject>

class GameNightController;

// Runs the two dictation analyses: checks the dictated text, gathers what the AI needs from the open loto
// (partners, products already received), asks the web service, cleans the proposal and journals one line.
// An analysis belongs to the service: it journals even when the sheet that asked has gone, and a service
// destroyed mid-analysis calls nobody back.
class ProductDictationService final : public QObject
{
    Q_OBJECT

public:
    // In user-perceived characters, once trimmed.
    static constexpr qsizetype maxTextLength = 8000;

    ProductDictationService(GameNightController& engine, RemoteProductDictation& model, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProductDictationService)

    // True while an analysis waits for the web service.
    bool isRunning() const { return m_running; }

    // `done` runs once, from the event loop, while `context` lives. A blank text fails "empty" (products) or
    // "empty-suppliers" (suppliers) and a text too long "size", with nothing sent, nothing journalled and
    // isRunning untouched. A success holds at least one product or name.
    WebCall
    analyzeProducts(const QString& text, QObject* context, std::function<void(const ProductDictationResult&)> done);
    WebCall
    analyzeSuppliers(const QString& text, QObject* context, std::function<void(const SupplierDictationResult&)> done);

signals:
    void isRunningChanged(bool running);

private:
    void setRunning(bool running);
    QStringList existingProductLabels() const;
    QStringList existingPartnerNames() const;
    void finishProducts(const ProductDictationResult& result,
                        const QStringList& partners,
                        const std::function<void(const ProductDictationResult&)>& done);
    void finishSuppliers(const SupplierDictationResult& result,
                         const QStringList& existing,
                         const std::function<void(const SupplierDictationResult&)>& done);

    GameNightController& m_engine;
    RemoteProductDictation& m_model;
    bool m_running = false;
};
