#pragma once

#include <QString>

#include <functional>
#include <memory>

class DataLocation;
class GameNight;
class GameNightController;
class Interface;
class Prompts;
class RandomSource;
class Scheduler;
class ScreenManager;
class Store;
class UserDefaults;

// The fictitious night the settings' sample of the hall screen shows: a store in memory, an engine of its own
// without announcer and without the hall's hold of a new number (so it never sounds, speaks or hides a number,
// and never reads or writes the organiser's reveal setting), and a coordinator of its own, wired to nothing
// else of the run (no telemetry, keep-awake or save-error strip). One game in progress with example prizes and
// twelve numbers out; it only ever changes through follow().
class HallSample final
{
public:
    struct Parts
    {
        // Makes the memory store; may throw, and then there is no sample.
        std::function<std::unique_ptr<Store>()> makeStore;
        const DataLocation& location;
        RandomSource& random;
        ScreenManager& screens;
        UserDefaults& defaults;
        Scheduler& scheduler;
    };

    // Null when the store cannot be made.
    static std::unique_ptr<HallSample> build(const Parts& parts);
    ~HallSample();
    Q_DISABLE_COPY_MOVE(HallSample)

    GameNightController& ctl() const { return *m_ctl; }
    Interface& interface() const { return *m_interface; }

    // Takes over the real loto's share of the hall-screen settings (title, theme, grid, previous numbers,
    // prizes, game label, numbers per line) and saves in memory; nothing without a fictitious night.
    void follow(const GameNight& real);
    // The seven followed values of a loto, joined by "|": a change of it calls for follow().
    static QString followKey(const GameNight& night);

private:
    HallSample(std::unique_ptr<Store> store, const Parts& parts);
    void makeNight();

    std::unique_ptr<Store> m_store;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<GameNightController> m_ctl;
    std::unique_ptr<Interface> m_interface;
};

// The run's one sample, built the first time a sample view asks for it; a failed build leaves the slot empty
// and the next asking tries again. Once built it lives as long as the slot.
class HallSampleSlot final
{
public:
    explicit HallSampleSlot(std::function<std::unique_ptr<HallSample>()> build);
    ~HallSampleSlot();
    Q_DISABLE_COPY_MOVE(HallSampleSlot)

    // Null when no sample could be built.
    HallSample* obtain();
    HallSample* current() const { return m_sample.get(); }

private:
    std::function<std::unique_ptr<HallSample>()> m_build;
    std::unique_ptr<HallSample> m_sample;
};
