// Plays the real game in a real X window (under Xvfb) with real input, in one
// of the layouts below: title, origin, 昭澜元年, the palace examination, its
// result, the next event and the choice that ends the run there, the ending
// screen and back to the title; then the dossier, the saves (loading the
// autosave) and the in-game menu's restart. Each step presses one control the player can
// see through xdotool, waits for the control the step leads to, and keeps a
// screenshot; a step whose screen does not change, a control that never
// comes, or a game that exits fails the run.
//
// real_window_driver GAME_BINARY OUTPUT_DIR LAYOUT   (DISPLAY must name the X server)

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
#include <cstring>
#include <optional>

namespace {

struct Layout {
  const char* name;
  QStringList args;  // the game's developer switches
};

// A phone's window is its display divided by the pixel ratio; the X screen
// the script starts holds the largest of them.
const Layout LAYOUTS[] = {
    {"desktop", {}},
    {"phone_portrait", {QStringLiteral("--platform=android-phone:1080x1920"), QStringLiteral("--window=720x1280")}},
    {"phone_landscape", {QStringLiteral("--platform=android-phone"), QStringLiteral("--window=1200x540")}},
    {"tablet", {QStringLiteral("--platform=android-tablet"), QStringLiteral("--window=1280x800")}},
};

struct Node {
  QString name;
  QRect rect;
  bool enabled = false;
  QRect shown;  // the part the ancestors leave visible
  QString text;
};

struct Step {
  const char* what;
  const char* press;     // a visible, enabled node whose name matches
  const char* leads_to;  // a node that must be shown afterwards
  const char* only_if = nullptr;  // the step is taken only while such a node shows
  bool press_goes = false;  // the pressed control must be gone first (same names come back)
  const char* text = nullptr;  // the pressed node, or a label inside it, shows this text
  const char* scroll_in = nullptr;  // while the control is out of sight or disabled, the wheel scrolls this node
};

// An event on screen: its choices, or on an upright phone its reading card.
const char* const EVENT_SHOWN = "^(ChoiceButton\\d+|MobileEventContinueButton)$";

// The event column, which the wheel scrolls to choices below the fold.
const char* const EVENT_COLUMN = "^ScrollOuter$";

// The whole run, in order. An upright phone shows an event's narrative alone
// first; its ▾ comes once the narrative is read to the end.
const Step STEPS[] = {
    {"privacy: agree", "^AgreeButton$", "^StartButton$", "^PrivacyConsentPopup$", true},
    {"title: start a new run", "^StartButton$", "^Origin_"},
    {"origin: take the first origin", "^StartButton$", "^TimelineCard_"},
    {"timeline: pick 昭澜元年", "^TimelineCard_zhaolan$", "^ConfirmButton$"},
    {"timeline: confirm", "^ConfirmButton$", EVENT_SHOWN},
    {"reading: on to the choices", "^MobileEventContinueButton$", "^ChoiceButton\\d+$", "^MobileEventContinueButton$",
     false, nullptr, "^MobileNarrativeScroll$"},
    {"palace examination: answer the question", "^ChoiceButton\\d+$", "^DianshiAnswerCard\\d+$", nullptr, false,
     "御前对策", EVENT_COLUMN},
    {"palace examination: the first answer", "^DianshiAnswerCard0$", "^DianshiConfirmButton$", nullptr, false, nullptr,
     "^DianshiStrategyBodyScroll$"},
    {"palace examination: thank the throne", "^DianshiConfirmButton$", "^NextButton$", nullptr, false, nullptr,
     "^DianshiStrategyBodyScroll$"},
    {"result: go on to the next event", "^NextButton$", EVENT_SHOWN, nullptr, true, nullptr, EVENT_COLUMN},
    {"reading: on to the choices", "^MobileEventContinueButton$", "^ChoiceButton\\d+$", "^MobileEventContinueButton$",
     false, nullptr, "^MobileNarrativeScroll$"},
    {"event: stay in the capital, which ends the run", "^ChoiceButton\\d+$", "^EndingTitle$", nullptr, false, "留京观政",
     EVENT_COLUMN},
    {"ending: play again", "^PlayAgainButton$", "^DossierButton$", nullptr, false, nullptr, "^Page$"},
    // Back on the title: the dossier, the saves and the in-game menu.
    {"title: open the dossier", "^DossierButton$", "^DossierTitle$"},
    {"dossier: back to the title", "^BackButton$", "^StartButton$", nullptr, true},
    {"title: open the saves", "^LoadButton$", "^SlotButton$"},
    {"saves: load the autosave", "^SlotButton$", EVENT_SHOWN, nullptr, false, "读取", "^SlotsScroll$"},
    {"reading: on to the choices", "^MobileEventContinueButton$", "^ChoiceButton\\d+$", "^MobileEventContinueButton$",
     false, nullptr, "^MobileNarrativeScroll$"},
    {"game: open the menu", "^SettingsButton$", "^RestartButton$"},
    {"menu: restart, back to the title", "^RestartButton$", "^StartButton$", nullptr, true},
};

QList<Node> read_probe(const QString& path) {
  QList<Node> nodes;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return nodes;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList p = line.split(QLatin1Char('\t'));
    if (p.size() < 12) continue;
    nodes.append({p[0], QRect(p[2].toInt(), p[3].toInt(), p[4].toInt(), p[5].toInt()), p[6] == QLatin1String("1"),
                  QRect(p[7].toInt(), p[8].toInt(), p[9].toInt(), p[10].toInt()), p[11]});
  }
  return nodes;
}

const Node* find(const QList<Node>& nodes, const QRegularExpression& re) {
  for (const Node& n : nodes)
    if (re.match(n.name).hasMatch()) return &n;
  return nullptr;
}

// The first node the step may press, enabled or not, in sight or not.
const Node* candidate(const QList<Node>& nodes, const QRegularExpression& name, const QRegularExpression* text) {
  for (const Node& n : nodes) {
    if (!name.match(n.name).hasMatch()) continue;
    if (!text || text->match(n.text).hasMatch()) return &n;
    for (const Node& label : nodes)
      if (text->match(label.text).hasMatch() && n.rect.contains(label.rect.center())) return &n;
  }
  return nullptr;
}

// Enough of it is in sight to be pressed where it shows.
bool in_sight(const Node& n) {
  return n.shown.height() >= std::min(n.rect.height(), 16) && n.shown.width() >= std::min(n.rect.width(), 16);
}

// The window: the game's root fills it.
QRect window_rect(const QList<Node>& nodes) {
  const Node* root = find(nodes, QRegularExpression(QStringLiteral("^ContentRoot$")));
  return root ? root->rect : QRect();
}

QImage grab(const QRect& window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QImage all = screen->grabWindow(0).toImage();
  return window.isValid() ? all.copy(window) : all;
}

void pump(int ms);

// The screen once it holds still (two grabs alike), or as it is after a
// while: result cards and toasts animate in, the title's smoke never stops.
QImage settled(const QRect& window) {
  QImage last = grab(window);
  for (int i = 0; i < 8; ++i) {
    pump(250);
    QImage now = grab(window);
    if (i >= 1 && now == last) return now;
    last = std::move(now);
  }
  return last;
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

bool move_to(QPoint at) { return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}); }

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
  if (argc < 4) {
    std::fprintf(stderr, "usage: real_window_driver GAME_BINARY OUTPUT_DIR LAYOUT\n");
    return 2;
  }
  const Layout* layout = nullptr;
  for (const Layout& l : LAYOUTS)
    if (std::strcmp(l.name, argv[3]) == 0) layout = &l;
  if (!layout) {
    std::fprintf(stderr, "real window run: no layout %s\n", argv[3]);
    return 2;
  }
  const QString game_path = QString::fromLocal8Bit(argv[1]);
  QDir out(QString::fromLocal8Bit(argv[2]));
  out.mkpath(QStringLiteral("."));
  for (const QString& old : out.entryList({QStringLiteral("*.png")}, QDir::Files)) out.remove(old);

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
  game.start(game_path, QStringList{QStringLiteral("--ui-probe=") + probe} + layout->args);
  if (!game.waitForStarted(10000)) return fail(game, QStringLiteral("the game did not start"));

  // The title is up once its start button is listed (a policy may cover it).
  QElapsedTimer clock;
  clock.start();
  const QRegularExpression title_up(QStringLiteral("^StartButton$"));
  while (!find(read_probe(probe), title_up)) {
    if (game.state() != QProcess::Running) return fail(game, QStringLiteral("the game exited before its title"));
    if (clock.elapsed() > 30000) return fail(game, QStringLiteral("the title never came"));
    pump(100);
  }
  pump(600);
  QRect window = window_rect(read_probe(probe));
  grab(window).save(out.filePath(QStringLiteral("step00_title.png")));

  int index = 0;
  for (const Step& step : STEPS) {
    ++index;
    const QString what = QString::fromUtf8(step.what);
    const QRegularExpression press(QString::fromLatin1(step.press));
    const QRegularExpression leads(QString::fromLatin1(step.leads_to));
    std::optional<QRegularExpression> text;
    if (step.text) text = QRegularExpression(QString::fromUtf8(step.text));
    if (step.only_if && !find(read_probe(probe), QRegularExpression(QString::fromLatin1(step.only_if)))) {
      std::printf("step %d, %s: not offered, skipped\n", index, qPrintable(what));
      continue;
    }

    // Wait for the control to be there, in sight, enabled and holding still
    // (a wheel turn or an entry animation may still be moving it, and a
    // press where it was lands on its neighbour); scroll to it when the step
    // says where.
    int wheel_turns = 0;
    QString lost;
    const auto wait_for_target = [&]() -> std::optional<Node> {
      QElapsedTimer t;
      t.start();
      std::optional<Node> seen;
      while (t.elapsed() < 20000) {
        if (game.state() != QProcess::Running) {
          lost = QStringLiteral("the game exited before: %1").arg(what);
          return std::nullopt;
        }
        const QList<Node> nodes = read_probe(probe);
        const Node* c = candidate(nodes, press, text ? &*text : nullptr);
        if (c && c->enabled && in_sight(*c)) {
          if (seen && seen->rect == c->rect && seen->shown == c->shown) return *c;
          seen = *c;
          pump(350);  // more than two of the probe's writes
          continue;
        }
        seen.reset();
        const Node* scroll = step.scroll_in ? find(nodes, QRegularExpression(QString::fromLatin1(step.scroll_in))) : nullptr;
        if (c && scroll && !scroll->shown.isEmpty() && wheel_turns < 80) {
          if (!move_to(scroll->shown.center()) ||
              !xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("--delay"),
                        QStringLiteral("40"), QStringLiteral("5")})) {
            lost = QStringLiteral("xdotool could not turn the wheel");
            return std::nullopt;
          }
          wheel_turns += 3;
          pump(200);
          continue;
        }
        pump(100);
      }
      lost = QStringLiteral("no %1%2 in sight and still to press for: %3")
                 .arg(QString::fromLatin1(step.press),
                      step.text ? QStringLiteral(" showing \"%1\"").arg(QString::fromUtf8(step.text)) : QString(), what);
      return std::nullopt;
    };
    std::optional<Node> target = wait_for_target();
    if (!target) return fail(game, lost);
    pump(500);  // enter animations
    window = window_rect(read_probe(probe));
    QImage before = wheel_turns ? settled(window) : grab(window);
    // Where it stands now; when it moved meanwhile, wait for it again.
    for (int again = 0; again < 3; ++again) {
      const QList<Node> nodes = read_probe(probe);
      const Node* now = candidate(nodes, press, text ? &*text : nullptr);
      if (now && now->rect == target->rect && now->shown == target->shown) break;
      target = wait_for_target();
      if (!target) return fail(game, lost);
      window = window_rect(read_probe(probe));
      before = settled(window);
    }
    // What the wheel brought into sight is kept too: the control as pressed.
    if (wheel_turns)
      before.save(out.filePath(QStringLiteral("step%1_scrolled.png").arg(index, 2, 10, QLatin1Char('0'))));

    const QPoint at = target->shown.center();
    std::printf("step %d, %s: pressing %s \"%s\" at %d,%d%s\n", index, qPrintable(what), qPrintable(target->name),
                qPrintable(target->text.left(24)), at.x(), at.y(),
                wheel_turns ? qPrintable(QStringLiteral(" after %1 wheel turns").arg(wheel_turns)) : "");
    std::fflush(stdout);
    if (!move_to(at)) return fail(game, QStringLiteral("xdotool could not move the pointer"));
    pump(150);
    if (!xdotool({QStringLiteral("click"), QStringLiteral("1")})) return fail(game, QStringLiteral("xdotool could not click"));

    // What the step leads to must come, and the screen must have changed.
    QElapsedTimer t;
    t.start();
    bool arrived = false;
    while (t.elapsed() < 20000) {
      if (game.state() != QProcess::Running) return fail(game, QStringLiteral("the game exited after: %1").arg(what));
      const QList<Node> now = read_probe(probe);
      if (find(now, leads) && !(step.press_goes && find(now, press))) {
        arrived = true;
        break;
      }
      pump(100);
    }
    if (!arrived) return fail(game, QStringLiteral("%1 never came after: %2").arg(QString::fromLatin1(step.leads_to), what));
    window = window_rect(read_probe(probe));
    const QImage after = settled(window);
    after.save(out.filePath(QStringLiteral("step%1_after.png").arg(index, 2, 10, QLatin1Char('0'))));
    if (after.isNull() || after == before) return fail(game, QStringLiteral("the screen did not change: %1").arg(what));
  }

  if (game.state() != QProcess::Running) return fail(game, QStringLiteral("the game exited at the end"));
  std::printf("real window run passed (%s): %d steps in %.1f s, screenshots in %s\n", layout->name, index,
              clock.elapsed() / 1000.0, qPrintable(out.absolutePath()));
  game.terminate();
  if (!game.waitForFinished(5000)) game.kill();
  return 0;
}
