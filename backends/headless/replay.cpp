/*
 * Runs a body on a fresh headless machine and feeds it a replay script through the idle handler.
 * Each time the program settles, the feeder applies commands up to and including the next one that
 * changes input. When the script runs out, the program is halted. After RunProgram returns,
 * snapshots still left in the script are taken of the final picture. Frame, console and mouse
 * state are then gathered into the result. Snapshots go to the options' callback, or into the
 * result when there is none.
 */
#include "backends/headless/replay.h"

#include <algorithm>

#include "backends/headless/headless_platform.h"
#include "dos/runtime.h"

namespace {

// Copies what the machine shows now; the frame buffer copy reads kFrameBufferSize bytes from
// Video() into the fixed-size array.
Snapshot TakeSnapshot(const HeadlessPlatform& machine, const std::string& name) {
    Snapshot snap;
    snap.name = name;
    snap.frame = machine.Frames();
    snap.rgb = machine.DisplayRgb();
    std::copy(machine.Video(), machine.Video() + kFrameBufferSize, snap.frameBuffer.begin());
    snap.dac = machine.Dac();
    return snap;
}

// Feeds the script to the machine, one command each time the program has
// settled. Snapshots change no input, so the command after one follows at
// once.
class ScriptFeeder {
public:
    ScriptFeeder(const std::vector<ScriptCommand>& commands, HeadlessPlatform& machine,
                 const ReplayOptions& options, ReplayResult& result)
        : commands_(commands), machine_(machine), options_(options), result_(result) {}

    // Carries out commands up to and including the next one that changes
    // input; halts the program when the script has run out.
    void OnSettled() {
        while (next_ < commands_.size()) {
            // next_ moves on before Apply runs, so a command is never applied twice when the
            // handler is called again.
            const ScriptCommand& command = commands_[next_++];
            if (Apply(command)) return;
        }
        // Reached once every command is used up: there is no more input to give, so the run stops.
        HaltProgram();
    }

    // After the program has ended, only the snapshots still mean anything.
    void Finish() {
        while (next_ < commands_.size()) {
            const ScriptCommand& command = commands_[next_++];
            // Input commands left at this point are skipped; snapshot commands still take a
            // picture of the final display, in script order.
            if (command.kind == ScriptCommand::Kind::Snap) Snap(command.name);
        }
    }

private:
    bool Apply(const ScriptCommand& command) {
        using Kind = ScriptCommand::Kind;
        switch (command.kind) {
        case Kind::Keys:
            for (const Keystroke& key : command.keys) machine_.PressKey(key);
            return true;
        case Kind::Move:
            machine_.MovePointer(command.x, command.y);
            return true;
        case Kind::MoveAndPress:
            machine_.MovePointer(command.x, command.y);
            // ORs the button into those already held, so pressing right while left is down keeps
            // both; Release below clears only its own bit with & ~button.
            machine_.SetButtons(machine_.Mouse().Buttons() | command.button);
            return true;
        case Kind::Press:
            machine_.SetButtons(machine_.Mouse().Buttons() | command.button);
            return true;
        case Kind::Release:
            machine_.SetButtons(machine_.Mouse().Buttons() & ~command.button);
            return true;
        case Kind::Break:
            machine_.DeliverBreak();
            return true;
        case Kind::Snap:
            Snap(command.name);
            // false: a snapshot changes no input, so OnSettled goes straight on to the next
            // command without waiting for the program.
            return false;
        }
        return false;
    }

    void Snap(const std::string& name) {
        if (options_.onSnapshot) {
            options_.onSnapshot(TakeSnapshot(machine_, name));
        } else {
            result_.snapshots.push_back(TakeSnapshot(machine_, name));
        }
    }

    const std::vector<ScriptCommand>& commands_;
    HeadlessPlatform& machine_;
    const ReplayOptions& options_;
    ReplayResult& result_;
    std::size_t next_ = 0;
};

}  // namespace

ReplayResult Replay(const std::vector<ScriptCommand>& commands, const ReplayOptions& options,
                    void (*body)()) {
    ReplayResult result;
    HeadlessPlatform machine(options.mousePresent);
    machine.EchoConsole(options.onConsoleText);
    ScriptFeeder feeder(commands, machine, options, result);
    // The feeder lives in this frame until Replay returns, after RunProgram, so capturing it by
    // reference stays valid for every call.
    machine.SetIdleHandler([&feeder] { feeder.OnSettled(); });

    const RunResult run = RunProgram(machine, body);
    result.ended = run.ended;
    result.exitCode = run.exitCode;
    // When the program did not end, the script ran out and every command was already consumed, so
    // there is nothing to finish.
    if (run.ended) feeder.Finish();

    result.frames = machine.Frames();
    result.console = machine.ConsoleText();
    result.speakerOffCount = machine.SpeakerOffCount();
    result.pointerVisible = machine.Mouse().PointerVisible();
    return result;
}
