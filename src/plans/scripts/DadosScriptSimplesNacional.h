#pragma once
// The builder of the Simples Nacional base rows of the items (entries, exits) or by-CFOP lines
// (Redução Z readings) whose nature a plan row changes: the new nature's configuration and the
// inputs its owner (the item-line or a Redução Z builder) hands it.

#include <string>
#include <vector>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TOKA_BASE_TNATOPCONFSNMGR;
class TOKA_EMP_TMOVSTATUS_PADRAOMGR;

class TDadosScriptSimplesNacional : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptSimplesNacional, TDadosScriptPadrao)

public:
  // Keeps the company row and opens, in a configuration manager of its own, the Simples Nacional
  // configurations of every nature for the company's activities and plan (plan 1 when the company
  // names none).
  TDadosScriptSimplesNacional(TComponent* prOwner, TDAOFactory* prDAOEmpresaSql);

  // Starts a plan row: nature, item flag, row key and the base, activity and configuration codes
  // cleared.
  void Inicializa();

  // Reads the new nature's configuration into the codes and tax types: its preponderant row, or its
  // only row. False, with nothing to write: no nature, a nature kept out of Simples Nacional
  // (silently), no row or several without a preponderant one (an error on the run's list).
  bool ConfiguraSimplesNacional();
  // Appends the deletion of the base rows of the matched items of the selected entries (prTableNameSped:
  // a SPED document table whose PIS and COFINS tax codes the row's filters test; prModelo: a comma
  // list of document models; either may be empty).
  void ExcluirBasesSN(const std::string& prTableNameSped, const std::string& prModelo);
  // Appends the status records of the matched items that carried several base rows, then the
  // insertion of one base row per matched item with the new configuration and the item's accounting
  // value.
  void SetScriptSimplesNacional(const std::string& prTableNameSped, const std::string& prModelo);
  // Runs the status query now and appends the status statements (justification 5).
  void SetStatusSimplesNacional(const std::string& prTableNameSped, const std::string& prModelo);
  // Appends the status records of the selected readings whose by-CFOP lines of the nature carried
  // several base rows, the deletion of the base rows those lines would get again and the insertion
  // of one base row per by-CFOP line of the nature (its accounting value as the base).
  void SetScriptSimplesNacionalRedZ();
  // The distinct company, key and nature of the selected readings' by-CFOP lines with more than
  // one base row.
  std::string GetSqlStatusSimplesNacionalRedZ() const;
  // " DELETE FROM prTableDelete DEL WHERE EXISTS (...)": the rows of prTableDelete that the select
  // of the insert prInsert (from its first line holding "SELECT") would produce again, matched by
  // the key columns.
  static std::string GetSqlDelete(const std::string& prTableDelete, const TStringList& prInsert,
                                  const std::vector<std::string>& prChaves);
  // One row per matched item: company, key, order, nature, the sum of its base values and the count
  // of its base rows (BDNOTAS). Empty for service kinds.
  std::string GetSqlStatusSimplesNacional(const std::string& prTableNameSped, const std::string& prModelo) const;

  TDAOFactory* FDAOEmpresaSQL = nullptr;                 // handed: the company row
  TOKA_BASE_TNATOPCONFSNMGR* FDAONATOPCONFSN = nullptr;  // owned (component of this builder)
  TROCA_CAMPO(std::string, CodNat)                       // new nature, decimal digits
  TROCA_CAMPO(std::string, TableName)  // OKA_EMP_TMOVENTSN, OKA_EMP_TMOVSAISN or OKA_EMP_TREDZSN
  TROCA_CAMPO(TStringList*, ListaSqlTroca)             // handed
  TROCA_EXPRESSAO(WhereSql)
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)        // handed
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed
  TROCA_CAMPO(int, ChaveTroca)
  TROCA_CAMPO(bool, AcaoItemLanc)  // the row changes item lines (kept for the owner)
  int FCodBaseSN = 0;
  int FCodAtivSimpNac = 0;
  int FCodConfSN = 0;
  int FCODPLANOCONFSN = 0;
  int FCODTIPOIMPPIS = 0, FCODTIPOIMPCOFINS = 0, FCODTIPOIMPCSLL = 0, FCODTIPOIMPICMS = 0;
  int FCODTIPOIMPINSSCPP = 0, FCODTIPOIMPIRPJ = 0, FCODTIPOIMPIPI = 0, FCODTIPOIMPISS = 0;
  TROCA_CAMPO(TOKA_EMP_TMOVSTATUS_PADRAOMGR*, Status)  // handed by the owner

private:
  // " exists (...)": the item prItem.bdordem of the selected entry prApelido (company and key) passes
  // the row's conditions (header, item, product lines, models, SPED tax codes).
  std::string ExisteItemSelecionado(const std::string& prApelido, const std::string& prOrdem,
                                    const std::string& prTableNameSped, const std::string& prModelo) const;
  int CodEmp() const;
  // The selected readings (redz) with their by-CFOP lines (varcfop) and, with a species or series
  // filter, their machine.
  TTextoSQL LeiturasRedZ() const;
  // The WHERE of those lines: company, key range, the nature (prNatureza), the row's rate and
  // payment-condition filters.
  TTextoSQL CondicoesRedZ(bool prNatureza) const;
};

}  // namespace escrita
