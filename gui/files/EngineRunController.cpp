#include "files/EngineRunController.h"

#include "base/PlatformUi.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <chrono>

#include <csignal>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string EngineRunController::EnginePathIn(const std::string& folder)
{
    const QString dir = QString::fromStdString(folder);
    return QDir(dir.isEmpty() ? QStringLiteral(".") : dir).filePath(QString::fromLatin1(ProgramName)).toStdString();
}

EngineRunController::EngineRunController()
    : process_(std::make_unique<QProcess>()), killTimer_(std::make_unique<QTimer>())
{
    process_->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, [this] { ReadOutput(); });
    QObject::connect(process_.get(), &QProcess::finished, [this](int exitCode, QProcess::ExitStatus status) {
        Finish(exitCode, status == QProcess::CrashExit);
    });
    killTimer_->setSingleShot(true);
    QObject::connect(killTimer_.get(), &QTimer::timeout, [this] {
        if (running_) process_->kill();
    });
}

EngineRunController::~EngineRunController()
{
    // The owner is going away: nobody is left to tell, but no engine may outlive the program.
    onOutput = nullptr;
    onEnd = nullptr;
    if (running_) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

bool EngineRunController::Start(const std::string& enginePath, const std::string& modelBasePath,
                                const std::string& workingFolder)
{
    PlatformUi& ui = PlatformUi::Current();
    if (running_) {
        ui.ShowMessage(BusyMessage);
        return false;
    }
    const QString program = QString::fromStdString(enginePath);
    const QFileInfo programInfo(program);
    if (!programInfo.isFile()) {
        ui.ShowMessage("Cannot find the analysis engine " + enginePath);
        return false;
    }

    enginePath_ = enginePath;
    modelBasePath_ = modelBasePath;
    output_.clear();
    cancelled_ = false;
    endedAfter_ = -1;

    // The engine gets the model's full path, so that it names the same files from its own
    // working folder.
    const QString model = QFileInfo(QString::fromStdString(modelBasePath)).absoluteFilePath();
    process_->setProgram(program);
    process_->setArguments({model});
    // The engine writes its result files beside the model and reads the model's ground records by
    // their names relative to it.
    process_->setWorkingDirectory(workingFolder.empty()
                                      ? QFileInfo(model).absolutePath()
                                      : QFileInfo(QString::fromStdString(workingFolder)).absoluteFilePath());
    // No standard input: at its end the engine asks for a key, which a closed input answers.
    process_->setStandardInputFile(QProcess::nullDevice());
    // No engine outlives the program, however the program ends (a crash, a kill): the child is the
    // engine itself (started without a shell), and between its fork and its exec it asks to be
    // killed when the program goes; a program already gone by then ends it at once.
    const pid_t parent = ::getpid();
    process_->setChildProcessModifier([parent] {
#ifdef __linux__
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        if (::getppid() != parent) ::_exit(127);
    });

    startedAt_ = NowMs();
    running_ = true;
    process_->start(QIODevice::ReadOnly);
    // Only the start itself is awaited (the child's exec), never the analysis.
    if (!process_->waitForStarted(10000)) {
        const std::string reason = process_->errorString().toStdString();
        running_ = false;
        process_->kill();
        process_->waitForFinished(1000);
        endedAfter_ = 0;
        ui.ShowMessage("Cannot start the analysis engine " + enginePath + ": " + reason);
        return false;
    }
    return true;
}

bool EngineRunController::IsRunning() const { return running_; }

void EngineRunController::Cancel()
{
    if (!running_) return;
    cancelled_ = true;
    process_->terminate();
    killTimer_->start(graceMs_);
}

void EngineRunController::Stop()
{
    if (!running_) return;
    cancelled_ = true;
    process_->terminate();
    if (!process_->waitForFinished(graceMs_)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
    // waitForFinished delivers the end; a process that could not even be waited for is given up
    // as ended all the same, so the caller can go on.
    if (running_) Finish(-1, true);
}

std::int64_t EngineRunController::ElapsedMs() const
{
    if (endedAfter_ >= 0) return endedAfter_;
    if (!running_) return 0;
    return NowMs() - startedAt_;
}

std::int64_t EngineRunController::ProcessId() const { return running_ ? process_->processId() : 0; }

const std::string& EngineRunController::Output() const { return output_; }
const std::string& EngineRunController::EnginePath() const { return enginePath_; }
const std::string& EngineRunController::ModelBasePath() const { return modelBasePath_; }

void EngineRunController::ReadOutput()
{
    const QByteArray bytes = process_->readAllStandardOutput();
    if (bytes.isEmpty()) return;
    std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    output_ += text;
    if (onOutput) onOutput(text);
}

void EngineRunController::Finish(int exitCode, bool crashed)
{
    if (!running_) return;
    killTimer_->stop();
    ReadOutput();
    running_ = false;
    endedAfter_ = NowMs() - startedAt_;

    End end;
    end.outcome = cancelled_ ? Outcome::Cancelled : crashed ? Outcome::Crashed : Outcome::Finished;
    end.exitCode = exitCode;
    end.elapsedMs = endedAfter_;
    end.output = output_;
    // The handler may start the next run or drop this controller's owner state; call a copy.
    const auto handler = onEnd;
    if (handler) handler(end);
}
