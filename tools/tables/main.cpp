// ozmira-tables: looks into Ozmira's table files outside the program.
//
//   ozmira-tables init DIR    writes every table with its built-in rows into DIR
//   ozmira-tables init --catalogue DIR
//                             writes the shipped catalogue into DIR and the other
//                             tables with their built-in rows; files already
//                             there are left alone
//   ozmira-tables dump FILE   prints a table file as CSV (UTF-8, ";" separated)
//   ozmira-tables import CSV FILE
//                             writes FILE from such a CSV (the reverse of dump)
//
// Exit status: 0 on success, 1 when a file cannot be read or written, 2 for
// a wrong command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/cdsfile.h"
#include "store/csvimport.h"
#include "store/datafolder.h"
#include "store/numtext.h"
#include "store/shipped.h"
#include "store/table.h"

namespace {

constexpr int kOk = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;

const char* const kUsage =
    "usage: ozmira-tables init DIR    write every table with its built-in rows into DIR\n"
    "       ozmira-tables init --catalogue DIR\n"
    "                                 write the shipped catalogue into DIR (and the other\n"
    "                                 tables' built-in rows), leaving files already there\n"
    "       ozmira-tables dump FILE   print a table file as CSV\n"
    "       ozmira-tables import CSV FILE\n"
    "                                 write FILE from CSV in the layout dump prints\n";

int Usage(const std::string& problem) {
    std::cerr << "ozmira-tables: " << problem << "\n" << kUsage;
    return kUsageError;
}

// A table with its built-in rows, written as a bare table so that the rows
// keep their built-in order.
void WriteBuiltIn(const store::TableSpec& entry, const std::string& path) {
    const std::vector<uint8_t> packet = store::BuiltInPacket(entry.number);
    store::Table table(entry.component);
    table.LoadFromPacket(packet.data() + 4, packet.size() - 4, entry.component);
    table.SaveToFile(path);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

int Init(const std::string& dir, bool catalogue) {
    // The shipped catalogue is looked for before anything is written.
    const std::string shipped = catalogue ? store::ShippedFolder("catalogue") : std::string();
    if (catalogue) {
        for (int number : store::ShippedTableNumbers()) {
            const std::string file = store::ResolveDataFile(shipped, store::SpecOf(number).file);
            if (!std::filesystem::is_regular_file(file)) {
                std::cerr << "ozmira-tables: the shipped catalogue is incomplete: there is no \""
                          << file << "\".\n";
                return kFileError;
            }
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << "ozmira-tables: cannot create the folder \"" << dir << "\". "
                  << (ec ? ec.message() : "It is not a folder.") << "\n";
        return kFileError;
    }
    // Not while a program works on the folder: its next save would undo ours.
    // Once it is ours, what a killed save left there goes.
    std::optional<store::DataFolderLock> lock;
    try {
        store::OpenForWriting(lock, dir);
    } catch (const std::exception& e) {
        std::cerr << "ozmira-tables: " << e.what() << "\n";
        return kFileError;
    }
    if (catalogue) {
        try {
            store::PrepareDataFolder(dir, shipped);
        } catch (const std::exception& e) {
            std::cerr << "ozmira-tables: " << e.what() << "\n";
            return kFileError;
        }
    }
    for (const store::TableSpec& entry : store::TableSpecs()) {
        const std::string path = store::ResolveDataFile(dir, entry.file);
        if (catalogue && FileExists(path)) continue;
        try {
            WriteBuiltIn(entry, path);
        } catch (const std::exception& e) {
            std::cerr << "ozmira-tables: cannot write \"" << path << "\". " << e.what() << "\n";
            return kFileError;
        }
    }
    return kOk;
}

// A CSV field: quoted only when it holds the separator, a quote or a line
// break; quotes inside are doubled.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// A value as the program shows it: numbers in the general format with a
// decimal comma, dates as dd.mm.yyyy, a null as nothing.
std::string CellText(const store::FieldDef& def, const store::Cell& cell) {
    if (cell.isNull()) return {};
    switch (def.type) {
    case store::FieldType::Float:
    case store::FieldType::Money: return store::FloatToStr(cell.num);
    case store::FieldType::Date: return store::DayToText(cell.day);
    case store::FieldType::String: return cell.str;
    }
    return {};
}

int Dump(const std::string& path) {
    store::Packet packet;
    try {
        const std::vector<uint8_t> bytes = store::ReadFileBytes(path);
        packet = store::ReadPacket(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        std::cerr << "ozmira-tables: Cannot open file \"" << path << "\". " << e.what() << "\n";
        return kFileError;
    }
    // The rows are printed as they are stored in the file, whatever key it has.
    std::string out;
    for (size_t i = 0; i < packet.fields.size(); ++i) {
        if (i) out += ';';
        out += CsvField(packet.fields[i].name);
    }
    out += '\n';
    for (const store::Row& row : packet.rows) {
        for (size_t i = 0; i < packet.fields.size(); ++i) {
            if (i) out += ';';
            out += CsvField(CellText(packet.fields[i], row[i]));
        }
        out += '\n';
    }
    std::cout << out;
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "ozmira-tables: cannot write the output.\n";
        return kFileError;
    }
    return kOk;
}

// Writes a table file from the CSV `dump` prints: the layout comes from the
// file's name, every row is checked before anything is written, and the file
// is replaced atomically (or left as it was).
int Import(const std::string& csvPath, const std::string& file) {
    const store::TableSpec* table = store::TableForFileName(file);
    if (!table) {
        std::cerr << "ozmira-tables: \"" << file << "\" is not the file name of a table.\n";
        return kFileError;
    }
    std::vector<uint8_t> packet;
    try {
        const std::vector<uint8_t> csv = store::ReadFileBytes(csvPath);
        packet = store::ImportCsv(std::string_view(reinterpret_cast<const char*>(csv.data()), csv.size()),
                                  table->number);
    } catch (const store::ImportError& e) {
        std::cerr << "ozmira-tables: \"" << csvPath << "\", " << e.what() << "\n";
        return kFileError;
    } catch (const std::exception& e) {
        std::cerr << "ozmira-tables: Cannot open file \"" << csvPath << "\". " << e.what() << "\n";
        return kFileError;
    }
    const std::filesystem::path target(file);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::optional<store::DataFolderLock> lock;
    try {
        store::OpenForWriting(lock, folder);
        const std::string path = store::ResolveDataFile(folder, target.filename().string());
        store::WriteFileAtomic(path, packet.data(), packet.size());
    } catch (const std::exception& e) {
        std::cerr << "ozmira-tables: cannot write \"" << file << "\". " << e.what() << "\n";
        return kFileError;
    }
    return kOk;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command given");
    const std::string& command = args[0];
    if (command == "init" && args.size() == 3 && args[1] == "--catalogue") {
        if (args[2].empty()) return Usage("\"init --catalogue\" needs a non-empty folder");
        try {
            return Init(args[2], true);
        } catch (const std::exception& e) {
            std::cerr << "ozmira-tables: " << e.what() << "\n";
            return kFileError;
        }
    }
    if (command == "init" && args.size() >= 2 && args[1] == "--catalogue")
        return Usage("\"init --catalogue\" takes exactly one folder");
    if (command == "init" || command == "dump") {
        if (args.size() != 2) return Usage("\"" + command + "\" takes exactly one argument");
        if (args[1].empty()) return Usage("\"" + command + "\" needs a non-empty argument");
        try {
            return command == "init" ? Init(args[1], false) : Dump(args[1]);
        } catch (const std::exception& e) {
            std::cerr << "ozmira-tables: " << e.what() << "\n";
            return kFileError;
        }
    }
    if (command == "import") {
        if (args.size() != 3) return Usage("\"import\" takes a CSV file and a table file");
        if (args[1].empty() || args[2].empty()) return Usage("\"import\" needs non-empty arguments");
        try {
            return Import(args[1], args[2]);
        } catch (const std::exception& e) {
            std::cerr << "ozmira-tables: " << e.what() << "\n";
            return kFileError;
        }
    }
    if (command == "-h" || command == "--help" || command == "help") {
        std::cout << kUsage;
        return kOk;
    }
    return Usage("unknown command \"" + command + "\"");
}
