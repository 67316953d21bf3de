#pragma once
// The editing views of the reference catalogues: the materials view (materials
// and their grades and gauges) and the products view (products, their parts
// and the composition rules of the parts), with their save commands and the
// delete of a product with everything under it.
//
// The window switches the controls of each view; these handlers do the data
// work of the commands: filters, saving and deleting.
#include "core/unit1.h"

namespace orders {

// Table numbers of the two views.
inline constexpr int kMaterials = store::TableId::Materials;
inline constexpr int kGrades = store::TableId::Grades;
inline constexpr int kRules = store::TableId::Rules;
inline constexpr int kProducts = store::TableId::Products;
inline constexpr int kParts = store::TableId::Parts;

// The grades grid shows the grades of the current material: filter
// "KodMat=" + its KodMat as an integer, filtering on.
void ShowGradesOfMaterial(calc::Unit1& u);

// ---- menu commands (their data work) ----------------------------------------
void N11Click(calc::Unit1& u);   // "материал" / "добавить": grades of the current material
void N13Click(calc::Unit1& u);   // "материал" / "сохранить": grades, then materials
void N12Click(calc::Unit1& u);   // "материал" / "скрыть": the grades unfiltered
void N15Click(calc::Unit1& u);   // "изделие" / "добавить": every product listed
void N17Click(calc::Unit1& u);   // "изделие" / "скрыть": the selected product again

// ---- grids and buttons -------------------------------------------------------
void DBGrid3CellClick(calc::Unit1& u); // a material clicked: its grades
void materialClick(calc::Unit1& u);    // saves the materials
void profilClick(calc::Unit1& u);      // saves the grades
void AddIzd(calc::Unit1& u);           // BtnAddProduct: saves the products
void DetalClick(calc::Unit1& u);       // saves the parts
void sostavClick(calc::Unit1& u);      // saves the composition rules
// BtnDelProduct: deletes the current product with its parts and their rules,
// saving the rules and parts, then the products. On a products table that
// shows no row it says there is nothing to delete and saves nothing.
void IzdDel(calc::Unit1& u);

} // namespace orders
