// autoplay --runs N --seed S [--timeline wanli|zhaolan] [--difficulty normal|simple]
//          [--report FILE] [--bundle FILE] [--max-steps N] [--save-check N] [--reload-check N]
//          [--trace] [--strict]
// Run i plays with seed S + i; without --timeline or --difficulty the runs
// cycle through both of each. A failing run prints its seed: replay it with
// --runs 1 --seed <seed> and the same timeline and difficulty (add --trace).
// Saves go to a data folder of the run's own, removed at the end.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include "autoplay_driver.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "report.h"

namespace {

// Kept at file level because a Qt message handler is a plain function and cannot carry state. Keys
// are message texts cut to 160 characters, values how often each came.
QMap<QString, int> g_log_lines;

// Warnings are counted into the report instead of flooding the terminal.
void count_messages(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  // Debug and info messages are dropped here, so the table holds warnings and worse.
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  // Messages that differ only after the 160th character share one count. A new key starts at 0, so
  // its first message makes it 1.
  ++g_log_lines[msg.left(160)];
  // A fatal message ends the process before the report is written, so its full text is printed at
  // once.
  if (type == QtFatalMsg) {
    QTextStream(stderr) << msg << Qt::endl;
    abort();
  }
}

}  // namespace

// Plays the runs one after another on the single GameState and prints the report at the end. It
// returns 2 when the arguments, the bundle or the report file are unusable, and 1 when the report
// holds an invariant failure, which includes a run that changed on reload.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("autoplay"));
  // Runs never touch the player's own files.
  QStandardPaths::setTestModeEnabled(true);

  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Plays whole runs headless and checks them after every step."));
  p.addHelpOption();
  const QCommandLineOption runs_opt(QStringLiteral("runs"), QStringLiteral("Number of runs."), QStringLiteral("N"),
                                    QStringLiteral("100"));
  const QCommandLineOption seed_opt(QStringLiteral("seed"), QStringLiteral("Seed of the first run."),
                                    QStringLiteral("S"), QStringLiteral("1"));
  const QCommandLineOption timeline_opt(QStringLiteral("timeline"), QStringLiteral("wanli or zhaolan."),
                                        QStringLiteral("T"));
  const QCommandLineOption difficulty_opt(QStringLiteral("difficulty"), QStringLiteral("normal or simple."),
                                          QStringLiteral("D"));
  const QCommandLineOption report_opt(QStringLiteral("report"), QStringLiteral("Write the report here too."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption bundle_opt(QStringLiteral("bundle"), QStringLiteral("Content bundle to play."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption steps_opt(QStringLiteral("max-steps"), QStringLiteral("Steps before a run counts as endless."),
                                     QStringLiteral("N"), QStringLiteral("5000"));
  const QCommandLineOption save_opt(QStringLiteral("save-check"),
                                    QStringLiteral("Write and read back the save every N steps (0: never)."),
                                    QStringLiteral("N"), QStringLiteral("20"));
  const QCommandLineOption reload_opt(QStringLiteral("reload-check"),
                                      QStringLiteral("Play every run again, reloading it from the save slot every N steps, "
                                                     "and fail when it plays differently (0: never)."),
                                      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption trace_opt(QStringLiteral("trace"), QStringLiteral("Print every step."));
  const QCommandLineOption strict_opt(QStringLiteral("strict"), QStringLiteral("Stalls and endless runs fail too."));
  for (const auto* o : {&runs_opt, &seed_opt, &timeline_opt, &difficulty_opt, &report_opt, &bundle_opt, &steps_opt, &save_opt,
                        &reload_opt, &trace_opt, &strict_opt})
    p.addOption(*o);
  // process() exits by itself on --help or an unknown option. The checks below therefore deal only
  // with the values given to known options.
  p.process(app);

  // toInt() returns 0 for text that is no number, and 0 is a valid value for --runs and
  // --reload-check. The flags tell the two apart.
  bool ok_runs = false, ok_seed = false, ok_steps = false, ok_reload = false;
  const int runs = p.value(runs_opt).toInt(&ok_runs);
  const quint64 seed = p.value(seed_opt).toULongLong(&ok_seed);
  const int max_steps = p.value(steps_opt).toInt(&ok_steps);
  const int reload_every = p.value(reload_opt).toInt(&ok_reload);
  const QString timeline = p.value(timeline_opt), difficulty = p.value(difficulty_opt);
  // An empty timeline or difficulty is accepted, since it means cycling through both. Zero runs
  // are accepted too and give a report without any run in it, while the step limit must be at
  // least 1.
  if (!ok_runs || runs < 0 || !ok_seed || !ok_steps || max_steps < 1 || !ok_reload || reload_every < 0 ||
      (!timeline.isEmpty() && timeline != QLatin1String("wanli") && timeline != QLatin1String("zhaolan")) ||
      (!difficulty.isEmpty() && difficulty != QLatin1String("normal") && difficulty != QLatin1String("simple"))) {
    QTextStream(stderr) << "autoplay: bad arguments\n" << p.helpText();
    return 2;
  }

  // Installed before the content is loaded, so that warnings from loading are counted too.
  qInstallMessageHandler(count_messages);
  GameData& data = GameData::instance();
  // With --bundle the result of load() decides. Without it the comma operator runs start_up()
  // first and then takes is_loaded() as the result.
  const bool loaded = p.isSet(bundle_opt) ? data.load(p.value(bundle_opt)) : (data.start_up(), data.is_loaded());
  if (!loaded) {
    qInstallMessageHandler(nullptr);
    QTextStream(stderr) << "autoplay: the content bundle could not be loaded\n";
    return 2;
  }

  // The save checks write real slot files: into a folder of this process only,
  // in memory where the system has such a folder, since a write syncs the disk.
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  // QTemporaryDir replaces the XXXXXX with random letters, so processes running side by side get
  // different folders. Its destructor deletes the folder when main returns, and it is declared
  // before the platform that points to it, so it outlives that platform.
  QTemporaryDir data_dir((shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath()) +
                         QStringLiteral("/autoplay-XXXXXX"));
  FakePlatform platform(FakePlatform::Kind::Desktop);
  platform.set_data_dir(data_dir.path());
  // The registered platform is a local object, so the pointer has to be cleared again before main
  // returns.
  Platform::set_instance(&platform);

  autoplay::Driver driver(GameState::instance());
  autoplay::Report report;
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < runs; ++i) {
    autoplay::RunOptions o;
    // The last two bits of i choose the pair: 0 is wanli/normal, 1 zhaolan/normal, 2 wanli/simple,
    // 3 zhaolan/simple, and 4 starts over. A fixed timeline or difficulty replaces its half of the
    // pair.
    o.timeline = !timeline.isEmpty() ? timeline : (i % 2 ? QStringLiteral("zhaolan") : QStringLiteral("wanli"));
    o.difficulty = !difficulty.isEmpty() ? difficulty : ((i / 2) % 2 ? QStringLiteral("simple") : QStringLiteral("normal"));
    o.max_steps = max_steps;
    o.trace = p.isSet(trace_opt);
    // A negative interval is raised to 0, which stands for never.
    o.save_check_every = std::max(0, p.value(save_opt).toInt());
    // The sum is unsigned, so a seed near the top of the range wraps round to 0 instead of
    // overflowing.
    const autoplay::RunOutcome r = driver.play(seed + static_cast<quint64>(i), o);
    // Printed as soon as it happens, so a long batch shows its failures before the report comes.
    if (r.kind == autoplay::RunOutcome::Kind::InvariantBroken)
      QTextStream(stderr) << "autoplay: invariant broken: --seed " << r.seed << " --timeline " << r.timeline
                          << " --difficulty " << r.difficulty << " step " << r.failed_step << ": " << r.detail
                          << Qt::endl;
    // Only this first play enters the statistics. The reload play below is compared with it and
    // can add a failure, but no run.
    report.add(r);
    if (reload_every > 0) {
      // The other options stay as they were for the first play, so reloading is the one thing that
      // is asked to differ.
      o.reload_every = reload_every;
      const QStringList changed = autoplay::differences(r, driver.play(r.seed, o));
      if (!changed.isEmpty()) {
        // At most five differences are quoted, to keep the failure on a readable line.
        const QString detail = QStringLiteral("reloading every %1 steps changes the run: %2")
                                   .arg(reload_every)
                                   .arg(changed.mid(0, 5).join(QStringLiteral("; ")));
        QTextStream(stderr) << "autoplay: --seed " << r.seed << " --timeline " << r.timeline << " --difficulty "
                            << r.difficulty << ": " << detail << Qt::endl;
        report.add_failure(r, detail);
      }
    }
  }
  // The time covers the reload plays as well. It is raised to at least 1 ms because the report
  // leaves out the time line when it is 0.
  report.set_elapsed_ms(std::max<qint64>(1, clock.elapsed()));
  qInstallMessageHandler(nullptr);
  Platform::set_instance(nullptr);
  report.add_log_lines(g_log_lines);

  const QString text = report.text();
  QTextStream(stdout) << text;
  // The report has already gone to the terminal, so a file that cannot be opened does not lose it.
  if (p.isSet(report_opt)) {
    QFile f(p.value(report_opt));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
      QTextStream(stderr) << "autoplay: cannot write the report to " << p.value(report_opt) << "\n";
      return 2;
    }
    f.write(text.toUtf8());
  }
  if (report.invariant_failures() > 0) return 1;
  if (p.isSet(strict_opt) && report.stalls() > 0) return 1;
  return 0;
}
