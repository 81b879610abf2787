#pragma once
// TSQLRelConfValoresPISCofins: the PIS/COFINS conference. For the companies and period given it
// fills one dataset per movement kind (incoming and outgoing notes, services issued and received,
// other documents of acquisition and of revenue, real-estate payments, Redução Z readings) with the
// bases and values each document carries, the master list of the companies present, and the
// totals by CST, CFOP, nature of revenue or credit and NCM, PIS and COFINS each under its own CST.
// The documents of the period are first written to the connection's TMP_TLANCAMENTOS; a cash-regime
// company's term documents come in through their payments of the period only. Two other models give
// one dataset each: the cost-centre shares of the items, and a spreadsheet of every kind's lines.

#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "reports/conference/uSQLRelConfValores.h"

namespace escrita {

class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TLancamentoServicoMGR;
class TOKA_EMP_TMOVDEMAISDOC_F100MGR;
class TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR;
class TOKA_EMP_TREDZMGR;
class TOKA_EMP_TDOCECFMGR;
class TOKA_EMP_TREDZC425MGR;
class TSQLMGR;

enum TTipoTotalRelatorio : int {
  ttrMovimento,
  ttrTotalCST,
  ttrTotalCFOP,
  ttrNatRec,
  ttrNatCred,
  ttrTotalSomenteCFOP,
  ttrTotalSomenteNCM,
  ttrTotalNcmCstNat,
  ttrTotalNcmCst
};

class TSQLRelConfValoresPISCofins : public TSQLRelConfValores {
public:
  explicit TSQLRelConfValoresPISCofins(TComponent* prOwner);
  ~TSQLRelConfValoresPISCofins() override;

  // Fills the datasets of the model chosen. The cost-centre and spreadsheet models are refused
  // (Exception, before any statement) when no movement kind they read is checked.
  void Execute() override;
  void GravaCodigosEmpresa() override;
  std::string GetWhereEmpresaCabecalho(const std::string& prAlias) override;
  void SetMasterSourceMasterFields();

  // The session rows of the checked kinds (TMP_TLANCAMENTOS emptied first).
  void SetLancamentosTMP();
  std::string GetInsertTMPEntrada() const;
  std::vector<std::string> GetInsertTMPSaida() const;
  std::vector<std::string> GetInsertTMPSer(int prTipo) const;
  std::vector<std::string> GetInsertTMPDemDoc() const;
  // The block that fills TMP_TERCEIRO_TROCA with the participants of the checked kinds (empty text
  // when none is checked).
  std::string GetSQLTabelaTempParticipante() const;
  std::string GetCampoNatRec(bool prCabecalho) const;

  // The statement of each movement kind for a total kind ("first 0" when the kind is off).
  std::string GetSQLEntrada(TTipoTotalRelatorio prTipo);
  std::string GetSQLSaida(TTipoTotalRelatorio prTipo);
  std::string GetSQLServicoEmit(TTipoTotalRelatorio prTipo);
  std::string GetSQLServicoRec(TTipoTotalRelatorio prTipo);
  std::string GetSQLDemaisDocAquisicao(TTipoTotalRelatorio prTipo);
  std::string GetSQLDemaisDocReceita(TTipoTotalRelatorio prTipo);
  std::string GetSQLOperacoesImob(TTipoTotalRelatorio prTipo);
  std::string GetSQLReducaoZ(TTipoTotalRelatorio prTipo);
  // The Redução Z totals: per reading without item totals and ECF document, its items' sums
  // (opened in DAODocECF); per reading and partial totaliser of its item totals (in DAOC425).
  std::string GetSQLTotaisRedZ();
  std::string GetSQLTotaisRedZC425();

  // The cost-centre model: one row per cost-centre share of each item of incoming notes (1) and
  // services taken (3), and of each other document of acquisition, PIS and COFINS at the company's
  // rates on the share.
  std::string GetSQLMovimentoCC(int prCodMov);
  std::string GetSQLEntradaDetCC() { return GetSQLMovimentoCC(1); }
  std::string GetSQLServicoDetCC() { return GetSQLMovimentoCC(3); }
  std::string GetSQLDemaisDocDetCC();

  // The statements of the spreadsheet model (empty when the kind is off): one row per detail line
  // in the same 25 columns, the document's value on the first line of each item only.
  std::string GetSQLEntrada_xlsx();
  std::string GetSQLSaida_xlsx();
  std::string GetSQLServico_xlsx(int prTipo);    // 0 issued, 1 received
  std::string GetSQLDemaisDoc_xlsx(int prInd);   // 1 acquisition, 0 revenue
  std::string GetSQLOperacoesImob_xlsx();
  std::string GetSQLReducaoZ_xlsx();

  // The totals datasets, each rebuilt (empty when its box is off).
  void GravaTotaisCST();
  void GravaTotaisCFOP();
  void GravaTotaisSomenteCFOP();
  void GravaTotaisNatRec();
  void GravaTotaisNatCre();
  void GravaTotaisSomenteNCM();
  void GravaTotaisNcmCst();
  void GravaTotaisNcmCstNatRec();
  void GravaTotaisNcmCstNatCre();

  TLancamentoSaidaMGR* GetDAOMovSai() const { return FDAOMovSai; }
  TLancamentoEntradaMGR* GetDAOMovEnt() const { return FDAOMovEnt; }
  TLancamentoServicoMGR* GetDAOMovSerEmit() const { return FDAOMovSerEmit; }
  TLancamentoServicoMGR* GetDAOMovSerRec() const { return FDAOMovSerRec; }
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* GetDAODemaisDocAq() const { return FDAODemaisDocAq; }
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* GetDAODemaisDocRec() const { return FDAODemaisDocRec; }
  TOKA_EMP_TREDZMGR* GetDAOReducaoZ() const { return FDAOReducaoZ; }
  TOKA_EMP_TDOCECFMGR* GetDAODocECF() const { return FDAODocECF; }
  TOKA_EMP_TREDZC425MGR* GetDAOC425() const { return FDAOC425; }
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* GetOperacoesImob() const { return FOperacoesImob; }
  TClientDataSet* GetClientDataSetTotalCST() const { return FClientDataSetTotalCST; }
  TClientDataSet* GetClientDataSetTotalCFOP() const { return FClientDataSetTotalCFOP; }
  TClientDataSet* GetClientDataSetTotalSomenteCFOP() const { return FClientDataSetTotalSomenteCFOP; }
  TClientDataSet* GetClientDataSetTotalNatRec() const { return FClientDataSetTotalNatRec; }
  TClientDataSet* GetClientDataSetTotalNatCre() const { return FClientDataSetTotalNatCre; }
  TClientDataSet* GetClientDataSetTotalSomenteNCM() const { return FClientDataSetTotalSomenteNCM; }
  TClientDataSet* GetClientDataSetTotalNcmCstNatRec() const { return FClientDataSetTotalNcmCstNatRec; }
  TClientDataSet* GetClientDataSetTotalNcmCstNatCre() const { return FClientDataSetTotalNcmCstNatCre; }
  TClientDataSet* GetClientDataSetTotalNcmCst() const { return FClientDataSetTotalNcmCst; }
  TTipoModeloRelPisCofins GetModeloRel() const { return FModeloRel; }

  // A manager or dataset handed in replaces the builder's one without freeing it; the builder frees
  // the one it holds when it goes.
  void SetDAOMovEnt(TLancamentoEntradaMGR* p) { FDAOMovEnt = p; }
  void SetDAOMovSai(TLancamentoSaidaMGR* p) { FDAOMovSai = p; }
  void SetDAOMovSerEmit(TLancamentoServicoMGR* p) { FDAOMovSerEmit = p; }
  void SetDAOMovSerRec(TLancamentoServicoMGR* p) { FDAOMovSerRec = p; }
  void SetDAODemaisDocAq(TOKA_EMP_TMOVDEMAISDOC_F100MGR* p) { FDAODemaisDocAq = p; }
  void SetDAODemaisDocRec(TOKA_EMP_TMOVDEMAISDOC_F100MGR* p) { FDAODemaisDocRec = p; }
  void SetDAOReducaoZ(TOKA_EMP_TREDZMGR* p) { FDAOReducaoZ = p; }
  void SetDAODocECF(TOKA_EMP_TDOCECFMGR* p) { FDAODocECF = p; }
  void SetDAOC425(TOKA_EMP_TREDZC425MGR* p) { FDAOC425 = p; }
  void SetOperacoesImob(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* p) { FOperacoesImob = p; }
  void SetImpNotasDifVal(TCheckBox_Padrao_KVT* p) { FImpNotasDifVal = p; }
  void SetImpNotasSemProd(TCheckBox_Padrao_KVT* p) { FImpNotasSemProd = p; }
  void SetImpNotasSemVal(TCheckBox_Padrao_KVT* p) { FImpNotasSemVal = p; }
  void SetTotRedZ(TCheckBox_Padrao_KVT* p) { FTotRedZ = p; }
  void SetNaoImpValZeradoRedZ(TCheckBox_Padrao_KVT* p) { FNaoImpValZeradoRedZ = p; }
  void SetNotasNatRec(TCheckBox_Padrao_KVT* p) { FNotasNatRec = p; }
  void SetNotasDistorcoes(TCheckBox_Padrao_KVT* p) { FNotasDistorcoes = p; }
  void SetMovimentoFiliais(TCheckBox_Padrao_KVT* p) { FMovimentoFiliais = p; }
  void SetSepararSCP(TCheckBox_Padrao_KVT* p) { FSepararSCP = p; }
  void SetTotCFOP(TCheckBox_Padrao_KVT* p) { FTotCFOP = p; }
  void SetTotCST(TCheckBox_Padrao_KVT* p) { FTotCST = p; }
  void SetTotCST_CFOP(TCheckBox_Padrao_KVT* p) { FTotCST_CFOP = p; }
  void SetTotNatCreDeb(TCheckBox_Padrao_KVT* p) { FTotNatCreDeb = p; }
  void SetTotNCM(TCheckBox_Padrao_KVT* p) { FTotNCM = p; }
  void SetTotNCM_CST(TCheckBox_Padrao_KVT* p) { FTotNCM_CST = p; }
  void SetTotNCM_CST_NatCreDeb(TCheckBox_Padrao_KVT* p) { FTotNCM_CST_NatCreDeb = p; }
  void SetModeloRel(TTipoModeloRelPisCofins p) { FModeloRel = p; }
  void SetLanRET(TCheckBox_Padrao_KVT* p) { FLanRET = p; }
  void SetNaoLevaSpedCont(TCheckBox_Padrao_KVT* p) { FNaoLevaSpedCont = p; }
  // The CFOP and other-document type filters of the cost-centre model (a code or a selection; none:
  // no filter).
  void SetCODNAT(TEdit_Codigo_Search_KVT* p) { FCODNAT = p; }
  void SetCODTIPODOC(TEdit_Codigo_Search_KVT* p) { FCODTIPODOC = p; }
  TEdit_Codigo_Search_KVT* GetCODNAT() const { return FCODNAT; }
  TEdit_Codigo_Search_KVT* GetCODTIPODOC() const { return FCODTIPODOC; }

  // The steps of the conference model, for the progress of a caller.
  static constexpr int cPassosConferencia = 20;

private:
  // Company condition of the session inserts on prAlias (head offices' branches with MovimentoFiliais).
  std::string CondEmpresaSessao(const std::string& prAlias) const;
  // " first 0 " when prLigado is false.
  static std::string Primeiros(bool prLigado) { return prLigado ? std::string() : std::string(" first 0 "); }
  std::string JuncaoSCP(const std::string& prAlias) const;
  std::string JuncaoNatureza() const;
  // Opens prSQL in prDao (the reference month of the start set first).
  void Abre(TDAOFactory* prDao, const std::string& prSQL);
  void Passo(const std::string& prRotulo, int prProgresso);
  void ExecutePlanilha();
  void ExecuteCentroCusto();
  // The condition of a code filter on prCampo (empty: none typed nor selected).
  static std::string CondicaoCodigo(const TEdit_Codigo_Search_KVT* prEdit, const std::string& prCampo);
  void RecriaTotais();
  // Merges the open result of FDaoTotais into prDados.
  void GravaClientAux(TClientDataSet* prDados, const std::vector<std::string>& prChave, bool prSempreContab);
  void Totaliza(TClientDataSet* prDados, TCheckBox_Padrao_KVT* prCaixa, const std::vector<std::string>& prChave,
                const std::vector<std::pair<TDAOFactory*, std::string>>& prConsultas, bool prSempreContab);
  void MarcaGrupos(TClientDataSet* prDados, const std::string& prFlag, const std::vector<std::string>& prGrupo,
                   bool prSoComCFOP);

  TLancamentoSaidaMGR* FDAOMovSai = nullptr;
  TLancamentoEntradaMGR* FDAOMovEnt = nullptr;
  TSQLMGR* FDaoTotais = nullptr;
  TCheckBox_Padrao_KVT* FImpNotasDifVal = nullptr;
  TCheckBox_Padrao_KVT* FImpNotasSemProd = nullptr;
  TCheckBox_Padrao_KVT* FImpNotasSemVal = nullptr;
  TClientDataSet* FClientDataSetTotalCST = nullptr;
  TClientDataSet* FClientDataSetTotalCFOP = nullptr;
  TClientDataSet* FClientDataSetTotalSomenteCFOP = nullptr;
  TClientDataSet* FClientDataSetTotalNatCre = nullptr;
  TClientDataSet* FClientDataSetTotalNatRec = nullptr;
  TClientDataSet* FClientDataSetTotalSomenteNCM = nullptr;
  TClientDataSet* FClientDataSetTotalNcmCstNatRec = nullptr;
  TClientDataSet* FClientDataSetTotalNcmCstNatCre = nullptr;
  TClientDataSet* FClientDataSetTotalNcmCst = nullptr;
  TLancamentoServicoMGR* FDAOMovSerRec = nullptr;
  TLancamentoServicoMGR* FDAOMovSerEmit = nullptr;
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FDAODemaisDocRec = nullptr;
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FDAODemaisDocAq = nullptr;
  TOKA_EMP_TREDZMGR* FDAOReducaoZ = nullptr;
  TOKA_EMP_TDOCECFMGR* FDAODocECF = nullptr;
  TCheckBox_Padrao_KVT* FTotRedZ = nullptr;
  TOKA_EMP_TREDZC425MGR* FDAOC425 = nullptr;
  TCheckBox_Padrao_KVT* FNaoImpValZeradoRedZ = nullptr;
  TCheckBox_Padrao_KVT* FNotasNatRec = nullptr;
  TCheckBox_Padrao_KVT* FNotasDistorcoes = nullptr;
  TCheckBox_Padrao_KVT* FMovimentoFiliais = nullptr;
  TStringListSQL* FListaSQL = nullptr;
  TCheckBox_Padrao_KVT* FSepararSCP = nullptr;
  TCheckBox_Padrao_KVT* FTotCFOP = nullptr;
  TCheckBox_Padrao_KVT* FTotCST = nullptr;
  TCheckBox_Padrao_KVT* FTotCST_CFOP = nullptr;
  TCheckBox_Padrao_KVT* FTotNatCreDeb = nullptr;
  TCheckBox_Padrao_KVT* FTotNCM = nullptr;
  TCheckBox_Padrao_KVT* FTotNCM_CST = nullptr;
  TCheckBox_Padrao_KVT* FTotNCM_CST_NatCreDeb = nullptr;
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* FOperacoesImob = nullptr;
  TTipoModeloRelPisCofins FModeloRel = ttmConferencia;
  TComponent* AOwner = nullptr;
  TCheckBox_Padrao_KVT* FLanRET = nullptr;
  TCheckBox_Padrao_KVT* FNaoLevaSpedCont = nullptr;
  TEdit_Codigo_Search_KVT* FCODNAT = nullptr;
  TEdit_Codigo_Search_KVT* FCODTIPODOC = nullptr;
};

}  // namespace escrita
