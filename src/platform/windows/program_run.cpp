// Running another program (an external editor) while the windows stay
// painted: a QProcess waited for in the layer's own message loop, with the
// owner's window disabled until the program ends.
#include "platform/dialogs/dialog_choices.h"
#include "platform/text/code_page.h"
#include "platform/windows/window_impl.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace olv::platform {
namespace {

constexpr int stopMilliseconds = 2000;

QStringList argumentsOf(const std::vector<std::string>& argv) {
    QStringList arguments;
    // Starts at 1: the first entry is the program itself, which run() sets apart.
    for (std::size_t i = 1; i < argv.size(); ++i) {
        arguments << QFile::decodeName(argv[i].c_str());
    }
    return arguments;
}

// The owner's window takes no input while the program runs.
class DisabledWhile {
public:
    explicit DisabledWhile(QWidget* window) : window_(window) {
        if (window_) {
            window_->setEnabled(false);
        }
    }
    // Runs on every return from run(), so the owner gets its input back after a failed start or a
    // quit too.
    ~DisabledWhile() {
        if (window_) {
            window_->setEnabled(true);
        }
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QWidget* window_;
};

void run(HWND owner, const std::vector<std::string>& argv, PROGRAMEND& end) {
    QProcess process;
    process.setProgram(QFile::decodeName(argv.front().c_str()));
    process.setArguments(argumentsOf(argv));
    // The program shares this process's output and input, so an editor that works in the terminal
    // can be used.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    bool done = false;
    // Connected before start(), so that an early failure is not missed.
    QObject::connect(&process, &QProcess::finished, [&done] { done = true; });
    QObject::connect(&process, &QProcess::errorOccurred, [&done](QProcess::ProcessError error) {
        // A program that fails to start never sends finished, so this error must end the wait.
        // Other errors do not: a crash still sends finished.
        done = done || error == QProcess::FailedToStart;
    });
    const DisabledWhile disabled(ownerWidget(owner));
    process.start();
    const bool waited = runModalLoop([&done] { return done; });
    // Checked before waited, because done is also set when nothing ever ran.
    if (process.error() == QProcess::FailedToStart) {
        end.error = toCp437(process.errorString());
        return;
    }
    end.started = TRUE;
    // WM_QUIT ended the loop: the program is killed and given at most stopMilliseconds to go, and
    // no exit code is recorded.
    if (!waited) {
        process.kill();
        process.waitForFinished(stopMilliseconds);
        return;
    }
    end.exited = process.exitStatus() == QProcess::NormalExit ? TRUE : FALSE;
    end.exitCode = process.exitCode();
}

} // namespace
} // namespace olv::platform

BOOL WinRunProgram(HWND owner, const std::vector<std::string>& argv, PROGRAMEND* end) {
    if (!end) {
        return FALSE;
    }
    *end = PROGRAMEND{};
    if (argv.empty() || argv.front().empty()) {
        end->error = "no program was named";
        return FALSE;
    }
    olv::platform::run(owner, argv, *end);
    // An exit code of 1 gives FALSE although started and exited are TRUE; the caller reads end to
    // tell the cases apart.
    return end->started && end->exited && end->exitCode == 0 ? TRUE : FALSE;
}
