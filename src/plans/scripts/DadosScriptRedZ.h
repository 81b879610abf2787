#pragma once
// The builders of the stored Redução Z readings for one matched plan row: the common base (the
// row's action expressions, the reading status manager, the run inputs) and the three builders of
// profile A (ECF items), profile B (item totals, C490) and the by-CFOP rows alone.

#include <string>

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

  // ==== asked for by the plan manager's Reducao Z family (…DBMGRScriptsRedZ.cpp) ====
  // The Simples Nacional base statements of the matched readings. Minimal until the builder's
  // statements are written: nothing is appended.
  void SetBasesSimplesNacional();
  // ==== end of what the Reducao Z family asks for ====

protected:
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

  // ==== asked for by the plan manager's Reducao Z family (…DBMGRScriptsRedZ.cpp) ====
  // The update of the printer-document items. Minimal until written: nothing is appended.
  void SetScriptRedZC470();
  // ==== end of what the Reducao Z family asks for ====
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

  // ==== asked for by the plan manager's Reducao Z family (…DBMGRScriptsRedZ.cpp) ====
  // The statements of the item totals, the totals by rate, the header, the lines by CFOP and the
  // analytical rows, in the order the family asks for them. Minimal until written: nothing is
  // appended and no applied flag is set.
  void SetScriptRedZC425();
  void SetScriptRedZC425Aliq();
  void SetScriptRedZC425AliqISS();
  void SetScriptInsertC425ParaC425Aliq();
  void SetScriptDeleteC425Antigo();
  void SetScriptMoveC425_DeleteVarAliqZerada();
  void SetScriptAtualizaCapa();
  void SetScriptDeleteVariasCFOPNaoContabilizadas(const TTextoSQL& prAliqC490);
  void SetScriptInsertVariasCFOP();
  void SetScriptRedZPISCOFVarCFOP(bool prPrimeiro);
  void SetScriptAlteraOrdemVarCFOPOnline();
  void SetScriptAlteraOrdemVarCFOPCentroDeCusto();
  void SetScriptDeleteVarCFOPRegAntigoContabilizado();
  void SetScriptRedZC490();
  // ==== end of what the Reducao Z family asks for ====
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

  // ==== asked for by the plan manager's Reducao Z family (…DBMGRScriptsRedZ.cpp) ====
  // The nature update of the lines by CFOP, and the automatic cost-centre call of the run prDono.
  // Minimal until written: nothing is appended.
  void SetScriptRedZVarCFOP();
  void SetScriptLancaPlanoCCAutomatico(TComponent* prDono);
  // ==== end of what the Reducao Z family asks for ====
};

}  // namespace escrita
