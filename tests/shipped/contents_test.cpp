// The shipped catalogue as the build makes it: the same tables as the CSV in
// the repository, dump then import giving the same bytes, the built-in rows
// it must keep, a row for every product node, grades for every gauge, rules
// without gaps for every part and time norms for every operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/numtext.h"
#include "store/shipped.h"
#include "store/table.h"
#include "tests/shipped/run.h"

namespace {

const std::string kShipped = OZMIRA_SHIPPED_DIR;
const std::string kSource = OZMIRA_CATALOGUE_SOURCE;
// Above every size a user can type: the upper end of the last size band.
constexpr double kTop = 1e9;

std::string ShippedFile(int number) {
    return store::ResolveDataFile(kShipped, store::SpecOf(number).file);
}

std::string StemOf(int number) {
    const std::string file = store::SpecOf(number).file;
    return file.substr(0, file.size() - 4);
}

// A shipped table, unfiltered, in its stored order.
struct Shipped {
    explicit Shipped(int number) : t(store::SpecOf(number).component) {
        t.LoadFromFile(ShippedFile(number));
    }
    // Visible rows under `filter`, with the cursor on the first.
    int Where(const std::string& filter) {
        t.SetFilter(filter);
        t.SetFiltered(true);
        t.First();
        return t.RecordCount();
    }
    std::string Text(const char* field) { return t.FieldByName(field).AsString(); }
    double Num(const char* field) { return t.FieldByName(field).AsFloat(); }
    store::Table t;
};

// The lines a dump prints of a table file.
std::vector<std::string> DumpLines(const std::string& path) {
    const ProgramRun r = RunProgram(OZMIRA_TABLES_TOOL, {"dump", path});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = r.out.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(r.out.substr(from, at - from));
    return lines;
}

// Half-open bands [min, max) sorted by their lower end: do they cover
// [0, kTop) without a gap or an overlap?
std::string CoverageFault(std::vector<std::pair<double, double>> bands) {
    std::sort(bands.begin(), bands.end());
    double reached = 0;
    for (const auto& [lo, hi] : bands) {
        if (lo != reached) return "a band starts at " + store::FloatToStr(lo) + " after " + store::FloatToStr(reached);
        if (hi <= lo) return "an empty band at " + store::FloatToStr(lo);
        reached = hi;
    }
    if (reached < kTop) return "the bands end at " + store::FloatToStr(reached);
    return {};
}

TEST(ShippedCatalogue, TheBuildsFilesHoldTheCsvOfTheRepositoryAndDumpThenImportGivesTheSameBytes) {
    ASSERT_EQ(store::ShippedTableNumbers().size(), 8u);
    for (int number : store::ShippedTableNumbers()) {
        SCOPED_TRACE(store::SpecOf(number).file);
        const ProgramRun dump = RunProgram(OZMIRA_TABLES_TOOL, {"dump", ShippedFile(number)});
        ASSERT_EQ(dump.status, 0) << dump.err;
        EXPECT_EQ(dump.out, ReadWhole(kSource + "/" + StemOf(number) + ".csv"));

        TempDir dir;
        const std::string csv = dir / "table.csv";
        { std::ofstream(csv, std::ios::binary) << dump.out; }
        const std::string back = dir / store::SpecOf(number).file;
        const ProgramRun import = RunProgram(OZMIRA_TABLES_TOOL, {"import", csv, back});
        ASSERT_EQ(import.status, 0) << import.err;
        EXPECT_EQ(ReadWhole(back), ReadWhole(ShippedFile(number)));
    }
}

TEST(ShippedCatalogue, KeepsTheBuiltInMaterialsAndSheetGradesAsTheirFirstRows) {
    TempDir builtIn;
    ASSERT_EQ(RunProgram(OZMIRA_TABLES_TOOL, {"init", builtIn.path()}).status, 0);
    for (int number : {3, 4}) {
        SCOPED_TRACE(store::SpecOf(number).file);
        const std::vector<std::string> own = DumpLines(store::ResolveDataFile(builtIn.path(), store::SpecOf(number).file));
        const std::vector<std::string> shipped = DumpLines(ShippedFile(number));
        ASSERT_GT(shipped.size(), own.size());
        EXPECT_TRUE(std::equal(own.begin(), own.end(), shipped.begin()));
    }
}

TEST(ShippedCatalogue, EveryProductNodeHasItsRowAndTheNamesFromCode21OnAreTheTreesOwn) {
    Shipped products(8);
    TempDir builtIn;
    ASSERT_EQ(RunProgram(OZMIRA_TABLES_TOOL, {"init", builtIn.path()}).status, 0);
    store::Table own("ClientDataSet8");
    own.LoadFromFile(store::ResolveDataFile(builtIn.path(), "Izdeliya.cds"));
    std::map<int, std::string> builtInName;
    for (own.First(); !own.Eof(); own.Next())
        builtInName[static_cast<int>(own.FieldByName("KodIzd").AsInteger())] = own.FieldByName("NameIzd").AsString();

    int nodes = 0;
    for (const store::TreeNode& node : store::ProductTree()) {
        SCOPED_TRACE(node.caption);
        if (node.group) {
            EXPECT_EQ(products.Where("KodIzd=" + std::to_string(node.index)), 0);
            continue;
        }
        ++nodes;
        ASSERT_EQ(products.Where("KodIzd=" + std::to_string(node.index)), 1);
        const std::string name = products.Text("NameIzd");
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(products.Text("EdIzm").empty());
        // Up to 20 the built-in names stand at their tree codes; from 21 on
        // each built-in name belongs one code further down.
        if (node.index <= 20 && builtInName.count(node.index)) {
            EXPECT_EQ(name, builtInName[node.index]);
        }
        if (node.index >= 22 && node.index <= 27) {
            EXPECT_EQ(name, builtInName[node.index - 1]);
        }
    }
    EXPECT_EQ(nodes, 43);
    EXPECT_EQ(products.Where(""), 43);
}

TEST(ShippedCatalogue, EveryGaugeHasASheetGradeFirstAndARolledStripGrade) {
    Shipped grades(4);
    for (const char* t : {"0,55", "0,7", "1,0", "1,2", "1,5"}) {
        SCOPED_TRACE(t);
        // The cost model takes the first grade of the thickness: sheet.
        ASSERT_GE(grades.Where(std::string("profile=") + t), 1);
        EXPECT_EQ(grades.Text("KodMat"), "1");
        EXPECT_GT(grades.Num("Cena"), 0);
        // The spiral duct asks for the rolled strip of the thickness.
        ASSERT_EQ(grades.Where(std::string("profile=") + t + "and KodMat=15"), 1);
        EXPECT_GT(grades.Num("Cena"), 0);
    }
}

TEST(ShippedCatalogue, EveryPartHasRulesForEverySizeWithAPricedGradeOfAWeighedMaterial) {
    Shipped parts(9), rules(7), grades(4), materials(3), products(8);
    ASSERT_GT(parts.Where(""), 0);
    for (parts.t.First(); !parts.t.Eof(); parts.t.Next()) {
        const std::string det = parts.Text("KodDet");
        SCOPED_TRACE("part " + det + " " + parts.Text("NameDet"));
        EXPECT_EQ(products.Where("KodIzd=" + parts.Text("KodIzd")), 1);
        std::vector<std::pair<double, double>> bands;
        ASSERT_GT(rules.Where("KodDet=" + det), 0);
        for (rules.t.First(); !rules.t.Eof(); rules.t.Next()) {
            bands.emplace_back(rules.Num("MinR"), rules.Num("MaxR"));
            const double formula = rules.Num("Formula");
            EXPECT_GE(formula, 1);
            EXPECT_LE(formula, 30);
            EXPECT_GE(rules.Num("Kol"), 1);
            ASSERT_EQ(grades.Where("KodProf=" + rules.Text("KodProf")), 1);
            EXPECT_GT(grades.Num("Cena"), 0);
            EXPECT_GT(store::StrToFloat(grades.Text("Ves")), 0);
            ASSERT_EQ(materials.Where("KodMat=" + grades.Text("KodMat")), 1);
            // The add multiplies by the specific weight: it must be a number.
            EXPECT_GT(store::StrToFloat(materials.Text("UdVes")), 0);
        }
        EXPECT_EQ(CoverageFault(bands), "");
    }
}

TEST(ShippedCatalogue, EveryProductHasOperationsAndEveryOperationTimeNormsForEveryMeasure) {
    Shipped products(8), productOps(14), ops(15), norms(16);
    for (products.t.First(); !products.t.Eof(); products.t.Next()) {
        SCOPED_TRACE(products.Text("NameIzd"));
        EXPECT_GT(productOps.Where("KeyIzd=" + products.Text("KodIzd")), 0);
    }
    std::set<double> keys;
    for (productOps.Where(""), productOps.t.First(); !productOps.t.Eof(); productOps.t.Next()) {
        EXPECT_TRUE(keys.insert(productOps.Num("Key")).second);
        EXPECT_EQ(ops.Where("KeyOp=" + productOps.Text("KeyOp")), 1);
        EXPECT_GE(productOps.Num("Kol"), 1);
    }
    ASSERT_GT(ops.Where(""), 0);
    for (ops.t.First(); !ops.t.Eof(); ops.t.Next()) {
        SCOPED_TRACE(ops.Text("Name"));
        std::vector<std::pair<double, double>> bands;
        for (norms.Where("KeyOp=" + ops.Text("KeyOp")), norms.t.First(); !norms.t.Eof(); norms.t.Next()) {
            bands.emplace_back(norms.Num("MinR"), norms.Num("MaxR"));
            EXPECT_GT(norms.Num("1"), 0);
            EXPECT_GE(norms.Num("2"), norms.Num("1")); // thicker sheet takes longer
        }
        EXPECT_EQ(CoverageFault(bands), "");
    }
}

} // namespace
