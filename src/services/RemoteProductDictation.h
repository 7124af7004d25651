#pragma once

#include "services/AiServiceErrors.h"
#include "services/DictationRecords.h"
#include "services/ServiceResult.h"
#include "services/WebService.h"

#include <functional>

using ProductDictationResult = ServiceResult<ProductDictationReply, ProductDictationError>;
using SupplierDictationResult = ServiceResult<SupplierDictationReply, ProductDictationError>;

// Product and supplier dictation of the maker's web service, on one path: the supplier request says so by
// its `kind`. The replies come back as received; the service cleans them.
class RemoteProductDictation final
{
public:
    explicit RemoteProductDictation(WebService& web)
        : m_web(web)
    {}

    // `done` runs once from the event loop unless `context` went away first.
    WebCall analyzeProducts(const QString& text,
                            const QStringList& partners,
                            const QStringList& existingProducts,
                            QObject* context,
                            std::function<void(const ProductDictationResult&)> done) const;
    WebCall analyzeSuppliers(const SupplierDictationRequest& request,
                             QObject* context,
                             std::function<void(const SupplierDictationResult&)> done) const;

private:
    WebService& m_web;
};
