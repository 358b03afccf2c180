// Plays the real game in a real X window (under Xvfb) with real input:
// title, timeline, origin, the first event, a choice, its result and the next
// event. Each step presses one control through xdotool, waits for the control
// the step leads to, and keeps a screenshot; a step whose screen does not
// change, a control that never comes, or a game that exits fails the run.
//
// real_window_driver GAME_BINARY OUTPUT_DIR   (DISPLAY must name the X server)

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

struct Node {
  QString name;
  QRect rect;
  bool enabled = false;
  QString text;
};

struct Step {
  const char* what;
  const char* press;   // first visible, enabled node whose name matches
  const char* leads_to;  // a node that must be shown afterwards
  const char* only_if = nullptr;  // the step is taken only while such a node shows
  bool press_goes = false;  // the pressed control must be gone first (same names come back)
};

// The whole run, in order.
const Step STEPS[] = {
    {"title: start a new run", "^StartButton$", "^(Origin_|TimelineCard_)"},
    {"origin: take the first origin", "^StartButton$", "^(TimelineCard_|Choice(Button|Card)\\d*$)", "^Origin_"},
    // With one timeline open the game goes straight to the run.
    {"timeline: pick the first timeline", "^TimelineCard_", "^ConfirmButton$", "^TimelineCard_"},
    {"timeline: confirm", "^ConfirmButton$", "^Choice(Button|Card)\\d*$", "^TimelineCard_"},
    {"event: choose the first open choice", "^Choice(Button|Card)\\d*$", "^NextButton$"},
    {"result: go on to the next event", "^NextButton$", "^Choice(Button|Card)\\d*$", nullptr, true},
};

QList<Node> read_probe(const QString& path) {
  QList<Node> nodes;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return nodes;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList p = line.split(QLatin1Char('\t'));
    if (p.size() < 8) continue;
    nodes.append({p[0], QRect(p[2].toInt(), p[3].toInt(), p[4].toInt(), p[5].toInt()), p[6] == QLatin1String("1"), p[7]});
  }
  return nodes;
}

const Node* find(const QList<Node>& nodes, const QRegularExpression& re, bool need_enabled) {
  for (const Node& n : nodes)
    if (re.match(n.name).hasMatch() && (!need_enabled || n.enabled)) return &n;
  return nullptr;
}

QImage grab() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->grabWindow(0).toImage() : QImage();
}

void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
}

bool xdotool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int fail(QProcess& game, const QString& why) {
  std::fprintf(stderr, "real window run FAILED: %s\n", qPrintable(why));
  const QByteArray err = game.readAllStandardError();
  if (!err.isEmpty()) std::fprintf(stderr, "--- game stderr ---\n%s\n", err.right(4000).constData());
  game.kill();
  game.waitForFinished(3000);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: real_window_driver GAME_BINARY OUTPUT_DIR\n");
    return 2;
  }
  const QString game_path = QString::fromLocal8Bit(argv[1]);
  QDir out(QString::fromLocal8Bit(argv[2]));
  out.mkpath(QStringLiteral("."));

  // The game's saves and settings go to a folder of the run's own.
  QTemporaryDir home;
  const QString probe = home.filePath(QStringLiteral("probe.txt"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("HUANTU_SEED"), QStringLiteral("12345"));
  env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));

  QProcess game;
  game.setProcessEnvironment(env);
  game.setProcessChannelMode(QProcess::SeparateChannels);
  game.start(game_path, {QStringLiteral("--ui-probe=") + probe});
  if (!game.waitForStarted(10000)) return fail(game, QStringLiteral("the game did not start"));

  int index = 0;
  for (const Step& step : STEPS) {
    ++index;
    const QRegularExpression press(QString::fromLatin1(step.press));
    const QRegularExpression leads(QString::fromLatin1(step.leads_to));
    if (step.only_if && !find(read_probe(probe), QRegularExpression(QString::fromLatin1(step.only_if)), false)) {
      std::printf("step %d, %s: not offered, skipped\n", index, step.what);
      continue;
    }

    // Wait for the control to press, and for the screen to settle a moment.
    QElapsedTimer t;
    t.start();
    const Node* target = nullptr;
    QList<Node> nodes;
    while (t.elapsed() < 20000) {
      if (game.state() != QProcess::Running) return fail(game, QStringLiteral("the game exited before: %1").arg(QString::fromLatin1(step.what)));
      nodes = read_probe(probe);
      target = find(nodes, press, true);
      if (target) break;
      pump(100);
    }
    if (!target) return fail(game, QStringLiteral("no %1 to press for: %2").arg(QString::fromLatin1(step.press), QString::fromLatin1(step.what)));
    const Node chosen = *target;
    pump(600);  // enter animations
    const QImage before = grab();
    before.save(out.filePath(QStringLiteral("step%1_before.png").arg(index)));

    const QPoint at = chosen.rect.center();
    std::printf("step %d, %s: pressing %s \"%s\" at %d,%d\n", index, step.what, qPrintable(chosen.name),
                qPrintable(chosen.text.left(24)), at.x(), at.y());
    std::fflush(stdout);
    if (!xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
      return fail(game, QStringLiteral("xdotool could not move the pointer"));
    pump(150);
    if (!xdotool({QStringLiteral("click"), QStringLiteral("1")})) return fail(game, QStringLiteral("xdotool could not click"));

    // What the step leads to must come, and the screen must have changed.
    t.restart();
    bool arrived = false;
    while (t.elapsed() < 20000) {
      if (game.state() != QProcess::Running) return fail(game, QStringLiteral("the game exited after: %1").arg(QString::fromLatin1(step.what)));
      const QList<Node> now = read_probe(probe);
      const Node* n = find(now, leads, false);
      if (n && !(step.press_goes && find(now, press, false))) {
        arrived = true;
        break;
      }
      pump(100);
    }
    if (!arrived) return fail(game, QStringLiteral("%1 never came after: %2").arg(QString::fromLatin1(step.leads_to), QString::fromLatin1(step.what)));
    pump(900);
    const QImage after = grab();
    after.save(out.filePath(QStringLiteral("step%1_after.png").arg(index)));
    if (after.isNull() || after == before) return fail(game, QStringLiteral("the screen did not change: %1").arg(QString::fromLatin1(step.what)));
  }

  if (game.state() != QProcess::Running) return fail(game, QStringLiteral("the game exited at the end"));
  std::printf("real window run passed: %d steps, screenshots in %s\n", index, qPrintable(out.absolutePath()));
  game.terminate();
  if (!game.waitForFinished(5000)) game.kill();
  return 0;
}
