// Random input for many seeds: every run must end with 0 or 255 or still be
// running, never hang between two input polls, and give all its memory
// back. NEWSMAG_SOAK_SEEDS and NEWSMAG_SOAK_INPUTS ask for more;
// NEWSMAG_SOAK_FIRST_SEED replays a reported seed (with NEWSMAG_SOAK_SEEDS=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tests/test_support.h"

namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

// Halts the program when it goes too many frames without polling input:
// the longest stretch the magazine has is two fades in a row.
class WatchedMachine : public HeadlessPlatform {
public:
    static constexpr int kMaxFramesWithoutPoll = 1000;
    bool hung = false;

    bool InRetrace() override {
        if (++readsSincePoll_ > 2 * kMaxFramesWithoutPoll) {
            hung = true;
            HaltProgram();
        }
        return HeadlessPlatform::InRetrace();
    }
    bool KeystrokeWaiting() override {
        readsSincePoll_ = 0;
        return HeadlessPlatform::KeystrokeWaiting();
    }
    void MouseInterrupt(MouseRegisters& regs) override {
        readsSincePoll_ = 0;
        HeadlessPlatform::MouseInterrupt(regs);
    }

private:
    int readsSincePoll_ = 0;
};

void RandomInput(WatchedMachine& machine, std::mt19937& rng) {
    static const Keystroke kKeys[] = {{27, 1}, {13, 28}, {'$', 5}, {'a', 30}, {' ', 57}, {0, 72},
                                      {0, 80}, {0, 59},  {0, 134}, {9, 15},   {'*', 9}, {8, 14}};
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    switch (pick(10)) {
    case 0:
    case 1:
    case 2:
        // Often near the buttons and items, sometimes anywhere, edges included.
        if (pick(3) == 0) {
            machine.MovePointer(pick(2) ? 0 : 639, pick(200));
        } else {
            machine.MovePointer(pick(400), pick(200));
        }
        break;
    case 3:
    case 4: machine.SetButtons(static_cast<std::uint8_t>(machine.Mouse().Buttons() | (1 << pick(3)))); break;
    case 5:
    case 6: machine.SetButtons(static_cast<std::uint8_t>(machine.Mouse().Buttons() & ~(1 << pick(3)))); break;
    default:
        if (pick(3000) == 0) {
            machine.DeliverBreak();
        } else {
            const Keystroke key = kKeys[pick(std::size(kKeys))];
            // Escape and Ctrl-Break are rarer, so that runs get deep into
            // the pages before they end.
            if (key.ascii != 27 || pick(30) == 0) machine.PressKey(key);
        }
        break;
    }
}

TEST(Soak, RandomInputNeverBreaksTheProgram) {
    const int first = FromEnvironment("NEWSMAG_SOAK_FIRST_SEED", 1);
    const int seeds = FromEnvironment("NEWSMAG_SOAK_SEEDS", 100);
    const int inputs = FromEnvironment("NEWSMAG_SOAK_INPUTS", 2000);
    for (int seed = first; seed < first + seeds; ++seed) {
        WatchedMachine machine;
        std::mt19937 rng(static_cast<unsigned>(seed));
        const RunResult run = RunMagazineWith(machine, [&](int settle) {
            if (settle >= inputs) return false;
            RandomInput(machine, rng);
            return true;
        });
        const bool goodEnd = !run.ended || run.exitCode == 0 || run.exitCode == 255;
        EXPECT_TRUE(goodEnd) << "seed " << seed << " ended with " << run.exitCode;
        EXPECT_FALSE(machine.hung) << "seed " << seed << " hung between two polls";
        EXPECT_EQ(HeapInUse(), 0u) << "seed " << seed;
        if (!goodEnd || machine.hung) break;
    }
}

}  // namespace
