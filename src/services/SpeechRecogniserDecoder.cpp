/*
 * Finds the three parts of a speech model in a folder and wraps a pocketsphinx decoder loaded from
 * them. The search accepts a folder only when the choice of each part is unambiguous, and
 * otherwise says in words what is wrong. A loaded decoder is fed one utterance at a time: start
 * it, process blocks of samples while asking for speech and hypothesis, then end it.
 */
#include "services/SpeechRecogniserDecoder.h"

#include <QDir>
#include <QFileInfo>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

namespace
{
// pocketsphinx writes its configuration and progress to the standard streams unless told not to.
void silenceSphinxLog()
{
    static std::once_flag once;
    std::call_once(once, [] { err_set_logfp(nullptr); });
}

// Looks only at direct subfolders and takes the one that contains `mdef`. Neither none nor several
// will do, and `problem` is written only in those cases.
std::optional<QString> acousticFolderIn(const QDir& folder, QString& problem)
{
    QStringList candidates;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (QFileInfo::exists(QDir(entry.filePath()).filePath(QStringLiteral("mdef")))) {
            candidates.append(entry.filePath());
        }
    }
    if (candidates.size() != 1) {
        problem = candidates.isEmpty() ? QStringLiteral("no acoustic folder with an mdef file")
                                       : QStringLiteral("several acoustic folders");
        return std::nullopt;
    }
    return candidates.first();
}

std::optional<QString> languageModelIn(const QDir& folder, const QString& acousticName, QString& problem)
{
    const QStringList models = folder.entryList({QStringLiteral("*.lm.bin")}, QDir::Files, QDir::Name);
    // A model named after the acoustic folder wins over the others: with the folder `fr`,
    // `fr.lm.bin` is taken even beside `small.lm.bin`. Without such a match, a single model is
    // accepted under whatever name it has.
    const QString namedLikeAcoustic = acousticName + QStringLiteral(".lm.bin");
    if (models.contains(namedLikeAcoustic)) {
        return folder.filePath(namedLikeAcoustic);
    }
    if (models.size() != 1) {
        problem = models.isEmpty() ? QStringLiteral("no *.lm.bin language model")
                                   : QStringLiteral("several *.lm.bin files, none named like the acoustic folder");
        return std::nullopt;
    }
    return folder.filePath(models.first());
}

std::optional<QString> dictionaryIn(const QDir& folder, QString& problem)
{
    const QStringList dictionaries = folder.entryList({QStringLiteral("*.dict")}, QDir::Files, QDir::Name);
    if (dictionaries.size() != 1) {
        problem =
            dictionaries.isEmpty() ? QStringLiteral("no *.dict dictionary") : QStringLiteral("several *.dict files");
        return std::nullopt;
    }
    return folder.filePath(dictionaries.first());
}
} // namespace

SpeechModelLookup findSpeechModel(const QString& folderPath)
{
    // An empty path would make `QDir` mean the working directory, and the search would run there.
    if (folderPath.isEmpty()) {
        return {std::nullopt, QStringLiteral("no speech model folder is set")};
    }
    const QDir folder(folderPath);
    if (!folder.exists()) {
        return {std::nullopt, QStringLiteral("the folder %1 does not exist").arg(folderPath)};
    }
    QString problem;
    // The acoustic folder comes first because its name helps to choose the language model. The
    // result holds either the files and an empty problem, or no files and the reason.
    const std::optional<QString> acoustic = acousticFolderIn(folder, problem);
    if (!acoustic) {
        return {std::nullopt, problem};
    }
    const std::optional<QString> languageModel = languageModelIn(folder, QFileInfo(*acoustic).fileName(), problem);
    if (!languageModel) {
        return {std::nullopt, problem};
    }
    const std::optional<QString> dictionary = dictionaryIn(folder, problem);
    if (!dictionary) {
        return {std::nullopt, problem};
    }
    return {SpeechModelFiles{*acoustic, *languageModel, *dictionary}, {}};
}

std::unique_ptr<SpeechRecogniserDecoder> SpeechRecogniserDecoder::load(const SpeechModelFiles& files)
{
    // Must come before the configuration is built, since that already writes to the log.
    silenceSphinxLog();
    // The encoded names are kept in variables because the call below receives bare pointers into
    // them.
    const QByteArray acoustic = QFile::encodeName(files.acousticFolder);
    const QByteArray languageModel = QFile::encodeName(files.languageModel);
    const QByteArray dictionary = QFile::encodeName(files.dictionary);
    // The argument list is variadic and ends at a null pointer; the cast makes sure a pointer is
    // passed and not an integer.
    cmd_ln_t* config = cmd_ln_init(nullptr,
                                   ps_args(),
                                   TRUE,
                                   "-hmm",
                                   acoustic.constData(),
                                   "-lm",
                                   languageModel.constData(),
                                   "-dict",
                                   dictionary.constData(),
                                   static_cast<const char*>(nullptr));
    if (!config) {
        return nullptr;
    }
    ps_decoder_t* decoder = ps_init(config);
    // The decoder keeps its own reference to the configuration, so ours is released here, whether
    // or not `ps_init` succeeded.
    cmd_ln_free_r(config);
    if (!decoder) {
        return nullptr;
    }
    return std::unique_ptr<SpeechRecogniserDecoder>(new SpeechRecogniserDecoder(decoder));
}

// Takes ownership of the decoder, which the destructor frees.
SpeechRecogniserDecoder::SpeechRecogniserDecoder(ps_decoder_s* decoder)
    : m_decoder(decoder)
{}

SpeechRecogniserDecoder::~SpeechRecogniserDecoder()
{
    ps_free(m_decoder);
}

bool SpeechRecogniserDecoder::startUtterance()
{
    return ps_start_utt(m_decoder) >= 0;
}

bool SpeechRecogniserDecoder::process(const qint16* samples, size_t count)
{
    // `count` is in samples, not bytes. The two flags ask for the search to run at once and say
    // that this block is not the whole utterance. Zero frames processed is still a success; only a
    // negative result is a failure.
    return ps_process_raw(m_decoder, samples, count, FALSE, FALSE) >= 0;
}

void SpeechRecogniserDecoder::endUtterance()
{
    ps_end_utt(m_decoder);
}

bool SpeechRecogniserDecoder::isInSpeech() const
{
    return ps_get_in_speech(m_decoder) != 0;
}

QString SpeechRecogniserDecoder::hypothesis() const
{
    // The decoder owns this string and gives null when it has recognised nothing, so the text is
    // copied, or an empty one returned.
    const char* hypothesis = ps_get_hyp(m_decoder, nullptr);
    return hypothesis ? QString::fromUtf8(hypothesis) : QString();
}
