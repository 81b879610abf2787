#pragma once
// The builder of the fiscal item lines of stored entries (and of the document-register rows that
// stand for them) for one matched plan row: the row's action expressions, what each does to the
// values the on-line accounting posts, and the run inputs.

#include <memory>
#include <string>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {
class TDadosScriptSped;         // used by the plan manager's calls at the end of the class
class TDadosScriptRetencaoSer;  // used by the plan manager's calls at the end of the class

class TDadosScriptSimplesNacional;
class TOKA_EMP_TMOVSTATUS_PADRAOMGR;
class TTipoIntImp;

class TDadosScriptItemLancamento : public TDadosScriptPadrao_DAOFactory {
  KVT_CLASS(TDadosScriptItemLancamento, TDadosScriptPadrao_DAOFactory)

public:
  using TDadosScriptPadrao_DAOFactory::TDadosScriptPadrao_DAOFactory;
  ~TDadosScriptItemLancamento() override;

  // The builder of the company and kind, owned by prOwner, with the status manager of the kind
  // (entries, services, else exits) and its filter object.
  static TDadosScriptItemLancamento* CreateMgr(TComponent* prOwner, int prCodEmp, TTipoLancTroca prTipoLan);

  // At creation: row key, SPED setting, company, flags and value actions zeroed, the ISS
  // expressions emptied and every handed reference forgotten.
  bool Inicializa() override;
  // Starts a plan row: table, ICMS, ST, IPI, PIS and COFINS expressions, nature and new rate
  // emptied, row key 0, zero flags false and the ICMS, ST, IPI, PIS and COFINS actions taoNenhum.
  // The ISS, FCP, concurrent-ICMS, ST-not-taxed, ICMS-withheld and base-reduction expressions and
  // the payment condition keep the previous row's values unless the caller sets them again.
  void InicializaVariaveis();

  std::string FTableName;                                 // item table of the entry kind
  TROCA_CAMPO(TDAOFactory*, DAOEmpresaSQL)                // handed: the company row
  TROCA_CAMPO(int, ChaveTroca)
  TDadosScriptSimplesNacional* FDadosScriptSimplesNacional = nullptr;  // owned, created on need
  TROCA_EXPRESSAO(AliqST)
  TROCA_CAMPO(std::string, CodNat)  // the new nature, decimal digits
  TROCA_EXPRESSAO(VlrST)
  TROCA_EXPRESSAO(VALNTRIBST)
  TROCA_EXPRESSAO(ICMSRETENT)
  TROCA_EXPRESSAO(BICMSCONC)
  TROCA_EXPRESSAO(ALIQICMSCONC)
  TROCA_EXPRESSAO(VLRICMSCONC)
  TROCA_EXPRESSAO(BaseST)
  TROCA_EXPRESSAO(AliqICMS)
  TROCA_EXPRESSAO(VlrIPI)
  TROCA_EXPRESSAO(BaseIPI)
  TROCA_EXPRESSAO(CodCSTICMS)
  TROCA_EXPRESSAO(VlrICMS)
  TROCA_EXPRESSAO(BaseICMS)
  TROCA_EXPRESSAO(RedBaseICMS)
  TROCA_CAMPO(bool, AlterarSomenteNatureza)
  TROCA_CAMPO(TStringList*, ListaSqlTroca)             // handed
  TROCA_EXPRESSAO(WhereSql)
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed
  TROCA_CAMPO(int, CodConfICMSSped)                    // the company's BDCODCONFICMSSPED
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)        // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)           // handed
  TROCA_CAMPO(int, CodEmp)
  TROCA_CAMPO(TTipoIntImp*, TipoIntImp)                // handed
  TROCA_CAMPO(TOKA_EMP_TMOVSTATUS_PADRAOMGR*, Status)  // the status manager CreateMgr made (owned)
  TROCA_EXPRESSAO(VlrPIS)
  TROCA_EXPRESSAO(VlrCofins)
  TROCA_EXPRESSAO(VlrISS)
  TROCA_EXPRESSAO(AliqISS)
  TROCA_EXPRESSAO(BaseISS)
  TROCA_EXPRESSAO(IsentasISS)
  TROCA_EXPRESSAO(OutrasISS)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrPIS)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrCofins)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrISS)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrST)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVALNTRIBST)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoICMSRETENT)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrIPI)
  TROCA_CAMPO(TAcaoTrocaOnline, AcaoVlrICMS)
  TAcaoTrocaOnline FAcaoVlrRETPIS = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETCOF = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETCSLL = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETIRRF = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETINSS = taoNenhum;
  TAcaoTrocaOnline FAcaoVlrRETISS = taoNenhum;
  TROCA_EXPRESSAO(AliqICMSNovaItem)  // the rate the selected items carry when the statement runs
  bool FZerarVlrContab = false;      // zero the items' accounting value
  TROCA_CAMPO(TNCMMGR*, DAONCM)      // handed
  TROCA_CAMPO(bool, ZerarIMPSP)      // zero the SP substitute-tax amounts
  std::unique_ptr<TFiltro> FFiltro;  // owned
  TROCA_EXPRESSAO(VlrFCPOP)
  bool FAplicouChave = false;        // the last entry operation produced its statements
  std::string FCodnatrendIRRFser;    // written by the plan manager on the service path
  TROCA_CAMPO(int, CondPgto)         // new payment condition; 0: none
  bool FPossuiCCAuto = false;        // the company has an automatic cost-centre plan

  // Replaces the filter object (the previous one is freed).
  void SetFiltro(std::unique_ptr<TFiltro> prValor) { FFiltro = std::move(prValor); }

  // ==== called by the plan manager's scripts of stored item lines: declared there, bodies minimal
  // (they append nothing) until this builder's own statements replace them ====
  // Records per tax what the on-line accounting must do (the SPED builder's PIS/COFINS for goods,
  // the withholding builder's six withholdings; either may be absent).
  void DefineAcoesTrocaOnlineAcaoItemLanc(TDadosScriptSped* prDadosScriptSped, TDadosScriptRetencaoSer* prRetSer) {
    (void)prDadosScriptSped;
    (void)prRetSer;
  }
  // The Simples Nacional base statements (prAcaoItemLanc: the item-level path).
  void SetBasesSimplesNacional(bool prAcaoItemLanc) { (void)prAcaoItemLanc; }
  // The item statements of a row applied at item level (prRetSer: the row's withholding builder).
  void SetScriptItemLancamentoAcaoItemLanc(TDadosScriptRetencaoSer* prRetSer) { (void)prRetSer; }
  // The removal of the auxiliary rows ("DIF" rate differential, "ANT" anticipation) the new nature
  // no longer asks for.
  void ExcluirLancamentosAuxiliares(const std::string& prSufixoLan) { (void)prSufixoLan; }
  // The automatic cost-centre plan; prOwner is the period run.
  void SetScriptLancaPlanoCCAutomatico(TComponent* prOwner) { (void)prOwner; }
  // ==== end of the calls of the plan manager's scripts of stored item lines ====
};

}  // namespace escrita
