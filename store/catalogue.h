#pragma once
// Every table of Ozmira with its fields, keys, order, links and built-in rows,
// the file each is kept in, and the fixed 49-node product tree.
#include <array>
#include <string>
#include <vector>

#include "store/table.h"

namespace store {

// Named ids of the tables: the n of ClientDataSet<n>, as Catalogue::ByNumber,
// Load and Save take it.
struct TableId {
    enum : int {
        OrderLines = 1,         // zakaz.cds
        Orders = 2,             // ZakazOpen.cds
        Materials = 3,          // material.cds
        Grades = 4,             // profil.cds
        Consumption = 5,        // norma.cds
        Rules = 7,              // SostavIzd.cds
        Products = 8,           // Izdeliya.cds
        Parts = 9,              // Detali.cds
        Workers = 10,           // SostavWorke.cds
        WorkRecords = 11,       // Zarplata.cds
        Staff = 12,             // ITR.cds
        ProductOperations = 14, // tproc.cds
        Operations = 15,        // operacion.cds
        Norms = 16,             // timeOp.cds
    };
};

struct TableSpec {
    int number;               // n of ClientDataSet<n>
    const char* component;    // "ClientDataSet1"
    const char* file;         // "zakaz.cds"
};

// The fourteen tables, in catalogue order (1,2,3,4,5,7,8,9,10,11,12,14,15,16).
const std::vector<TableSpec>& TableSpecs();
// The entry of table n; throws Error for a number without a table.
const TableSpec& SpecOf(int number);
// The thirteen files loaded at start-up, in load order (ITR.cds is not loaded).
const std::vector<int>& StartupLoadOrder();

// The built-in rows of table n as a 4-byte length followed by a packet.
std::vector<uint8_t> BuiltInPacket(int number);

// Finds `name` in `dir` without regard to case; returns the path of the
// existing file (of several that differ only in case, the first in name
// order, whichever spelling is asked for), or dir/name when none exists.
std::string ResolveDataFile(const std::string& dir, const std::string& name);
// Whether something stands at `path`, readable or not (false when the
// system cannot tell).
bool PathExists(const std::string& path);

// The new-key rule: the key of the last row in key order plus one, where a key
// below 1 (an empty table reads 0) counts as 0.
double NextKey(double lastKey);

class Catalogue {
public:
    // Creates every table holding its built-in rows, with its order, filter
    // switches and master links set up.
    Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    Table ClientDataSet1;  // order lines        zakaz.cds
    Table ClientDataSet2;  // orders             ZakazOpen.cds
    Table ClientDataSet3;  // materials          material.cds
    Table ClientDataSet4;  // grades and gauges  profil.cds
    Table ClientDataSet5;  // consumption        norma.cds
    Table ClientDataSet7;  // composition rules  SostavIzd.cds
    Table ClientDataSet8;  // products           Izdeliya.cds
    Table ClientDataSet9;  // parts              Detali.cds
    Table ClientDataSet10; // workers            SostavWorke.cds
    Table ClientDataSet11; // work records       Zarplata.cds
    Table ClientDataSet12; // engineering staff  ITR.cds
    Table ClientDataSet14; // product operations tproc.cds
    Table ClientDataSet15; // operations         operacion.cds
    Table ClientDataSet16; // time norms         timeOp.cds

    // ClientDataSet<n>; throws Error for a number without a table.
    Table& ByNumber(int number);
    // The data folder the files are read from and written to.
    void SetDataDir(const std::string& dir) { dataDir_ = dir; }
    const std::string& DataDir() const { return dataDir_; }
    // Loads table n from its file in the data folder (name matched without case).
    void Load(int number);
    // MergeChangeLog, then SaveToFile under `fileName` (or the table's own file
    // name) in the data folder, reusing an existing file that differs only in case.
    void Save(int number, const std::string& fileName = {});
    // The writer every Save goes through (the system's until set); a test
    // sets one that fails a step.
    void SetFileWriter(FileWriter& writer) { writer_ = &writer; }

private:
    std::string dataDir_ = ".";
    FileWriter* writer_ = &SystemFileWriter();
};

// ---- the product tree --------------------------------------------------------
struct TreeNode {
    int index;            // pre-order position = ProductType = KodIzd
    const char* caption;  // UTF-8
    int parent;           // -1 for a top-level group
    bool group;
};
const std::array<TreeNode, 49>& ProductTree();

} // namespace store
