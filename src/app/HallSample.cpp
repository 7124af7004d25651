/*
 * Keeps a small made-up loto, apart from the real one, to show what the hall view looks like.
 * `build` gives it a store, a controller and an interface of its own, then prizes and some drawn
 * numbers. `follow` copies the public display settings of a real loto onto it, and `followKey`
 * sums those settings up in a string that can be compared. `HallSampleSlot` puts off the building
 * until the sample is first asked for.
 */
#include "app/HallSample.h"

#include "app/Interface.h"
#include "app/Prompts.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Store.h"
#include "model/Target.h"

#include <QDateTime>
#include <QStringList>

namespace
{
constexpr int sampleDraws = 12;

// The sample's coordinator asks nothing of the organiser: nothing of it is ever shown but the hall view.
class NoPrompts final : public Prompts
{
public:
    // The callback is dropped without being called, so code that waits for an answer never goes
    // on.
    void ask(const Alert&, std::function<void(int)>) override {}
    void choosePath(const FilePanel&, std::function<void(const std::optional<QString>&)>) override {}
    void showFolder(const QString&) override {}
};

// Each prize text is one or two lines, each ending with a blank, as the organisers type them.
QStringList examplePrizes(TargetKind kind)
{
    switch (kind) {
    case TargetKind::oneLine:
        return {QStringLiteral("1 panier garni \n1 bouteille de vin ")};
    case TargetKind::twoLines:
        return {QStringLiteral("1 bon d’achat de 50 € "),
                QStringLiteral("1 bouteille de champagne \n1 boîte de chocolats ")};
    case TargetKind::fullCard:
        return {QStringLiteral("1 téléviseur 43 pouces ")};
    // No example prizes for this kind: the empty list below simply skips the loop in `makeNight`.
    case TargetKind::unlucky:
        break;
    }
    return {};
}

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

std::unique_ptr<HallSample> HallSample::build(const Parts& parts)
{
    std::unique_ptr<Store> store;
    // A store that throws and a store that is null both end as a null sample, which the caller has
    // to test for. Errors from the constructor further down are not caught here.
    try {
        store = parts.makeStore();
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!store) {
        return nullptr;
    }
    return std::unique_ptr<HallSample>(new HallSample(std::move(store), parts));
}

HallSample::HallSample(std::unique_ptr<Store> store, const Parts& parts)
    : m_store(std::move(store))
    , m_prompts(std::make_unique<NoPrompts>())
    , m_ctl(std::make_unique<GameNightController>(m_store->context(), parts.location, parts.random, nullptr))
{
    m_ctl->setScheduler(&parts.scheduler);
    m_interface = std::make_unique<Interface>(*m_ctl, parts.screens, parts.defaults, parts.scheduler, *m_prompts);
    makeNight();
}

HallSample::~HallSample()
{
    // The interface was built on the controller, and the controller on the store's context, so
    // they go in the reverse order; the store and the prompts are still alive while both are torn
    // down.
    m_interface.reset();
    m_ctl.reset();
}

void HallSample::makeNight()
{
    try {
        m_ctl->createNight(QStringLiteral("Loto"), QString(), QDateTime::currentDateTimeUtc(), true);
    } catch (const std::exception&) {
        return;
    }
    if (Game* game = m_ctl->currentGame()) {
        for (Target* target : game->sortedTargets()) {
            // Starts again at 1 for each target: the two-line target gets its voucher as 1 and its
            // champagne as 2.
            qint64 order = 1;
            for (const QString& text : examplePrizes(target->kind())) {
                Prize* prize = m_store->context().make<Prize>(QString(), text, QString(), std::nullopt, order++);
                target->appendPrize(prize);
            }
        }
        m_ctl->save();
    }
    // Each step may fail on its own; the sample keeps what the others made.
    try {
        m_ctl->endWelcome();
    } catch (const std::exception&) {
    }
    // Counts attempts, not numbers: a draw that throws uses up its turn and is not repeated, so
    // the sample may show fewer than twelve.
    for (int draw = 0; draw < sampleDraws; ++draw) {
        try {
            m_ctl->drawNumber();
        } catch (const std::exception&) {
        }
    }
}

void HallSample::follow(const GameNight& real)
{
    GameNight* night = m_ctl->night();
    if (!night) {
        return;
    }
    night->setTitle(real.title());
    // Goes through the parsed theme, so whatever is not light is stored as "dark", even if the
    // real loto's raw text says something else.
    night->setPublicThemeRaw(real.publicTheme() == PublicTheme::light ? QStringLiteral("light")
                                                                      : QStringLiteral("dark"));
    night->setShowGridPublicly(real.showGridPublicly());
    night->setShowRecentNumbersPublicly(real.showRecentNumbersPublicly());
    night->setShowPrizesPublicly(real.showPrizesPublicly());
    night->setShowGameLabelPublicly(real.showGameLabelPublicly());
    night->setNumbersPerLine(real.numbersPerLine());
    // One save after all the setters, rather than one per setting.
    m_ctl->save();
}

QString HallSample::followKey(const GameNight& night)
{
    // Lists the same seven settings that `follow` copies, giving for example
    // "Loto|dark|true|false|10|true|true". A setting added to one must be added to the other, or
    // the key would stay equal while the sample is out of date.
    return QStringList{night.title(),
                       night.publicThemeRaw(),
                       flag(night.showGridPublicly()),
                       flag(night.showRecentNumbersPublicly()),
                       QString::number(night.numbersPerLine()),
                       flag(night.showPrizesPublicly()),
                       flag(night.showGameLabelPublicly())}
        .join(u'|');
}

HallSampleSlot::HallSampleSlot(std::function<std::unique_ptr<HallSample>()> build)
    : m_build(std::move(build))
{}

HallSampleSlot::~HallSampleSlot() = default;

HallSample* HallSampleSlot::obtain()
{
    // A failed build is not remembered: while the result is null, the next call tries again. Once
    // built, the sample stays owned by the slot, and callers get a plain pointer to it.
    if (!m_sample) {
        m_sample = m_build();
    }
    return m_sample.get();
}
