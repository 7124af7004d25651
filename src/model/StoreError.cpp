/*
 * Builds the error, encoding the message once as UTF-8 so that what() can hand out a pointer that
 * lives as long as the error.
 */
#include "model/StoreError.h"

StoreError::StoreError(Case errorCase, const QString& message, int code)
    : m_case(errorCase)
    , m_message(message)
    , m_code(code)
    , m_utf8(message.toUtf8())
{}
