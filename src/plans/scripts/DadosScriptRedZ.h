#pragma once
// The builders of the stored Redução Z readings for one matched plan row: the common base (the
// row's action expressions, the reading status manager, the run inputs) and the three builders of
// profile A (ECF items), profile B (item totals, C490) and the by-CFOP rows alone.

#include <string>

#include "platform/rtl/Currency.h"

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TDadosScriptSimplesNacional;
class TOKA_EMP_TMOVSTATUS_PADRAOMGR;
class TTipoIntImp;

class TDadosScriptRedZPadrao : public TDadosScriptPadrao_DAOFactory {
  KVT_CLASS(TDadosScriptRedZPadrao, TDadosScriptPadrao_DAOFactory)

public:
  using TDadosScriptPadrao_DAOFactory::TDadosScriptPadrao_DAOFactory;
  ~TDadosScriptRedZPadrao() override;

  // At creation: row key and company 0, no C490, every handed reference forgotten.
  bool Inicializa() override;
  // Re-accounting takes part as the exchange plan.
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Plano de troca da escrita fiscal"; }
  // Starts a plan row: row key 0 and the ICMS, PIS and COFINS expressions, natures and the by-CFOP
  // rate emptied. The payment condition, the C490 flag, the four ISS texts and the effective and
  // monophasic ICMS stay.
  virtual void InicializaVariavies();

  TROCA_EXPRESSAO(AliqICMSVARCFOP)  // restricts the by-CFOP statements to one rate
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)        // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)           // handed
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed
  TROCA_EXPRESSAO(WhereSql)                            // the plan manager's reading selection
  TROCA_CAMPO(TStringList*, ListaSqlTroca)             // handed
  TROCA_CAMPO(int, ChaveTroca)
  TROCA_CAMPO(std::string, CodNat)  // new nature (BDCODNATLANCACAO) as decimal text; empty: none
  int FCondPgto = -1;               // new payment condition of the by-CFOP rows; -1: none
  TROCA_EXPRESSAO(CodCSTICMS)
  TROCA_EXPRESSAO(CodCSTPIS)
  TROCA_EXPRESSAO(CodCSTCOF)
  TROCA_EXPRESSAO(AliqICMS)
  TROCA_EXPRESSAO(AliqPIS)
  TROCA_EXPRESSAO(AliqCofins)
  TROCA_EXPRESSAO(VlrPIS)
  TROCA_EXPRESSAO(VlrCofins)
  TROCA_EXPRESSAO(VlrICMS)
  TROCA_EXPRESSAO(CodNatRec)
  TROCA_EXPRESSAO(Vl_BC_PIS)
  TROCA_EXPRESSAO(Vl_BC_Cofins)
  TROCA_EXPRESSAO(Vl_BC_ICMS)
  TROCA_CAMPO(TDAOFactory*, DAOEmpresaSQL)             // handed: the company row
  TROCA_CAMPO(TTipoIntImp*, TipoIntImp)                // handed
  TROCA_CAMPO(int, CodEmp)
  TROCA_CAMPO(TOKA_EMP_TMOVSTATUS_PADRAOMGR*, Status)  // the reading status manager (owned)
  TROCA_CAMPO(TNCMMGR*, DAONCM)                        // handed
  TROCA_CAMPO(bool, GERAC490)                          // the company generates C490 rows
  TROCA_EXPRESSAO(Vl_BC_PIS_ISS)
  TROCA_EXPRESSAO(Vl_BC_Cofins_ISS)
  TROCA_EXPRESSAO(VlrPIS_ISS)
  TROCA_EXPRESSAO(VlrCofins_ISS)
  TROCA_EXPRESSAO(ICMSEfetivo)
  TROCA_EXPRESSAO(ICMSMonofasico)
  TDadosScriptSimplesNacional* FDadosScriptSimplesNacional = nullptr;  // owned, created on need

  void SetCondPgto(int prValor) { FCondPgto = prValor; }

  // prValor in decimal, or " NULL " for 0.
  static std::string GetIntNull(int prValor);

  // The status rows of a nature change that crosses nature groups (the row's nature filter, or one
  // nature of its list, begins with another digit than the new nature): one history row per
  // selected reading, and the reading marked.
  void SetStatusTrocaCFOP();

  // ---- maintenance of the by-CFOP rows when a row changes the nature or the rate of items
  // The by-CFOP rows of the selected readings of the filtered natures and rate go (nothing without
  // a nature filter, a by-CFOP rate, a species or a series): recorded in the work table, they are
  // deleted with the old rows once the new rows took the pointers. prAliqC490 is not used.
  void SetScriptDeleteVariasCFOPNaoContabilizadas(const std::string& prAliqC490);
  // The profile builders record the readings' old rows and insert the new ones.
  virtual void SetScriptInsertVariasCFOP() {}
  virtual std::string GetSelectInsertVariasCFOP(const std::string& /*prChave*/, bool /*prFiltroCfop*/,
                                                bool /*prInsert*/) {
    return {};
  }
  // Each accounting link of a selected reading whose row is gone or listed as old moves to the
  // highest-numbered new by-CFOP row of its reading, of the rate of its row (else the by-CFOP rate
  // or the row's rate filter); it keeps its row when there is none.
  virtual void SetScriptAlteraOrdemVarCFOPOnline();
  // The same for the cost-centre rows.
  void SetScriptAlteraOrdemVarCFOPCentroDeCusto();
  // Deletes the old rows recorded in the work table (always appended).
  virtual void SetScriptDeleteVarCFOPRegAntigoContabilizado();
  // The reading's exempt, ST and not-taxed totals from its ECF items (0 when no item has the code).
  void SetScriptAtualizaCapaReducaoZ();
  // The WHERE shared by the two link statements; empty without a nature or rate action.
  TTextoSQL GetFiltroAlteraOrdemVarCFOPOnline();
  // The reading's PIS and COFINS totals on its lowest-numbered by-CFOP row among those updated
  // (0 on the others); with prC425 (profile B) and no C490 generation, the new nature too.
  void SetScriptRedZPISCOFVarCFOP(bool prC425);

  // The Simples Nacional base statements of the selected readings' by-CFOP rows, for a company
  // enrolled in Simples Nacional (classification 1 or 2) and a row that changes the nature or the
  // rate: for each nature the rows hold now, then for the row's new nature.
  void SetBasesSimplesNacional();

protected:
  // The company of the row being processed (the builder's company without one).
  int Empresa() const;
  // The plan row's ICMS rate filter (0 without a row).
  Currency AliqFiltro() const;
  // The plan row's nature for the action (0 without a row or a nature).
  int CodNatLancacao() const;
  // The new nature as a number (0 when empty or not a number).
  int CodNatNumero() const;
  // " and (alias.BDCHAVE between min and max) " when both keys are above 0.
  TTextoSQL ChaveEntre(TTextoSQL::TTrecho prApelido) const;
  // The run's selected readings of the company within the key range, with their machine's series
  // and species (alias redz outside).
  TTextoSQL ConsultaFiltrada() const;
  // The condition on prApelido.bdcodnat (" and "-prefixed): every nature of prCfop's
  // classification (prCfop alone without one), or with 0 the natures listed on the plan row.
  TTextoSQL FiltroNatureza(int prCfop, TTextoSQL::TTrecho prApelido) const;
  // The selected readings (alias redz inside) staged by the run.
  static TTextoSQL DerivadaLeituras();
  // The join of the reading's machine when the plan row filters by species or series.
  TTextoSQL JuncaoMaquina() const;
  // "exists (...)": the reading redzaux is in the run's filtered selection.
  TTextoSQL ExisteNaSelecao() const;
  // The by-CFOP rate, else the row's rate filter; or empty.
  TTextoSQL AliqVarCFOP() const;
  // The SET of a pointer to a by-CFOP row (alias prApelido, reading key prChave): the
  // highest-numbered other row of its reading that is not an old row (listed in the work table),
  // of the rate of the row it points to while that row exists, else of the by-CFOP rate or the
  // row's rate filter, else of any rate; the pointer keeps its row when there is none.
  TTextoSQL NovaOrdemVarCFOP(TTextoSQL::TTrecho prApelido, TTextoSQL::TTrecho prChave) const;
  // " and ...": the pointer's row is gone or listed in the work table (only those move).
  TTextoSQL PonteiroDeLinhaVelha(TTextoSQL::TTrecho prApelido, TTextoSQL::TTrecho prChave) const;
  // The WHERE of the by-CFOP updates after their SET (key range, rate, payment condition, nature,
  // selected readings).
  TTextoSQL WhereUpdateVarCFOP() const;
  // Takes out of prTexto its parenthesised conditions on the by-CFOP alias (for a statement that
  // does not join it).
  static void TiraCondicoesVarCFOP(TTextoSQL& prTexto);
  // Appends the recording, in the work table, of the current by-CFOP rows of the readings prSelect
  // (the new rows' select) gives rows for; with a nature filter, only those of the filter's or the
  // row's target nature.
  void RegistraVarCFOPAntigas(const TTextoSQL& prSelect);
  // Appends one statement.
  void Acrescenta(const TTextoSQL& prSQL);
  // An amount column of the plan row (0 when null or without a row).
  Currency ValorLinha(const char* prColuna) const;
  // " and prApelido.bdcodprod in (...)": the products under the row's NCM list (with the item's
  // TIPI exception when the row names one), when the row filters by its list and the list has
  // rows; empty otherwise.
  TTextoSQL CondicaoListaNCM(TTextoSQL::TTrecho prApelido) const;
  // " and prApelido.bdcodtipi = ...": the item's TIPI exception when the row filters by one.
  TTextoSQL CondicaoTipi(TTextoSQL::TTrecho prApelido) const;
  // The row's value filters on prColuna: equal, else less than and greater than.
  TTextoSQL FiltroValor(const TTextoSQL& prColuna) const;

  // An SQL-only builder of the company, owned by prOwner, with its reading status manager.
  template <class T>
  static T* CriaBuilder(TComponent* prOwner, int prCodEmp) {
    T* w = CriaDAO<T>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
    w->SetCodEmp(prCodEmp);
    w->SetStatus(CriaStatus(w));
    return w;
  }

private:
  static TOKA_EMP_TMOVSTATUS_PADRAOMGR* CriaStatus(TComponent* prOwner);
};

// Readings of SPED profile A: ECF documents (C460) and their items (C470).
class TDadosScriptRedZPerfilA : public TDadosScriptRedZPadrao {
  KVT_CLASS(TDadosScriptRedZPerfilA, TDadosScriptRedZPadrao)

public:
  using TDadosScriptRedZPadrao::TDadosScriptRedZPadrao;
  static TDadosScriptRedZPerfilA* CreateMgr(TComponent* prOwner, int prCodEmp) {
    return CriaBuilder<TDadosScriptRedZPerfilA>(prOwner, prCodEmp);
  }
  // The base's reset, then the new item rate emptied.
  void InicializaVariavies() override;

  TROCA_EXPRESSAO(AliqICMSNova470)  // the new rate, once the item update is built
  bool FAplicouChave = false;       // the item update was appended for the current row

  // The item update of the row and, after it, the documents' PIS/COFINS, the by-rate and by-CFOP
  // rows rebuilt from the items with their links, the readings' totals.
  void SetScriptRedZC470();
  // The documents' PIS/COFINS totals from their items.
  void SetScriptRedZAtualizaC460();
  // The by-rate rows of the readings concerned, dropped and made again from the items.
  void SetScriptDeleteVariasAliquotasICMS();
  void SetScriptInsertVariasAliquotasICMS();
  // Records the readings' old by-CFOP rows in the work table and inserts the new ones.
  void SetScriptInsertVariasCFOP() override;
  // The new by-CFOP rows: the items summed per reading, nature and rate (pass 0: the items of the
  // row's filters, with its zeroing actions; pass 1, with a NCM, rate or CEST filter: every other
  // item, amounts kept).
  std::string GetSelectInsertVariasCFOP(const std::string& prChave, bool prFiltroCfop, bool prInsert) override;
  // The exempt and other select items (aliases BDISENTASICMS, BDOUTRASICMS).
  void SetCamposIsentasOutrasICMS(std::string& prSqlIsentasICMS, std::string& prSqlOutrasICMS, bool prAliqZerada);

private:
  // The readings' rate condition " and ((exists ... = X)) or (exists ... = X))) " on prApelido
  // (redzaux or item); empty without X.
  TTextoSQL CondicaoLeituraAliq(const TTextoSQL& prAliq, TTextoSQL::TTrecho prApelido) const;
  // AliqICMSNova470, else the row's rate filter; or empty.
  TTextoSQL AliqLeituras() const;
  bool AplicaAcoesPISCofins() const;
  void CamposIsentasOutras(TTextoSQL& prIsentas, TTextoSQL& prOutras, bool prAliqZerada) const;
  // The row's NCM, CEST and rate filters on the items as one condition (empty without any).
  TTextoSQL FiltrosItemPasso0() const;
  // One pass of the new by-CFOP rows, and the whole select.
  TTextoSQL PassoVarCFOP(int prPasso, int prChave, bool prFiltroCfop, bool prInsert);
  TTextoSQL SelectInsertVariasCFOP(int prChave, bool prFiltroCfop, bool prInsert);
};

// Readings of SPED profiles B and C: item totals (C425, by rate, ISS) and C490.
class TDadosScriptRedZPerfilB : public TDadosScriptRedZPadrao {
  KVT_CLASS(TDadosScriptRedZPerfilB, TDadosScriptRedZPadrao)

public:
  using TDadosScriptRedZPadrao::TDadosScriptRedZPadrao;
  static TDadosScriptRedZPerfilB* CreateMgr(TComponent* prOwner, int prCodEmp) {
    return CriaBuilder<TDadosScriptRedZPerfilB>(prOwner, prCodEmp);
  }
  // The base's reset, then the by-rate and C490 rates emptied; the three applied flags stay (each
  // item-total update clears its own).
  void InicializaVariavies() override;

  TROCA_EXPRESSAO(AliqICMSVARALIQ)  // the rate the by-rate statements compare with
  TROCA_EXPRESSAO(AliqICMSC490)     // the rate last written into the C490 rows
  bool FAplicouChave = false;       // the C425 update was appended
  bool FAplicouChaveAliq = false;   // the C425 by-rate update was appended
  bool FAplicouChaveISS = false;    // the C425 ISS update was appended
  int FInicioLinha = -1;            // where the current row's statements begin in the list

  // ---- item totals: the row's actions on the untaxed, by-rate and ISS item totals
  void SetScriptRedZC425();
  void SetScriptRedZC425Aliq();
  void SetScriptRedZC425AliqISS();
  // ---- moves between totals after a rate change, by-rate rows and header totals
  // New by-rate rows for the positive rates now found among the untaxed items, and those items
  // copied under the by-rate row of their own rate.
  void SetScriptInsertC425ParaC425Aliq();
  // The untaxed items copied under a by-rate row deleted.
  void SetScriptDeleteC425Antigo();
  // Zero-rate items moved into the untaxed total the row's post-in action names, the by-rate rows
  // recomputed and those left without items deleted.
  void SetScriptMoveC425_DeleteVarAliqZerada();
  // The by-rate rows recomputed from their items.
  void SetScriptAtualizaVarAliq();
  // The reading's exempt, ST and not-taxed totals from its untaxed items (0 when none).
  void SetScriptAtualizaCapa();
  // ---- by-CFOP rows from the item totals
  // Records the readings' by-CFOP rows and inserts new ones grouped by reading, nature and rate.
  void SetScriptInsertVariasCFOP() override;
  // The item-total SELECT of the new by-CFOP rows (arguments ignored).
  std::string GetSelectInsertVariasCFOPC425(const std::string& prChave, bool prFiltroCfop, bool prInsert);
  // The C490 SELECT of the new by-CFOP rows (arguments ignored).
  std::string GetSelectInsertVariasCFOP(const std::string& prChave, bool prFiltroCfop, bool prInsert) override;
  // The exempt and other select items over the summed value column prCampoValor ("C425.BDVLRACU"
  // or "C490.bdvlroper").
  void SetCamposIsentasOutrasICMS(std::string& prSqlIsentasICMS, std::string& prSqlOutrasICMS,
                                  const std::string& prCampoValor);
  // ---- C490
  void SetScriptRedZC490();
  // ---- consolidation of several by-rate rows of one rate (no caller in the period run)
  void SetScriptAtualizaVariasAliquotasICMS();
  void SetScriptAgrupaValoresPrimeiraAliquota();
  void SetScriptAlteraOrdemICMSC425Aliq();
  void SetScriptDeleteVariasAliquotasAntigas();

private:
  // The entry WHERE text with "where" turned into "and".
  TTextoSQL WhereEntrada() const;
  // The reading sub-select restricted by the entry WHERE text (prChaveRedz: the key range on redz).
  TTextoSQL LeiturasWhereEntrada(bool prChaveRedz) const;
  // "exists (...)": the reading of prApelido is selected for the run (prTabelaTrabalho: the run's
  // work table, else the entry WHERE text), with the by-CFOP rate join when asked.
  TTextoSQL ClausulaLeitura(TTextoSQL::TTrecho prApelido, bool prTabelaTrabalho, bool prChaveRedz,
                            bool prJuncaoAliqCFOP) const;
  // The row's item filters on an item-total alias (PIS/COFINS test, NCM list, CEST, product,
  // CSTs, rate, nature, value).
  TTextoSQL FiltrosItemTotal(TTextoSQL::TTrecho prApelido, bool prICMS) const;
  // Its part that picks items by product (PIS/COFINS test, NCM list, CEST, product, PIS/COFINS CST).
  TTextoSQL FiltrosProdutoItemTotal(TTextoSQL::TTrecho prApelido) const;
  // R of the statements that move items: AliqICMSVARALIQ, else the row's rate filter.
  TTextoSQL AliqVarAliq() const;
  TTextoSQL CondicaoAliqMovimento(TTextoSQL::TTrecho prApelido) const;
  // The order of the untaxed total the zero-rate items go to (0: they stay).
  int OrdemTotalAliqZerada() const;
  void CamposIsentasOutras(TTextoSQL& prIsentas, TTextoSQL& prOutras, bool prC490) const;
  TTextoSQL SelectC425() const;
  TTextoSQL SelectC490() const;
  TTextoSQL UpdateItemTotal(TTextoSQL::TTrecho prTabela, bool prISS, bool prChaveRedz, bool& prAplicou);
};

// The by-CFOP rows alone, for companies without a SPED ICMS configuration.
class TDadosScriptRedZVarCFOP : public TDadosScriptRedZPadrao {
  KVT_CLASS(TDadosScriptRedZVarCFOP, TDadosScriptRedZPadrao)

public:
  using TDadosScriptRedZPadrao::TDadosScriptRedZPadrao;
  static TDadosScriptRedZVarCFOP* CreateMgr(TComponent* prOwner, int prCodEmp) {
    return CriaBuilder<TDadosScriptRedZVarCFOP>(prOwner, prCodEmp);
  }

  TROCA_CAMPO(bool, PossuiCCAuto)  // the company has an automatic cost-centre plan for the period
  bool FAplicouChave = false;      // the nature update was appended for the current row

  // The status rows and the nature update of the selected readings' by-CFOP rows.
  void SetScriptRedZVarCFOP();

  // ==== gap: the automatic cost-centre plan of the readings ====
  // The call of the automatic cost-centre procedure for the changed by-CFOP rows (movement REDZ) of
  // the run prDono. It waits for the stored-entries form of that procedure (typed arguments over a
  // connection-private table of the rows' keys): until then nothing is appended and the run is not
  // told that the plan may be applied.
  void SetScriptLancaPlanoCCAutomatico(TComponent* prDono);
  // ==== end of the gap ====
};

}  // namespace escrita
