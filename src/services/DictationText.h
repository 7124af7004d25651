#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How recognised text is laid out in a dictation sheet.
enum class DictationLayout
{
    products,  // one product per line, starting with its quantity when one was said
    names,     // one supplier name per line
    sentences, // one sentence per line
};

// The text before the first word "stop" (punctuation and case ignored), or nothing without one.
std::optional<QString> textBeforeStopWord(const QString& text);

// The final results so far and the latest result, joined by one space.
QString joinResult(const QString& finalized, const QString& latest);

QString layOutDictatedText(DictationLayout layout, const QString& text);

QString assembleProducts(const QString& text);
// A line of products cut before each quantity that does not follow a quantity or a link word ("de", "lot").
QString splitProductLine(const QString& line);
bool isQuantityWord(const QString& word);
QString assembleSentences(const QString& text);

// The words after which a quantity does not start a new product.
const QStringList& quantityLinkWords();
