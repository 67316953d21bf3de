// ozmira-docs: writes a document as the window's command would, for scripts
// and checks.
//   ozmira-docs import ORDER FILE [--data DIR] [--firm NAME]
//   ozmira-docs export ORDER [--data DIR] [--out FILE]
//   ozmira-docs patterns ORDER [--data DIR] [--out DIR] [--net]
//   ozmira-docs nest ORDER [--data DIR] [--sheet 1250x2500] [--gap 5] [--margin 10] [--time SECONDS]
//                          [--out DIR] [--json] [--remnant]
//   ozmira-docs proposal|invoice|release ORDER [--data DIR] [--templates DIR] [--out FILE] [--pdf]
//   ozmira-docs work-order|payroll DATE [--data DIR] [--templates DIR] [--out FILE] [--pdf]
// The order documents run as if order ORDER had been opened; the payroll
// documents take DATE (dd.mm.yyyy) as the picker's date, for every worker.
// The tables are read from DIR (default: the current folder; a missing table
// file leaves the built-in rows). Templates come from --templates DIR, else
// from templates/ of the data folder, else from beside the program. The
// workbook goes to FILE (which must not exist) or to a new file in documents/
// of the data folder; its path is printed. --pdf also writes a PDF beside it
// through the spreadsheet application's headless converter (soffice) and
// prints its path. Any fault: the message on standard error, exit status 1,
// and no file left behind.
//
// import adds every row of the takeoff FILE to order ORDER through the add
// path of the window (an ORDER that does not exist is created for the firm
// --firm names, dated today); all or nothing: on any fault every failing row
// is listed, the status is 1 and no table file is changed. export writes the
// lines of ORDER as a takeoff (to FILE, which must not exist, or to standard
// output) from the sizes each line keeps.
//
// patterns writes the cutting patterns of every line of ORDER, one DXF per
// line named ORDER-NZAP.dxf, into DIR (default patterns/ of the data folder),
// each part computed again from the sizes its line keeps and its counts
// multiplied by the line's quantity; it prints the path of every file and
// every line it skipped with the reason.
//
// nest lays the pieces of every line of ORDER (with allowances, times the
// line's quantity) on sheets, each material and thickness on sheets of its
// own, and writes one DXF per sheet into DIR (default nesting/ of the data
// folder): the sheet's outline on layer SHEET, the pieces on CUT, "NZAP
// name" of each on MARK. It prints a table per gauge (sheets, pieces' area,
// sheets' area, utilisation, and the area the order's consumption records
// claim) and the files, or with --json the same as one JSON object. The
// search runs for --time seconds (a progress line on standard error) and
// keeps its best plan; --remnant counts the last sheet by the length used.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "core/headless.h"
#include "tools/quiet_qt.h"
#include "documents/documents.h"
#include "labour/labour.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/takeoff_run.h"
#include "nesting/order_nest.h"
#include "patterns/commands.h"
#include "patterns/order_patterns.h"
#include "store/takeoff.h"
#include "store/catalogue.h"
#include "store/datafolder.h"
#include "store/shipped.h"
#include "store/startup.h"
#include "store/numtext.h"
#include "store/cdsfile.h"

namespace fs = std::filesystem;

namespace {

const std::map<std::string, docs::Document> kCommands = {
    {"proposal", docs::Document::Proposal}, {"invoice", docs::Document::Invoice},
    {"release", docs::Document::Release},   {"work-order", docs::Document::WorkOrder},
    {"payroll", docs::Document::Payroll}};

int Usage() {
    std::fprintf(stderr,
                 "usage: ozmira-docs proposal|invoice|release ORDER [--data DIR] [--templates DIR] "
                 "[--out FILE] [--pdf]\n"
                 "       ozmira-docs work-order|payroll DATE [--data DIR] [--templates DIR] "
                 "[--out FILE] [--pdf]\n"
                 "       ozmira-docs import ORDER FILE [--data DIR] [--firm NAME]\n"
                 "       ozmira-docs export ORDER [--data DIR] [--out FILE]\n"
                 "       ozmira-docs patterns ORDER [--data DIR] [--out DIR] [--net]\n"
                 "       ozmira-docs nest ORDER [--data DIR] [--sheet 1250x2500] [--gap 5] [--margin 10] "
                 "[--time SECONDS] [--out DIR] [--json] [--remnant]\n");
    return 1;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Loads every table the window loads at start-up; a missing file is read
// from the shipped catalogue or leaves the built-in rows, as in the window;
// a file that cannot be read is a fault.
void LoadTables(store::Catalogue& db) {
    store::LoadStartupTables(db, store::StartupLoad::ReadOnly(store::ShippedFolder("catalogue")));
}

// Removes what a killed save left in the data folder, under the folder's
// lock, which is let go at once: the documents only read the tables. When
// another program holds the lock (the window), it has cleaned the folder as
// it took it, and the document is made all the same.
void RemoveLeftovers(const std::string& dir) {
    try {
        std::optional<store::DataFolderLock> lock;
        store::OpenForWriting(lock, dir);
    } catch (const std::exception&) {
    }
}

// Makes the header row of order `n` current; false when there is none.
bool FindOrder(store::Catalogue& db, int64_t n) {
    store::Table& orders = db.ClientDataSet2;
    for (orders.First(); !orders.Eof(); orders.Next())
        if (orders.FieldByName("NZakaza").AsInteger() == n) return true;
    return false;
}

// Opens order `number` as the orders grid does: its header row current and
// the order lines filtered to it.
void OpenOrder(store::Catalogue& db, const std::string& number) {
    const int64_t n = store::StrToInt(number);
    if (!FindOrder(db, n)) throw docs::DocumentError("Заказ № " + std::to_string(n) + " не найден.");
    store::Table& lines = db.ClientDataSet1;
    lines.SetFilter("");
    lines.SetFilter("NZakaza=" + std::to_string(n));
    lines.SetFiltered(true);
}

// Converts the workbook to PDF with the spreadsheet application, in a folder
// of its own (so that no file beside it is replaced), then links the PDF into
// place next to the workbook. Returns the PDF's path.
std::string WritePdf(const std::string& workbook) {
    const fs::path source(workbook);
    const fs::path target = fs::path(source).replace_extension(".pdf");
    if (Exists(target.string()))
        throw docs::DocumentError("Файл \"" + target.string() + "\" уже есть; PDF не записан.");
    std::string pattern = (fs::temp_directory_path() / "ozmira-pdf-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw docs::DocumentError("Временная папка не создана.");
    const fs::path work(buf.data());
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{work};

    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList args = {
        "--headless", "--norestore", "--nolockcheck",
        QString::fromStdString("-env:UserInstallation=file://" + (work / "profile").string()),
        "--convert-to", "pdf", "--outdir", QString::fromStdString((work / "out").string()),
        QString::fromStdString(fs::absolute(source).string())};
    soffice.start("soffice", args);
    if (!soffice.waitForStarted(-1))
        throw docs::DocumentError("PDF не записан: программа soffice не запускается (" +
                                  soffice.errorString().toStdString() + ").");
    soffice.waitForFinished(-1);
    const std::string log = soffice.readAll().toStdString();
    const fs::path made = work / "out" / target.filename();
    if (soffice.exitStatus() != QProcess::NormalExit || soffice.exitCode() != 0 ||
        !Exists(made.string()))
        throw docs::DocumentError("PDF не записан: soffice сообщает: " + log);
    if (::link(made.c_str(), target.c_str()) != 0) {
        std::error_code ec;
        fs::copy_file(made, target, fs::copy_options::none, ec);
        if (ec) throw docs::DocumentError("Файл \"" + target.string() + "\" не записан: " + ec.message());
    }
    return target.string();
}


// ozmira-docs import ORDER FILE [--data DIR] [--firm NAME]
int Import(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string order = argv[2], file = argv[3];
    std::string dataDir = ".";
    std::optional<std::string> firm;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--data") dataDir = argv[++i];
        else if (a == "--firm") firm = argv[++i];
        else return Usage();
    }
    try {
        const std::string csv = store::ReadTakeoffFile(file);
        const store::Takeoff takeoff = store::ReadTakeoff(csv);
        if (!takeoff.Ok()) throw store::TakeoffError(store::IssuesText(takeoff.issues));

        // The import writes the tables: the folder is taken, and what a killed
        // save left in it removed, as every program that writes does.
        std::optional<store::DataFolderLock> lock;
        store::OpenForWriting(lock, dataDir);
        qInstallMessageHandler(tools::QuietQt);
        calc::EnsureGuiApplication();
        store::Catalogue db;
        db.SetDataDir(dataDir);
        LoadTables(db);
        const int64_t n = store::StrToInt(order);
        const bool create = !FindOrder(db, n);
        if (create) {
            if (!firm) throw store::Error("Заказ № " + std::to_string(n) + " не найден; для нового заказа укажите --firm.");
            orders::CreateOrder(db, static_cast<double>(n), *firm);
        } else {
            OpenOrder(db, order);
        }
        orders::TakeoffWorker worker(
            db,
            orders::BindDisplays,
            store::ShippedFolder("pictures"));
        const orders::ImportSummary s = orders::ImportTakeoff(worker, takeoff, create);
        std::printf("Заказ № %lld: добавлено строк %zu на %s руб.\n", static_cast<long long>(n), s.lines,
                    s.total.toText().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// ozmira-docs export ORDER [--data DIR] [--out FILE]
int Export(int argc, char** argv) {
    const std::string order = argv[2];
    std::string dataDir = ".", out;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--data") dataDir = argv[++i];
        else if (a == "--out") out = argv[++i];
        else return Usage();
    }
    try {
        store::Catalogue db;
        db.SetDataDir(dataDir);
        LoadTables(db);
        OpenOrder(db, order);
        const std::string text = orders::ExportTakeoff(db);
        if (out.empty()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
        if (Exists(out)) throw store::Error("Файл \"" + out + "\" уже есть; спецификация не записана.");
        store::WriteFileAtomic(out, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        std::printf("%s\n", out.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// ozmira-docs patterns ORDER [--data DIR] [--out DIR] [--net]
int Patterns(int argc, char** argv) {
    const std::string order = argv[2];
    std::string dataDir = ".", out;
    bool net = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--net") {
            net = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        if (a == "--data") dataDir = argv[++i];
        else if (a == "--out") out = argv[++i];
        else return Usage();
    }
    try {
        qInstallMessageHandler(tools::QuietQt);
        calc::EnsureGuiApplication();
        store::Catalogue db;
        db.SetDataDir(dataDir);
        LoadTables(db);
        OpenOrder(db, order);
        if (out.empty()) out = patterns::PatternFolder(dataDir);
        const patterns::OrderPatterns r = patterns::WriteOrderPatterns(
            db, dataDir, store::StrToInt(order), out, net,
            orders::BindDisplays,
            store::ShippedFolder("pictures"));
        for (const std::string& f : r.written) std::printf("%s\n", f.c_str());
        for (const auto& [line, why] : r.skipped)
            std::printf("пропущена %s: %s\n", line.c_str(), why.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// A length typed with a decimal point or comma; false for anything else.
bool ParseMm(const std::string& text, double& v) {
    std::string t = text;
    for (char& c : t)
        if (c == ',') c = '.';
    try {
        std::size_t used = 0;
        v = std::stod(t, &used);
        return used == t.size() && std::isfinite(v) && v >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

// "1250x2500" (x, X, х or ×) into width and length.
bool ParseSheet(const std::string& text, double& w, double& l) {
    for (const std::string sep : {"x", "X", "\u00d7", "\u0445"}) {
        const std::size_t at = text.find(sep);
        if (at != std::string::npos)
            return ParseMm(text.substr(0, at), w) && ParseMm(text.substr(at + sep.size()), l) && w > 0 && l > 0;
    }
    return false;
}

// `v` to the nearest multiple of 1 / `per` (per = 10000: four decimals).
double Round(double v, double per) { return std::round(v * per) / per; }

// ozmira-docs nest ORDER [--data DIR] [--sheet WxL] [--gap MM] [--margin MM] [--time S] [--out DIR] [--json] [--remnant]
int Nest(int argc, char** argv) {
    const std::string order = argv[2];
    std::string dataDir = ".", out;
    bool json = false;
    nesting::Options o;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") {
            json = true;
            continue;
        }
        if (a == "--remnant") {
            o.remnant = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const std::string v = argv[++i];
        bool ok = true;
        if (a == "--data") dataDir = v;
        else if (a == "--out") out = v;
        else if (a == "--sheet") ok = ParseSheet(v, o.sheetWidth, o.sheetLength);
        else if (a == "--gap") ok = ParseMm(v, o.gap);
        else if (a == "--margin") ok = ParseMm(v, o.margin);
        else if (a == "--time") ok = ParseMm(v, o.seconds);
        else return Usage();
        if (!ok) return Usage();
    }
    bool progressShown = false;
    try {
        qInstallMessageHandler(tools::QuietQt);
        calc::EnsureGuiApplication();
        store::Catalogue db;
        db.SetDataDir(dataDir);
        LoadTables(db);
        OpenOrder(db, order);
        const long long number = store::StrToInt(order);
        int lastPercent = -1;
        std::string lastWhat;
        nesting::OrderNest nest = nesting::NestOrder(
            db, dataDir, number, o,
            orders::BindDisplays,
            store::ShippedFolder("pictures"),
            [&](const std::string& what, double fraction) {
                const int percent = static_cast<int>(fraction * 100);
                if (percent != lastPercent || what != lastWhat) {
                    std::fprintf(stderr, "\r%s: %d %%\033[K", what.c_str(), percent);
                    std::fflush(stderr);
                    progressShown = true;
                    lastPercent = percent;
                    lastWhat = what;
                }
                return true;
            });
        if (progressShown) std::fprintf(stderr, "\n");
        progressShown = false;
        if (out.empty()) out = nesting::NestingFolder(dataDir);
        nesting::WriteSheets(nest, number, o, out);
        if (json) {
            QJsonArray gauges;
            for (const nesting::GaugeResult& g : nest.gauges) {
                QJsonObject j;
                j["material"] = QString::fromStdString(g.material);
                j["thickness"] = QString::fromStdString(g.thickness);
                j["sheets"] = static_cast<int>(g.plan.sheets.size());
                j["pieces"] = g.plan.pieces;
                j["piece_area_m2"] = Round(g.plan.pieceArea / 1e6, 1e4);
                j["sheet_area_m2"] = Round(g.plan.sheetArea / 1e6, 1e4);
                j["utilisation"] = Round(g.plan.utilisation, 1e4);
                j["coefficient_area_m2"] = Round(g.coefficientArea, 1e4);
                QJsonArray files;
                for (const std::string& f : g.files) files.append(QString::fromStdString(f));
                j["files"] = files;
                gauges.append(j);
            }
            QJsonObject root;
            root["gauges"] = gauges;
            const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Compact);
            std::printf("%s\n", text.constData());
            return 0;
        }
        std::printf("Толщина, мм | Материал | Листов | Деталей | Детали, м² | Листы, м² | Использование | "
                    "По коэффициенту, м²\n");
        for (const nesting::GaugeResult& g : nest.gauges)
            std::printf("%s | %s | %d | %d | %s | %s | %s %% | %s\n", g.thickness.c_str(), g.material.c_str(),
                        static_cast<int>(g.plan.sheets.size()), g.plan.pieces,
                        store::FloatToStr(Round(g.plan.pieceArea / 1e6, 1e3)).c_str(),
                        store::FloatToStr(Round(g.plan.sheetArea / 1e6, 1e3)).c_str(),
                        store::FloatToStr(Round(g.plan.utilisation * 100, 10)).c_str(),
                        store::FloatToStr(Round(g.coefficientArea, 1e3)).c_str());
        for (const nesting::GaugeResult& g : nest.gauges)
            for (const std::string& f : g.files) std::printf("%s\n", f.c_str());
        for (const auto& [line, why] : nest.skipped)
            std::printf("пропущена %s: %s\n", line.c_str(), why.c_str());
        return 0;
    } catch (const std::exception& e) {
        if (progressShown) std::fprintf(stderr, "\n");
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "import") return Import(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "export") return Export(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "patterns") return Patterns(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "nest") return Nest(argc, argv);
    if (argc < 3 || !kCommands.count(argv[1])) return Usage();
    const docs::Document document = kCommands.at(argv[1]);
    const std::string key = argv[2];
    docs::Places places;
    places.installedTemplates = docs::InstalledTemplateFolder();
    std::string out;
    bool pdf = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--data") {
            if (!value(places.dataDir)) return Usage();
        } else if (a == "--templates") {
            if (!value(places.ownTemplates)) return Usage();
        } else if (a == "--out") {
            if (!value(out)) return Usage();
        } else if (a == "--pdf") {
            pdf = true;
        } else {
            return Usage();
        }
    }

    std::string written;
    try {
        RemoveLeftovers(places.dataDir);
        store::Catalogue db;
        db.SetDataDir(places.dataDir);
        LoadTables(db);
        std::string day;
        if (docs::IsOrderDocument(document)) {
            OpenOrder(db, key);
        } else {
            int32_t dayNumber = 0;
            if (!store::TextToDay(key, dayNumber))
                throw docs::DocumentError("'" + key + "' is not a valid date");
            day = docs::DayKey(dayNumber);
        }
        written = docs::MakeDocument(db, document, day, places, out);
        std::string pdfPath;
        if (pdf) pdfPath = WritePdf(written);
        std::printf("%s\n", written.c_str());
        if (!pdfPath.empty()) std::printf("%s\n", pdfPath.c_str());
        return 0;
    } catch (const std::exception& e) {
        if (!written.empty()) {
            std::error_code ec;
            fs::remove(written, ec);
        }
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
