// make_art: paints every image the game ships and writes it under assets/.
//   make_art [--out DIR] [--sheet FILE.png]
// With --sheet alone only the contact sheet is written.
#include "art_common.h"
#include "art_registry.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cstdio>

namespace {

// Loads the two fonts, gathers asset descriptions from the add functions, encodes them in memory,
// then writes asset files, a contact sheet or both. An asset holds its path, size, format and a
// paint callback; encode runs the callback and returns the file's bytes. The asset list and the
// byte list run in parallel, so one index serves both when writing files and building the sheet.
// Encoding finishes before the first file is opened, so a failed encode exits with the output
// folder untouched.
const char *kTitleFont = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
const char *kBodyFont = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc";

// An empty result means failure, either because the font did not load or because it lists no
// family. main tests for it before any painting starts.
QString load_family(const char *path)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
    if (id < 0) {
        std::fprintf(stderr, "make_art: cannot load font %s\n", path);
        return {};
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

// An empty array is the failure signal that main stops on.
QByteArray encode(const art::Asset &a)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (a.format == art::Format::Svg) {
        QSvgGenerator gen;
        gen.setOutputDevice(&buf);
        gen.setSize(a.size);
        gen.setViewBox(QRect(QPoint(0, 0), a.size));
        gen.setTitle(QFileInfo(a.path).baseName());
        gen.setDescription(QStringLiteral("宦途记"));
        QPainter p(&gen);
        p.setRenderHint(QPainter::Antialiasing);
        a.vector(p);
        // The generator writes its document when painting ends, so the painter must finish before
        // the bytes are read below.
        p.end();
        // The generator states the size in millimetres; give it in pixels so
        // the default size matches the view box at any loader's DPI.
        static const QRegularExpression mm(QStringLiteral(R"(<svg width="[^"]*" height="[^"]*")"));
        QString text = QString::fromUtf8(bytes);
        text.replace(mm, QStringLiteral(R"(<svg width="%1" height="%2")")
                             .arg(a.size.width()).arg(a.size.height()));
        return text.toUtf8();
    }
    const QImage img = a.raster();
    // A size mismatch only warns: the image is still encoded at the size it was painted, while
    // printed sizes come from the asset entry.
    if (img.size() != a.size)
        std::fprintf(stderr, "make_art: %s painted at the wrong size\n", qPrintable(a.path));
    QImageWriter w(&buf, a.format == art::Format::Png ? "png" : "webp");
    if (a.format == art::Format::Webp)
        w.setQuality(88);
    else if (a.format == art::Format::WebpLossless)
        w.setQuality(100);  // the webp plugin switches to lossless at 100
    if (!w.write(img)) {
        std::fprintf(stderr, "make_art: cannot encode %s: %s\n", qPrintable(a.path),
                     qPrintable(w.errorString()));
        return {};
    }
    return bytes;
}

}  // namespace

int main(int argc, char **argv)
{
    // The platform is chosen while the application object is constructed, so this has to come
    // first. A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser cli;
    cli.setApplicationDescription("Paints the game's images into assets/.");
    cli.addHelpOption();
    QCommandLineOption out_opt("out", "Asset folder to write into.", "DIR",
                               QStringLiteral(MAKE_ART_DEFAULT_OUT));
    QCommandLineOption sheet_opt("sheet", "Write a contact sheet PNG.", "FILE.png");
    cli.addOption(out_opt);
    cli.addOption(sheet_opt);
    cli.process(app);

    const QString title = load_family(kTitleFont);
    const QString body = load_family(kBodyFont);
    if (title.isEmpty() || body.isEmpty())
        return 1;
    // The paint callbacks ask for these families, so they must be set before encode runs.
    art::set_families(title, body);

    std::vector<art::Asset> assets;
    art::add_backgrounds(assets);
    art::add_cards(assets);
    art::add_logo(assets);
    art::add_stat_icons(assets);
    art::add_attitude_icons(assets);
    art::add_misc_icons(assets);
    art::add_map(assets);

    std::vector<QByteArray> bytes;
    bytes.reserve(assets.size());
    for (const auto &a : assets) {
        bytes.push_back(encode(a));
        if (bytes.back().isEmpty())
            return 1;
    }

    // With no options the assets go to the default folder; --sheet alone skips them; --out writes
    // them, with or without --sheet.
    const bool write_assets = cli.isSet(out_opt) || !cli.isSet(sheet_opt);
    if (write_assets) {
        const QDir root(cli.value(out_opt));
        for (size_t i = 0; i < assets.size(); ++i) {
            const QString file = root.filePath(assets[i].path);
            // Asset paths carry subfolders such as ui/ and map/, which may not exist yet.
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile f(file);
            // A short write counts as a failure too. Files written earlier in the loop stay on
            // disk.
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes[i]) != bytes[i].size()) {
                std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s %dx%d %lld bytes\n", qPrintable(assets[i].path),
                        assets[i].size.width(), assets[i].size.height(),
                        static_cast<long long>(bytes[i].size()));
        }
    }
    if (cli.isSet(sheet_opt)) {
        const QString file = cli.value(sheet_opt);
        if (!art::contact_sheet(assets, bytes).save(file, "png")) {
            std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("sheet %s\n", qPrintable(file));
    }
    return 0;
}
