// Every image, icon and sound the screens read by path must be in the game's
// resources and must load; a missing or broken file fails here rather than
// as a blank rectangle on some screen.
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QtTest>

namespace {

enum class Kind { Raster, Svg, Audio };

struct Row {
    const char *path;  // under :/assets/
    Kind kind;
    bool tinted;   // painted light on transparent so the screens can tint it
    QRect region;  // the part a screen crops out, or empty for the whole image
};

const Row kAssets[] = {
    {"choose-bg.webp", Kind::Raster, false, {}},
    {"ui/title/title_home_bg.webp", Kind::Raster, false, {}},
    {"Texture/Farmer.webp", Kind::Raster, false, {}},
    {"Texture/MainHall.webp", Kind::Raster, false, {}},
    {"Texture/GreatWall.webp", Kind::Raster, false, {}},
    {"ui/title-logo.webp", Kind::Raster, false, {}},
    {"map/ming_base_map.webp", Kind::Raster, false, {}},
    {"map/city_marker_current.svg", Kind::Svg, false, {}},
    {"ui/status_icons/message.svg", Kind::Svg, false, {}},
    {"ui/status_icons/city.png", Kind::Raster, true, {}},
    {"ui/status_icons/jushi.png", Kind::Raster, true, {52, 64, 160, 128}},
    {"ui/status_icons/dangan.png", Kind::Raster, true, {52, 52, 152, 152}},
    {"ui/status_icons/xingnang.png", Kind::Raster, true, {54, 54, 148, 152}},
    // The status-icon table: stats, city statistics, resources, attitudes.
    {"ui/status_icons/wentao.png", Kind::Raster, true, {}},
    {"ui/status_icons/wulue.png", Kind::Raster, true, {}},
    {"ui/status_icons/lizheng.png", Kind::Raster, true, {}},
    {"ui/status_icons/tizhi.png", Kind::Raster, true, {}},
    {"ui/status_icons/chengfang.png", Kind::Raster, true, {}},
    {"ui/status_icons/nongsang.png", Kind::Raster, true, {}},
    {"ui/status_icons/shangmao.png", Kind::Raster, true, {}},
    {"ui/status_icons/baigong.png", Kind::Raster, true, {}},
    {"ui/status_icons/wenjiao.png", Kind::Raster, true, {}},
    {"ui/status_icons/bingyong.png", Kind::Raster, true, {}},
    {"ui/status_icons/guanliang.png", Kind::Raster, true, {}},
    {"ui/status_icons/kuyin.png", Kind::Raster, true, {}},
    {"ui/status_icons/renkou.png", Kind::Raster, true, {}},
    {"ui/status_icons/liuming.png", Kind::Raster, true, {}},
    {"ui/status_icons/shengjuan.png", Kind::Raster, true, {}},
    {"ui/status_icons/zhongguan.png", Kind::Raster, true, {}},
    {"ui/status_icons/qingyi.png", Kind::Raster, true, {}},
    {"ui/status_icons/shishen.png", Kind::Raster, true, {}},
    {"ui/status_icons/minwang.png", Kind::Raster, true, {}},
    {"bgm.mp3", Kind::Audio, false, {}},
};

// Share of fully transparent pixels, and whether every visible pixel is light
// and neutral (a multiply tint then gives exactly the tint colour).
struct Coverage {
    double transparent = 0.0;
    double visible = 0.0;
    bool light = true;
};

Coverage coverage(const QImage &src, const QRect &area)
{
    const QImage img = src.convertToFormat(QImage::Format_ARGB32);
    Coverage c;
    int clear = 0, shown = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb px = img.pixel(x, y);
            if (qAlpha(px) == 0) {
                ++clear;
                continue;
            }
            if (qAlpha(px) > 200) {
                ++shown;
                if (qMin(qRed(px), qMin(qGreen(px), qBlue(px))) < 230)
                    c.light = false;
            }
        }
    const double n = double(area.width()) * area.height();
    c.transparent = clear / n;
    c.visible = shown / n;
    return c;
}

}  // namespace

class TestAssets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void asset_loads_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kAssets)); ++i)
            QTest::newRow(kAssets[i].path) << i;
    }

    void asset_loads()
    {
        QFETCH(int, row);
        const Row &a = kAssets[row];
        const QString path = QStringLiteral(":/assets/") + QString::fromUtf8(a.path);
        QVERIFY2(QFile::exists(path), qPrintable(path + " is not in the resources"));

        switch (a.kind) {
        case Kind::Raster: {
            const QImage img(path);
            QVERIFY2(!img.isNull(), qPrintable(path + " does not decode"));
            if (a.tinted) {
                QVERIFY(img.hasAlphaChannel());
                const QRect area = a.region.isEmpty() ? img.rect() : a.region;
                QVERIFY2(img.rect().contains(area), qPrintable(path + ": crop region outside the image"));
                const Coverage c = coverage(img, area);
                QVERIFY2(c.visible > 0.08, qPrintable(path + ": glyph missing or too faint"));
                QVERIFY2(c.transparent > 0.2, qPrintable(path + ": no transparent ground"));
                QVERIFY2(c.light, qPrintable(path + ": glyph not light, the tint would darken it"));
                if (!a.region.isEmpty()) {
                    // Nothing of the glyph may fall outside the part the tab shows.
                    QImage outside = img.convertToFormat(QImage::Format_ARGB32);
                    for (int y = 0; y < outside.height(); ++y)
                        for (int x = 0; x < outside.width(); ++x)
                            if (a.region.contains(x, y))
                                outside.setPixel(x, y, 0);
                    QCOMPARE(coverage(outside, outside.rect()).visible, 0.0);
                }
            }
            break;
        }
        case Kind::Svg: {
            QSvgRenderer svg(path);
            QVERIFY2(svg.isValid(), qPrintable(path + " is not valid SVG"));
            QVERIFY(!svg.defaultSize().isEmpty());
            break;
        }
        case Kind::Audio: {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray head = f.read(4);
            QVERIFY2(f.size() > 100 * 1024, qPrintable(path + " is too short to be the music"));
            // An ID3 tag or an MPEG audio frame header.
            const bool id3 = head.startsWith("ID3");
            const bool frame = head.size() >= 2 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0;
            QVERIFY2(id3 || frame, qPrintable(path + " is not an MP3 stream"));
            break;
        }
        }
    }

    // Backdrops sit under text and panels: they must be dark enough for the
    // dark palette's light text to read.
    void backdrops_are_dark_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("choose-bg") << QStringLiteral(":/assets/choose-bg.webp");
        QTest::newRow("title_home_bg") << QStringLiteral(":/assets/ui/title/title_home_bg.webp");
    }

    void backdrops_are_dark()
    {
        QFETCH(QString, path);
        const QImage img = QImage(path).scaled(64, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(!img.isNull());
        double sum = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                sum += qGray(img.pixel(x, y));
        const double mean = sum / (img.width() * img.height());
        QVERIFY2(mean < 70.0, qPrintable(QStringLiteral("%1 mean grey %2").arg(path).arg(mean)));
    }
};

QTEST_MAIN(TestAssets)
#include "test_assets.moc"
