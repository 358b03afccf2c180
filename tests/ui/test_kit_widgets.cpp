// Fonts, scroll bars, status icons and the shared widgets every screen uses.

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QVBoxLayout>

#include "platform/fake_platform.h"
#include "ui/blocking_overlay.h"
#include "ui/cached_label.h"
#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/font_loader.h"
#include "ui/font_registry.h"
#include "ui/node_path.h"
#include "ui/scrollbar_theme.h"
#include "ui/spaced_label.h"
#include "ui/status_icon.h"
#include "ui/status_icon_util.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

using namespace ui;

// Tests the shared widgets mostly against a reference: a plain QLabel for the cached and spaced
// labels, QRawFont for font weights, and sums worked out from sizes for layouts and overlays. Font
// tests swap process-wide state, namely the platform instance, the asset folder and the font
// redirects, and cleanup() puts it back between tests. Widget tests build their own small window
// and show it where exposure, input or resizing matters. Text tests measure with the same font the
// label uses, so their widths follow the font and are not fixed numbers.
class TestKitWidgets : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test runs this after each test function and each data row, also when one fails. The fake
  // platforms live on a test's stack, so the pointer to one must not stay set for the next test.
  void cleanup() {
    Platform::set_instance(nullptr);
    FontRegistry::set_asset_dir(QString());
    FontRegistry::clear_redirects();
  }

  // The weight is read from the font's tables alone; a font engine loading the
  // whole file reads the same, and what is no font gives none.
  // A label that keeps its text as a picture looks like the plain label,
  // wrapped or not, and draws anew when its text or colour changes.
  void cached_label_looks_like_a_label_data() {
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("align");
    QTest::newRow("one line, centred") << false << int(Qt::AlignCenter);
    QTest::newRow("wrapped, centred") << true << int(Qt::AlignCenter);
    QTest::newRow("right, middle") << false << int(Qt::AlignRight | Qt::AlignVCenter);
  }
  void cached_label_looks_like_a_label() {
    QFETCH(bool, wrap);
    QFETCH(int, align);
    QWidget window;
    window.resize(300, 120);
    QLabel plain(&window);
    ui::CachedLabel cached(&window);
    // Renders the label over a known opaque ground. DrawChildren alone leaves out the window
    // background, which would otherwise paint over the fill and hide the difference between text
    // and ground.
    auto shot = [](QLabel& l) {
      QImage out(l.size(), QImage::Format_RGB32);
      out.fill(QColor(30, 24, 18));
      QPainter p(&out);
      l.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
      return out;
    };
    // The cast gives both list entries the type QLabel*, which the braced list needs. Both labels
    // get the same settings in the same order, so a difference in the pictures comes from the
    // drawing.
    for (QLabel* l : {&plain, static_cast<QLabel*>(&cached)}) {
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(wrap);
      l->setAlignment(Qt::Alignment(align));
      l->setFont(ui::FontLoader::body(20));
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, QColor(230, 190, 120));
      l->setPalette(pal);
      l->setText(QStringLiteral("十年寒窗，一朝金榜；宦海浮沉，国运将倾。"));
      l->setGeometry(0, 0, 300, 120);
    }
    // Text laid on a clear picture first blends its edges a little
    // differently from text drawn on the ground; misplaced text is off by far more.
    auto worst = [](const QImage& a, const QImage& b) {
      // Keeps the largest difference in one colour channel over the whole picture. Text colour
      // (230, 190, 120) against the ground (30, 24, 18) differs by 200, 166 and 102, so it scores
      // 200, far above the limit of 40.
      int w = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
          const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
          w = std::max({w, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
      return w;
    };
    window.show();
    QVERIFY2(worst(shot(cached), shot(plain)) <= 40, qPrintable(QString::number(worst(shot(cached), shot(plain)))));
    QImage ground(plain.size(), QImage::Format_RGB32);
    ground.fill(QColor(30, 24, 18));
    // Two blank pictures would also match each other, so the plain label is checked against the
    // bare ground as well.
    QVERIFY(worst(shot(plain), ground) > 100);  // the text shows
    // Only colour and text change here; size, font and alignment stay. A cached picture that was
    // not renewed would still show the longer first text in the old colour.
    for (QLabel* l : {&plain, static_cast<QLabel*>(&cached)}) {
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, QColor(200, 120, 90));
      l->setPalette(pal);
      l->setText(QStringLiteral("版本预览"));
    }
    QVERIFY2(worst(shot(cached), shot(plain)) <= 40, qPrintable(QString::number(worst(shot(cached), shot(plain)))));
  }

  void font_weight_from_the_tables() {
    for (const char* name : {"NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc", "LXGWWenKai-Regular.ttf"}) {
      const QString file = FontRegistry::asset_dir() + QStringLiteral("/fonts/") + QLatin1String(name);
      // QRawFont loads the file through the font engine and serves as the reference for the weight
      // read from the tables.
      const QRawFont raw(file, 16);
      QVERIFY2(raw.isValid(), name);
      const std::optional<QFont::Weight> w = FontRegistry::file_weight(file);
      QVERIFY2(w.has_value(), name);
      QCOMPARE(int(*w), raw.weight());
    }

    // A one-table sfnt: OS/2 with fsSelection, or only head with macStyle.
    const auto sfnt = [](const QByteArray& tag, int field_at, quint16 bits) {
      // Builds the smallest file the reader can take: a 12-byte header, one 16-byte directory
      // record and the table. The table is all zeros but for one 16-bit field, written high byte
      // first as sfnt files require.
      QByteArray table(tag == "OS/2" ? 96 : 54, '\0');
      table[field_at] = char(bits >> 8);
      table[field_at + 1] = char(bits & 0xff);
      QByteArray f = QByteArray::fromHex("00010000" "0001" "0010" "0000" "0000");
      // The record holds the tag, a checksum left at zero, the offset and the length. The offset
      // 0x1C is 28, just past header and record; the length of an OS/2 table here is 96, written
      // as 00000060.
      f += tag + QByteArray(4, '\0') + QByteArray::fromHex("0000001C") +
           QByteArray::fromHex(QByteArray::number(qulonglong(table.size()), 16).rightJustified(8, '0'));
      return f + table;
    };
    QTemporaryDir dir;
    struct Case {
      const char* what;
      QByteArray bytes;
      std::optional<QFont::Weight> weight;
    };
    // fsSelection sits at byte 62 of OS/2, with 0x20 for bold and 0x40 for regular; macStyle sits
    // at byte 44 of head, with 0x1 for bold and 0x2 for italic. Cutting at 20 bytes ends inside
    // the directory record. Cutting at 60 leaves 32 bytes of the table, so the field at file
    // offset 28 + 62 = 90 is gone. A broken file must give no weight, which is not the same as
    // Normal.
    const QList<Case> cases = {
        {"OS/2 bold bit", sfnt("OS/2", 62, 0x20), QFont::Bold},
        {"OS/2 regular", sfnt("OS/2", 62, 0x40), QFont::Normal},
        {"head bold without OS/2", sfnt("head", 44, 0x1), QFont::Bold},
        {"head italic only", sfnt("head", 44, 0x2), QFont::Normal},
        {"directory cut short", sfnt("OS/2", 62, 0x20).left(20), std::nullopt},
        {"table cut short", sfnt("OS/2", 62, 0x20).left(60), std::nullopt},
        {"collection with no face", QByteArray("ttcf") + QByteArray::fromHex("0001000000000000"), std::nullopt},
        {"text", QByteArray("not a font at all"), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const Case& c : cases) {
      // The loop variable is a reference into the list, so the pointer difference is the case's
      // index and each case gets its own file name.
      QFile f(dir.filePath(QStringLiteral("font%1").arg(&c - cases.data())));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
      // Closing flushes the bytes to disk before the reader opens the file by name.
      f.close();
      const std::optional<QFont::Weight> got = FontRegistry::file_weight(f.fileName());
      // Presence is compared first, so the weight is only read when both sides have one.
      QVERIFY2(got.has_value() == c.weight.has_value(), c.what);
      if (got) QCOMPARE(int(*got), int(*c.weight));
    }
    QVERIFY(!FontRegistry::file_weight(dir.filePath(QStringLiteral("missing"))).has_value());
  }

  void font_roles_come_from_our_files() {
    QVERIFY2(FontRegistry::exists(FontLoader::full_path(FontLoader::Role::Body)),
             qPrintable(FontRegistry::asset_dir()));
    QCOMPARE(FontLoader::body().family(), QStringLiteral("Noto Serif CJK SC"));
    QCOMPARE(FontLoader::serif_bold().family(), QStringLiteral("Noto Serif CJK SC"));
    QVERIFY(FontLoader::serif_bold().weight() >= QFont::Bold);
    QVERIFY(FontLoader::body().weight() < QFont::DemiBold);
    QCOMPARE(FontLoader::title(30).family(), QStringLiteral("LXGW WenKai"));
    QCOMPARE(FontLoader::title(30).pixelSize(), 30);
    // QFont only repeats the family it was asked for. QFontInfo tells which font was really
    // matched, so this fails if the system put another in its place.
    QCOMPARE(QFontInfo(FontLoader::title(30)).family(), QStringLiteral("LXGW WenKai"));
    QCOMPARE(FontLoader::web_file(FontLoader::Role::Body), QStringLiteral("NotoSerifCJK-Regular_web.ttc"));
    QCOMPARE(FontLoader::candidates(FontLoader::Role::Title),
             QStringList{"assets/fonts/LXGWWenKai-Regular.ttf"});  // native builds never ask for _web
  }

  void web_build_falls_back_to_full_then_system() {
    // The platform kind decides the candidate list: on the web the smaller _web file is tried
    // first and the full file second.
    FakePlatform web(FakePlatform::Kind::Web, {1280, 720});
    Platform::set_instance(&web);
    QCOMPARE(FontLoader::candidates(FontLoader::Role::Body),
             (QStringList{"assets/fonts/NotoSerifCJK-Regular_web.ttc", "assets/fonts/NotoSerifCJK-Regular.ttc"}));
    QCOMPARE(FontLoader::body().family(), QStringLiteral("Noto Serif CJK SC"));  // no _web file: the full one

    QTemporaryDir empty;
    QDir(empty.path()).mkpath("fonts");
    // The file exists under the right name but holds no font, so finding it is not enough: the
    // load has to fail and the system families have to take over.
    QFile junk(empty.path() + "/fonts/LXGWWenKai-Regular.ttf");
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();
    // The title font may have been loaded by an earlier test, so the answer has to follow the new
    // folder and not that earlier load.
    FontRegistry::set_asset_dir(empty.path());
    const QFont fallback = FontLoader::title();
    QCOMPARE(fallback.families(), FontLoader::fallback_families());
  }

  void redirects_and_paths_outside_the_folder() {
    QFont marker(QStringLiteral("Marker"));
    // The redirect is keyed by the _web path, which is the first candidate on the web. It has to
    // win although no such file is there, and the family name alone shows that it did.
    FontRegistry::redirect(FontLoader::web_path(FontLoader::Role::Body), marker);
    FakePlatform web(FakePlatform::Kind::Web, {1280, 720});
    Platform::set_instance(&web);
    QCOMPARE(FontLoader::body().family(), QStringLiteral("Marker"));
    // This path starts with assets/ but climbs out again, so looking at the prefix would not be
    // enough to refuse it. The next one is absolute, and the last stays inside the folder but
    // names no file.
    QVERIFY(!FontRegistry::exists("assets/../CMakeCache.txt"));
    QVERIFY(!FontRegistry::exists("/etc/passwd"));
    QVERIFY(!FontRegistry::load("assets/fonts/none.ttf"));
  }

  void scrollbars_look_the_same_applied_once_or_twice() {
    auto make = [](int applications) {
      auto* area = new QScrollArea;
      area->resize(200, 200);
      auto* tall = new QWidget;
      // The content is larger than the 200 x 200 area both ways, so both scroll bars are needed
      // and can be measured.
      tall->setMinimumSize(400, 1200);
      area->setWidget(tall);
      for (int i = 0; i < applications; ++i) ScrollbarTheme::apply_to(area);
      area->show();
      return area;
    };
    std::unique_ptr<QScrollArea> once(make(1)), twice(make(2));
    QVERIFY(QTest::qWaitForWindowExposed(twice.get()));
    QCOMPARE(once->verticalScrollBar()->minimumSize(), QSize(14, 14));
    QCOMPARE(once->verticalScrollBar()->width(), 14);
    QCOMPARE(once->horizontalScrollBar()->height(), 14);
    // Applying the theme again must change nothing, or a screen that is themed twice would look
    // different. Comparing the grabbed pictures also catches changes that the sizes do not show.
    QCOMPARE(once->verticalScrollBar()->grab().toImage(), twice->verticalScrollBar()->grab().toImage());
    QCOMPARE(ScrollbarTheme::box(ScrollbarTheme::Part::TrackFocus), ScrollbarTheme::box(ScrollbarTheme::Part::Track));
    // The drawn box starts 8 px in: the bar's left 8 columns stay clear.
    const QImage bar = once->verticalScrollBar()->grab().toImage();
    // Of the 14 columns, 3 lies in the clear strip and 11 in the drawn box, so they must differ.
    // Within the strip, rows 50 and 150 must match.
    QVERIFY(bar.pixel(3, 50) != bar.pixel(11, 50));
    QCOMPARE(bar.pixel(3, 50), bar.pixel(3, 150));
    // A null area has to be accepted without a crash.
    ScrollbarTheme::apply_to(nullptr);
  }

  void status_icons() {
    QCOMPARE(StatusIconUtil::STATUS_ICON_PATHS().size(), 19);
    // The key is not always the file name: liangshi and liumin map to other names, while minwang
    // keeps its own. Paths have to come from the table and not be built from the key.
    QCOMPARE(StatusIconUtil::icon_path("liangshi"), QStringLiteral(":/assets/ui/status_icons/guanliang.png"));
    QCOMPARE(StatusIconUtil::icon_path("liumin"), QStringLiteral(":/assets/ui/status_icons/liuming.png"));
    QCOMPARE(StatusIconUtil::icon_path("minwang"), QStringLiteral(":/assets/ui/status_icons/minwang.png"));
    // A key without an icon gives null from both makers, so callers must check before they use the
    // result.
    QVERIFY(!StatusIconUtil::make_texture("city", 18));
    QVERIFY(!StatusIconUtil::make_centered("city", 16, QSizeF(16, 22)));

    std::unique_ptr<StatusIcon> icon(StatusIconUtil::make_texture("liangshi", 18));
    QVERIFY(icon);  // the art, or its drawn stand-in until it lands
    QCOMPARE(icon->minimumSize(), QSize(18, 18));
    QCOMPARE(icon->modulate(), StatusIconUtil::modulate());

    // Centring 16 in a height of 22 gives 3, and the extra 1.5 makes 4.5. A widget can only stand
    // on whole pixels, so the half is passed on to the painting as an offset.
    std::unique_ptr<QWidget> slot(StatusIconUtil::make_centered("nongsang", 16, QSizeF(16, 22), 1.5));
    auto* inner = slot->findChild<StatusIcon*>();
    QCOMPARE(slot->minimumSize(), QSize(16, 22));
    // The slot lets mouse events through, so an icon laid over something clickable does not block
    // it.
    QVERIFY(slot->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(inner->pos(), QPoint(0, 4));  // y = 3 + 1.5: 4 whole pixels and a half drawn
    QCOMPARE(inner->draw_offset(), QPointF(0, 0.5));

    // An icon wider than its slot is centred all the same: (40 - 46) / 2 = -3 across and (56 - 46)
    // / 2 = 5 down.
    std::unique_ptr<QWidget> narrow(StatusIconUtil::make_centered("wentao", 46, QSizeF(40, 56)));
    QCOMPARE(narrow->findChild<StatusIcon*>()->pos(), QPoint(-3, 5));  // overhangs both sides alike
  }

  void flow_layout_wraps_rows() {
    QWidget host;
    auto* flow = new FlowLayout(&host, 10, 4);
    for (int i = 0; i < 5; ++i) {
      auto* chip = new QWidget;
      chip->setFixedSize(60, 20);
      flow->addWidget(chip);
    }
    // Five chips with four gaps need 5 * 60 + 4 * 10 = 340, which fits in 400, so one row of 20 is
    // enough. At 200 the fourth chip moves down, and two rows with a gap of 4 make 44.
    QCOMPARE(flow->heightForWidth(400), 20);
    QCOMPARE(flow->heightForWidth(200), 44);  // three chips a row: 60+10+60+10+60
    host.resize(200, 44);
    // The host is never shown, so the geometry is set by hand to make the layout place its items.
    flow->setGeometry(QRect(0, 0, 200, 44));
    QCOMPARE(flow->itemAt(3)->geometry().topLeft(), QPoint(0, 24));
    QCOMPARE(flow->itemAt(2)->geometry().topLeft(), QPoint(140, 0));
  }

  // A wrapped paragraph never ends on a line of one character; the line
  // before gives up its last one, or two when that is a closing mark.
  void wrapped_text_leaves_no_lone_character_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("河间府的流浪少年，宫墙是他唯一的门");
    // Here the character before the last is a comma. Moving it down alone would start the last
    // line with a closing mark, so the character before it has to move as well.
    QTest::newRow("after a comma") << QStringLiteral("河间府的流浪少年宫墙是他唯一，门");
  }
  void wrapped_text_leaves_no_lone_character() {
    QFETCH(QString, text);
    ElidedLabel label(text);
    label.set_max_lines(2);
    QFont f = label.font();
    f.setPixelSize(20);
    label.setFont(f);
    // The width at which the plain wrap would leave the last character alone.
    int width = QFontMetrics(f).horizontalAdvance(text.left(text.size() - 1)) + 2;
    const QStringList lines = label.lines_for_width(width);
    // Joined again, the lines must give the whole text: moving characters down may neither drop
    // any nor bring in an ellipsis.
    QCOMPARE(lines.join(QString()), text);
    QVERIFY(lines.size() == 1 || lines.last().size() >= 2);
    for (const QString& line : lines) QVERIFY(!QStringLiteral("，。；：").contains(line.front()));
    // One pixel less than the text without its last character, so two characters no longer fit on
    // the first line. The rule must then still give two lines and not push the text past the
    // limit.
    const QStringList narrow = label.lines_for_width(QFontMetrics(f).horizontalAdvance(text.left(text.size() - 1)) - 1);
    QVERIFY(narrow.size() == 2 && narrow.last().size() >= 2);
    QCOMPARE(narrow.join(QString()), text);
  }

  // A spaced label at spacing 0 is the plain label, measured and drawn; with
  // spacing, each gap between two of the plain label's lines grows by it
  // and the text is drawn inside what was measured.
  void spaced_label_measures_as_the_plain_label_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("width");
    const QString narrative = QStringLiteral(
        "你在蓬莱县接印的第三日，户房书办捧着一摞黄册进来，跪在案前不肯起。"
        "库里点出的现银不足账面四成，仓中官粮掺了沙土。");
    QTest::newRow("phone narrative") << narrative << 46 << 434;
    QTest::newRow("desktop narrative") << narrative << 17 << 940;
    QTest::newRow("narrow window") << narrative << 25 << 230;
    // The paragraphs start with full-width spaces, which count as text and must survive the wrap,
    // and the newline forces a break of its own.
    QTest::newRow("two paragraphs") << QStringLiteral("　　寒窗十载。\n　　一朝金榜，宦海浮沉。") << 20 << 120;
    QTest::newRow("one short line") << QStringLiteral("抓周") << 46 << 434;
    QTest::newRow("latin words") << QStringLiteral("the brush, the sword and the abacus lie on the mat") << 18 << 150;
  }
  void spaced_label_measures_as_the_plain_label() {
    QFETCH(QString, text);
    QFETCH(int, px);
    QFETCH(int, width);
    QWidget window;
    QLabel plain(&window);
    SpacedLabel spaced(&window);
    for (QLabel* l : {&plain, static_cast<QLabel*>(&spaced)}) {
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      l->setFont(FontLoader::body(px));
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, QColor(230, 190, 120));
      l->setPalette(pal);
      l->setText(text);
    }
    // Taken before any spacing is set, this height is the base for the sums further down.
    const int h0 = plain.heightForWidth(width);
    QCOMPARE(spaced.heightForWidth(width), h0);
    QCOMPARE(spaced.sizeHint(), plain.sizeHint());
    QCOMPARE(spaced.minimumSizeHint(), plain.minimumSizeHint());
    // The kit's own layout sets the lines where the plain label does.
    QCOMPARE(spaced_text::label_block(text, spaced.font(), width, 0).height, h0);
    const QStringList lines = spaced.lines_for_width(width);
    // Wrapping may swallow the blank at a line end and the newline between paragraphs, so both are
    // removed before comparing. Full-width indents are other characters and stay in.
    QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')));
    const QFontMetrics fm(spaced.font());
    for (const QString& line : lines) QVERIFY2(fm.horizontalAdvance(line) <= width, qPrintable(line));

    spaced.set_line_spacing(16);
    // Spacing goes between lines only, never below the last. Three lines grow by 2 * 16 = 32,
    // while the one-line row has no gap and keeps its height.
    const int gaps = int(lines.size()) - 1;
    QCOMPARE(spaced.heightForWidth(width), h0 + 16 * gaps);
    QCOMPARE(spaced.minimumSizeHint(), plain.minimumSizeHint());  // left to the plain label
    // Drawn: every line inside the measured height, the last one at its foot.
    spaced.setGeometry(0, 0, width, spaced.heightForWidth(width) + 40);
    QImage img(spaced.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    spaced.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // Rows are scanned downwards, so this ends at the lowest row with text. If nothing is drawn it
    // stays at -1 and fails the lower limit. The threshold of 60 skips the faintest edge pixels.
    int last_ink = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qRed(img.pixel(x, y)) > 60) last_ink = y;
    QVERIFY2(last_ink < spaced.heightForWidth(width) && last_ink > spaced.heightForWidth(width) - fm.height(),
             qPrintable(QStringLiteral("ink to %1 of %2").arg(last_ink).arg(spaced.heightForWidth(width))));
  }

  // Chinese wraps between characters: a run of one character at a width of
  // ten fills lines of ten.
  void spaced_label_wraps_chinese_at_a_width() {
    SpacedLabel label(QString(45, QChar(0x5B57)));
    label.setWordWrap(true);
    label.setFont(FontLoader::body(46));
    label.set_line_spacing(16);
    // The extra pixel allows for rounding and is far too little for an eleventh character. 45
    // characters then fill four lines of ten and one of five, which makes the four gaps of 16
    // checked below.
    const int width = QFontMetrics(label.font()).horizontalAdvance(QString(10, QChar(0x5B57))) + 1;
    const QStringList lines = label.lines_for_width(width);
    QCOMPARE(lines.size(), 5);
    for (int i = 0; i < 4; ++i) QCOMPARE(lines[i].size(), 10);
    QLabel plain(label.text());
    plain.setWordWrap(true);
    plain.setFont(label.font());
    QCOMPARE(label.heightForWidth(width), plain.heightForWidth(width) + 4 * 16);
    // Unwrapped, the spacing is left alone: one line as the plain label has it.
    label.setWordWrap(false);
    plain.setWordWrap(false);
    QCOMPARE(label.sizeHint(), plain.sizeHint());
  }

  void elided_label_cuts_the_last_line() {
    // Sixty characters at ten a line would need six lines; the limit of two makes the cut
    // necessary.
    ElidedLabel label(QString(60, QChar(0x5B57)));
    label.setFont(FontLoader::body(16));
    label.set_max_lines(2);
    const int width = QFontMetrics(label.font()).horizontalAdvance(QString(10, QChar(0x5B57))) + 2;
    const QStringList lines = label.lines_for_width(width);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.last().endsWith(QStringLiteral("…")));
    QCOMPARE(label.heightForWidth(width), 2 * QFontMetrics(label.font()).lineSpacing());
    label.set_text(QStringLiteral("　短句"));
    QCOMPARE(label.lines_for_width(width), QStringList{QStringLiteral("　短句")});  // full-width indent kept
    // An empty paragraph is one blank line, not two.
    label.set_max_lines(0);
    label.set_text(QStringLiteral("甲\n\n乙"));
    QCOMPARE(label.lines_for_width(width), (QStringList{QStringLiteral("甲"), QString(), QStringLiteral("乙")}));
    label.set_text(QString());
    // Even an empty text counts as one line, so code that reads the last line still finds one.
    QCOMPARE(label.lines_for_width(width).size(), 1);
  }

  void overlay_blocks_and_closes_on_backdrop() {
    QWidget screen;
    screen.resize(400, 300);
    auto* under = new QPushButton("下", &screen);
    under->setGeometry(0, 0, 400, 300);
    int clicks = 0;
    // Counts clicks that get past the overlay to the button beneath it.
    connect(under, &QPushButton::clicked, [&] { ++clicks; });
    // Created after the button, so it stacks above it as a later sibling.
    auto* overlay = new BlockingOverlay(&screen);
    overlay->setObjectName("AboutPopup");
    auto* panel = new StyledPanel(StyleBox::flat(Qt::darkGray).with_content(10, 10, 10, 10));
    overlay->set_panel(panel, QSize(200, 100));
    overlay->set_close_on_backdrop(true);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The panel is centred: (400 - 200) / 2 = 100 and (300 - 100) / 2 = 100. After the resize to
    // 600 x 400 the same sums give 200 and 150, so overlay and panel have to follow their parent.
    QCOMPARE(panel->geometry(), QRect(100, 100, 200, 100));
    screen.resize(600, 400);
    QCOMPARE(overlay->geometry(), QRect(0, 0, 600, 400));
    QCOMPARE(panel->geometry(), QRect(200, 150, 200, 100));

    // The click is sent to the overlay itself, which has to tell panel from backdrop by position.
    // (250, 180) lies inside the panel at (200, 150) with size 200 x 100, so nothing may close.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(250, 180));  // on the panel
    QCOMPARE(clicks, 0);
    QVERIFY(node_at(&screen, "AboutPopup"));
    // The spy has to be attached before the closing click, or the signal would be missed.
    QSignalSpy closed(overlay, &BlockingOverlay::closed);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(10, 10));  // on the backdrop
    QCOMPARE(clicks, 0);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!node_at(&screen, "AboutPopup"));  // gone from lookups before it is freed
  }

  void a_tap_on_the_panel_reaches_its_buttons() {
    QWidget screen;
    screen.resize(400, 300);
    auto* under = new QPushButton("下", &screen);
    under->setGeometry(0, 0, 400, 300);
    int under_clicks = 0, panel_clicks = 0;
    connect(under, &QPushButton::clicked, [&] { ++under_clicks; });
    auto* overlay = new BlockingOverlay(&screen);
    // A plain QPushButton does not handle touch itself; it is clicked through the mouse events Qt
    // makes from touches nobody accepts. An overlay that accepted touches meant for its panel
    // would leave this button dead.
    auto* panel = new QPushButton("确定");
    connect(panel, &QPushButton::clicked, [&] { ++panel_clicks; });
    overlay->set_panel(panel, QSize(200, 100));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QPointingDevice* finger = QTest::createTouchDevice();
    // The window handle is there once the screen has been shown. Sending touches to the window,
    // not to a widget, lets Qt find the target itself as it does for a real finger.
    QWindow* window = screen.windowHandle();
    QTest::touchEvent(window, finger).press(0, QPoint(200, 150), window);
    QTest::touchEvent(window, finger).release(0, QPoint(200, 150), window);
    // The click may arrive only after further events, so the check retries for a while.
    QTRY_COMPARE(panel_clicks, 1);
    QTest::touchEvent(window, finger).press(0, QPoint(10, 10), window);  // the backdrop swallows it
    QTest::touchEvent(window, finger).release(0, QPoint(10, 10), window);
    // Lets late events through first, so that a click slipping past the backdrop would be counted.
    // The overlay is not set to close on the backdrop here.
    QCoreApplication::processEvents();
    QCOMPARE(under_clicks, 0);
    QCOMPARE(panel_clicks, 1);
  }

  void node_paths_and_styled_buttons() {
    QWidget root;
    auto* content = new QWidget(&root);
    content->setObjectName("ContentRoot");
    auto* modal = new QWidget(content);
    modal->setObjectName("SaveModal");
    // Paths are made of object names and start below the root, whose own name is not part of them.
    QCOMPARE(node_at(&root, "ContentRoot/SaveModal"), modal);
    QCOMPARE(node_path(&root, modal), QStringLiteral("ContentRoot/SaveModal"));
    QVERIFY(!node_at(&root, "ContentRoot/Missing"));
    // Having a parent is not enough: the widget only counts as in the tree once the root is shown.
    QVERIFY(!is_in_tree(modal));
    root.show();
    QVERIFY(is_in_tree(modal));

    // The button lives on the stack but has a parent. It must be declared after root, so that it
    // is destroyed first and removes itself before the parent deletes its children.
    StyledButton button("开始", content);
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    button.set_box(StyledButton::State::Normal, StyleBox::flat(Qt::black).with_content(12, 6, 12, 6));
    QCOMPARE(button.state(), StyledButton::State::Normal);
    button.setEnabled(false);
    QCOMPARE(button.state(), StyledButton::State::Disabled);
    // The box brings 12 + 12 = 24 px of side padding, so anything wider shows that the text is
    // counted too.
    QVERIFY(button.sizeHint().width() > 24);
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestKitWidgets)
#include "test_kit_widgets.moc"
