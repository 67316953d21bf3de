#pragma once
// What ships with the programs: the catalogue of table files (materials,
// grades, products, parts, composition rules, operations, time norms and the
// operations of the products), the pictures and the document templates. They
// lie beside the programs in the build tree, and under share/ozmira/ of the
// installation prefix once installed.
#include <string>
#include <vector>

namespace store {

class Catalogue;

// The folder of the running program ("" when the system cannot tell).
std::string ProgramFolder();

// The folder `name` ("catalogue", "pictures", "templates") of what ships with
// the program: <program folder>/<name> when it exists (the build tree), else
// <program folder>/../share/ozmira/<name> when that exists (an installation);
// when neither does, the first of the two, so that a message names it.
std::string ShippedFolder(const std::string& name);

// The tables the shipped catalogue holds, by table number, in start-up load
// order: materials, grades, composition rules, products, parts, product
// operations, operations and time norms. The other tables (orders, order
// lines, consumption, workers, work records, staff) start from their
// built-in rows.
const std::vector<int>& ShippedTableNumbers();

// Makes a data folder ready for its first start: copies every shipped
// catalogue file of `shippedDir` that `dir` does not hold yet (file names
// matched without regard to case) and never touches a file that exists. Each
// copy is written whole under a temporary name and linked into place, so a
// file a program writes meanwhile is never replaced. Returns the file names
// copied; a shipped file that is missing is skipped. Raises Error when the
// folder cannot be written.
std::vector<std::string> PrepareDataFolder(const std::string& dir, const std::string& shippedDir);

} // namespace store
