#pragma once
// Product lines of goods item lines (OKA_EMP_TMOVPROENT, OKA_EMP_TMOVPROSAI): one product of an item
// line with its quantity, values and per-tax detail, keyed by company, entry key, item order and
// product order; the key rungs of the tables that hang on an item line or on a product line; and
// the manager of the rules both sides share (totals, shared rates, the accounting-value check, the
// review of an imported line and the CST codes learned per product).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;
class TEdit_Percentual_Padrao_KVT;
class TVarAliqICMSMGR;
class TSQLMGR;
class TOKA_BASE_TTABCSTPADRAOMGR;
class TOKA_BASE_TNATBCPISCOFINSMGR;
class TOKA_EMP_TOPMEDPADRAOMGR;
class TOKA_EMP_TMOVPROPADRAOGRFMGR;
class TOKA_EMP_TMOV_PADRAO_VINCBEMMGR;
class TOKA_EMP_TMOVPROPADRAOC177MGR;
class TOKA_EMP_TC171ENTMGR;
class TOKA_EMP_TMOVC180_1250MGR;
class TOKA_EMP_TMOVC181_1250MGR;
class TOKA_EMP_TMOVC185_1250MGR;
class TOKA_EMP_TMOVC186_1250MGR;
class TOKA_EMP_TMOVC380_1250MGR;
class TOKA_EMP_TMOVSTC176MGR;
class TOKA_EMP_TMOVPROSAIC178MGR;
class TOKA_EMP_TC510MGR;
class TOKA_EMP_TD510MGR;

// ---- Item-key rung: tables that hang on one item line ------------------------------------------
class TDAOFactoryLancamentoItens_YK : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TDAOFactoryLancamentoItens_YK, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  int GetORDEM() { return FORDEM = FieldByName("BDORDEM").AsInteger(); }
  void SetORDEM(int prValor) {
    FORDEM = prValor;
    FieldByName("BDORDEM").SetAsInteger(prValor);
  }
  bool Inicializa() override;

protected:
  int FORDEM = 0;
};

class TDAOFactoryLancamentoItens_YKMGR : public TDAOFactoryLancamentoItens_YK {
  KVT_CLASS(TDAOFactoryLancamentoItens_YKMGR, TDAOFactoryLancamentoItens_YK)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YK)
  // The screen's item-order edit (handed, not owned).
  TCustomEdit* getEditORDEM() const { return FEditORDEM; }
  void setEditORDEM(TCustomEdit* prEdit) { FEditORDEM = prEdit; }
  bool Inicializa() override;

private:
  TCustomEdit* FEditORDEM = nullptr;
};

// ---- Product-key rung: tables that hang on one product line -------------------------------------
class TDAOFactoryLancamentoItensProduto : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TDAOFactoryLancamentoItensProduto, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  int GetORDEMPRO() { return FORDEMPRO = FieldByName("BDORDEMPRO").AsInteger(); }
  void SetORDEMPRO(int prValor) {
    FORDEMPRO = prValor;
    FieldByName("BDORDEMPRO").SetAsInteger(prValor);
  }
  bool Inicializa() override;

protected:
  int FORDEMPRO = 0;
};

class TDAOFactoryLancamentoItensProdutoMGR : public TDAOFactoryLancamentoItensProduto {
  KVT_CLASS(TDAOFactoryLancamentoItensProdutoMGR, TDAOFactoryLancamentoItensProduto)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensProduto)
  // The screen's product-code and product-order edits (handed, not owned).
  TEdit_Codigo_Search_KVT* GetEditCODPRO() const { return FEditCODPRO; }
  void SetEditCODPRO(TEdit_Codigo_Search_KVT* prEdit) { FEditCODPRO = prEdit; }
  TCustomEdit* GetEditORDEMPRO() const { return FEditORDEMPRO; }
  void SetEditORDEMPRO(TCustomEdit* prEdit) { FEditORDEMPRO = prEdit; }
  bool Inicializa() override;

private:
  TEdit_Codigo_Search_KVT* FEditCODPRO = nullptr;
  TCustomEdit* FEditORDEMPRO = nullptr;
};

// ---- Product line ----------------------------------------------------------------------------------
class TOKA_EMP_TMOVPROPADRAO : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAO, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)

  // Identification and classification.
  KVT_COLUNA_NOMES(INTEGER, GetORDEMPRO, SetORDEMPRO, "BDORDEMPRO")
  KVT_COLUNA_NOMES(INTEGER, GetORDEMPROORIG, SetORDEMPROORIG, "BDORDEMPROORIG")
  KVT_COLUNA_NOMES(INTEGER, GetCODPROD, SetCODPROD, "BDCODPROD")
  KVT_COLUNA_NOMES(INTEGER, GetCODCTA, SetCODCTA, "BDCODCTA")
  KVT_COLUNA_NOMES(INTEGER, GetCODPLAPADRAO, SetCODPLAPADRAO, "BDCODPLAPADRAO")
  KVT_COLUNA_NOMES(INTEGER, GetCODTPLA, SetCODTPLA, "BDCODTPLA")
  KVT_COLUNA_NOMES(INTEGER, GetCODFATCON, SetCODFATCON, "BDCODFATCON")
  KVT_COLUNA_NOMES(INTEGER, GetCodcest, SetCodcest, "BDCODCEST")
  KVT_COLUNA_NOMES(INTEGER, GetMotDesoneracao, SetMotDesoneracao, "BDMOTDESONERACAO")
  KVT_COLUNA_NOMES(INTEGER, GetMOTICMSSTDESON, SetMOTICMSSTDESON, "BDMOTICMSSTDESON")
  // CST codes: a Null written empties the column; an empty column reads 0.
  KVT_GET_INTEGER(GetCODCSTICMS, "BDCODCSTICMS") KVT_SET_VARIANT(SetCODCSTICMS, "BDCODCSTICMS")
  KVT_GET_INTEGER(GetCODCSTIPI, "BDCODCSTIPI") KVT_SET_VARIANT(SetCODCSTIPI, "BDCODCSTIPI")
  KVT_GET_INTEGER(GetCODCSTPIS, "BDCODCSTPIS") KVT_SET_VARIANT(SetCODCSTPIS, "BDCODCSTPIS")
  KVT_GET_INTEGER(GetCODCSTCOF, "BDCODCSTCOF") KVT_SET_VARIANT(SetCODCSTCOF, "BDCODCSTCOF")
  KVT_COLUNA_NOMES(STRING, GetMOVFISICO, SetMOVFISICO, "BDMOVFISICO")
  KVT_COLUNA_NOMES(STRING, GetPISCOFQTD, SetPISCOFQTD, "BDPISCOFQTD")
  KVT_COLUNA_NOMES(STRING, GetChaveSpedArq, SetChaveSpedArq, "BDCHAVESPED")
  // Quantity (keeps fractions) and values.
  KVT_COLUNA_NOMES(FLOAT, GetQTDITEM, SetQTDITEM, "BDQTDITEM")
  KVT_COLUNA_NOMES(CURRENCY, GetVLRITEM, SetVLRITEM, "BDVLRITEM")
  KVT_COLUNA_NOMES(CURRENCY, GetVLRDESC, SetVLRDESC, "BDVLRDESC")
  KVT_COLUNA_NOMES(CURRENCY, GetVLRFRETE, SetVLRFRETE, "BDVLRFRETE")
  KVT_COLUNA_NOMES(CURRENCY, GetVLRSEGURO, SetVLRSEGURO, "BDVLRSEGURO")
  KVT_COLUNA_NOMES(CURRENCY, GetVLRDESPACESSORIA, SetVLRDESPACESSORIA, "BDVLRDESPACESSORIA")
  KVT_COLUNA_NOMES(CURRENCY, GetVLRABATNT, SetVLRABATNT, "BDVLRABATNT")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrOriginalItem, SetVlrOriginalItem, "BDVLRORIGINALITEM")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrOriginalICMS, SetVlrOriginalICMS, "BDVLRORIGINALICMS")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrOriginalIPI, SetVlrOriginalIPI, "BDVLRORIGINALIPI")
  // Taxes: base, rate and value of each group.
  KVT_COLUNA_CURRENCY(BCICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(REDBCICMS)
  KVT_COLUNA_CURRENCY(VLRICMSDESON)
  KVT_COLUNA_CURRENCY(VLRCBENEF)
  KVT_COLUNA_CURRENCY(VLRICMSSTDESON)
  KVT_COLUNA_CURRENCY(BCST)
  KVT_COLUNA_CURRENCY(ALIQST)
  KVT_COLUNA_CURRENCY(VLRST)
  KVT_COLUNA_CURRENCY(BCICMSSTRET)
  KVT_COLUNA_CURRENCY(ALIQIMCSSTRET)
  KVT_COLUNA_CURRENCY(VLRICMSSTRET)
  KVT_COLUNA_CURRENCY(BCSTSUBSTITUIDO)
  KVT_COLUNA_CURRENCY(ALIQSTSUBSTITUIDO)
  KVT_COLUNA_CURRENCY(VLRSTSUBSTITUIDO)
  KVT_COLUNA_CURRENCY(BCICMSEFET)
  KVT_COLUNA_CURRENCY(ALIQICMSEFET)
  KVT_COLUNA_CURRENCY(VLRICMSEFET)
  KVT_COLUNA_CURRENCY(BCFCP)
  KVT_COLUNA_CURRENCY(ALQFCP)
  KVT_COLUNA_CURRENCY(VLRFCP)
  KVT_COLUNA_CURRENCY(BCFCPRETIDO)
  KVT_COLUNA_CURRENCY(ALIQFCPRETIDO)
  KVT_COLUNA_CURRENCY(FCPRETIDO)
  KVT_COLUNA_CURRENCY(BCFCPSTRET)
  KVT_COLUNA_CURRENCY(ALIQFCPSTRET)
  KVT_COLUNA_CURRENCY(VLRFCPSTRET)
  KVT_COLUNA_CURRENCY(ALIQCREDPRESUMIDO)
  KVT_COLUNA_CURRENCY(VLRCREDPRESUMIDO)
  KVT_COLUNA_CURRENCY(BCIPI)
  KVT_COLUNA_CURRENCY(ALIQIPI)
  KVT_COLUNA_CURRENCY(VLRIPI)
  KVT_COLUNA_CURRENCY(BCPIS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(BCCOFINS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_CURRENCY(BCISSQN)
  KVT_COLUNA_CURRENCY(ALIQISSQN)
  KVT_COLUNA_CURRENCY(VLRISSQN)
  // Monophasic ICMS: the base is a taxed quantity and the rate an amount per unit.
  KVT_COLUNA_NOMES(CURRENCY, GetBCICMSMono, SetBCICMSMono, "BDBCICMSMONO")
  KVT_COLUNA_NOMES(CURRENCY, GetAliqICMSMono, SetAliqICMSMono, "BDALIQICMSMONO")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrICMSMono, SetVlrICMSMono, "BDVLRICMSMONO")
  KVT_COLUNA_NOMES(CURRENCY, GetBCICMSMonoRet, SetBCICMSMonoRet, "BDBCICMSMONORET")
  KVT_COLUNA_NOMES(CURRENCY, GetAliqICMSMonoRet, SetAliqICMSMonoRet, "BDALIQICMSMONORET")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrICMSMonoRet, SetVlrICMSMonoRet, "BDVLRICMSMONORET")
  KVT_COLUNA_NOMES(CURRENCY, GetBCICMSMonoDif, SetBCICMSMonoDif, "BDBCICMSMONODIF")
  KVT_COLUNA_NOMES(CURRENCY, GetAliqICMSMonoDif, SetAliqICMSMonoDif, "BDALIQICMSMONODIF")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrICMSMonoDif, SetVlrICMSMonoDif, "BDVLRICMSMONODIF")
  KVT_COLUNA_NOMES(CURRENCY, GetBCICMSMonoRetAnt, SetBCICMSMonoRetAnt, "BDBCICMSMONORETANT")
  KVT_COLUNA_NOMES(CURRENCY, GetAliqICMSMonoRetAnt, SetAliqICMSMonoRetAnt, "BDALIQICMSMONORETANT")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrICMSMonoRetAnt, SetVlrICMSMonoRetAnt, "BDVLRICMSMONORETANT")

  // Set by the product import writer for the item import writer: 1 adds the line's PIS ST (COFINS
  // ST) to the item's accounting value whatever the company's setting; -1 not given.
  int GetSomaPISST() const { return FSomaPISST; }
  void SetSomaPISST(int prValor) { FSomaPISST = prValor; }
  int GetSomaCOFINSST() const { return FSomaCOFINSST; }
  void SetSomaCOFINSST(int prValor) { FSomaCOFINSST = prValor; }

  bool Inicializa() override;

protected:
  int FSomaPISST = -1;
  int FSomaCOFINSST = -1;
};

// CST codes and rates learned for one product during a review.
struct TCST {
  TCST(int prCodProd, int prCstIcms, int prCstIpi, int prCstPis, int prCstCofins, Currency prAliqIcms,
       Currency prAliqIpi, Currency prAliqPis, Currency prAliqCof, Currency prAliqIcmsSt)
      : codprod(prCodProd), cstIcms(prCstIcms), cstIpi(prCstIpi), cstPis(prCstPis), cstCofins(prCstCofins),
        AliqIcms(prAliqIcms), AliqIpi(prAliqIpi), AliqPis(prAliqPis), AliqCof(prAliqCof), AliqIcmsSt(prAliqIcmsSt) {}
  int codprod;
  int cstIcms, cstIpi, cstPis, cstCofins;
  Currency AliqIcms, AliqIpi, AliqPis, AliqCof, AliqIcmsSt;
  void SetcstIcms(int v) { cstIcms = v; }
  void SetcstIpi(int v) { cstIpi = v; }
  void SetcstPis(int v) { cstPis = v; }
  void SetcstCofins(int v) { cstCofins = v; }
  void SetAliqIcms(Currency v) { AliqIcms = v; }
  void SetAliqIpi(Currency v) { AliqIpi = v; }
  void SetAliqPis(Currency v) { AliqPis = v; }
  void SetAliqCof(Currency v) { AliqCof = v; }
  void SetAliqIcmsSt(Currency v) { AliqIcmsSt = v; }
};

class TOKA_EMP_TMOVPROPADRAOMGR : public TOKA_EMP_TMOVPROPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAOMGR, TOKA_EMP_TMOVPROPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAO)
  ~TOKA_EMP_TMOVPROPADRAOMGR() override;

  bool Inicializa() override;

  // ---- Members of the item line the products belong to ----
  void SetValorContab(double prValor) { FValorContab = prValor; }
  double GetValorContab() const { return FValorContab; }
  void SetValorDesconto(double prValor) { FValorDesconto = prValor; }
  // The rate-differential ICMS discount of the line being written (its share of the note's DIFAL),
  // given by the NF-e importer before each line; read by the plans' base composition.
  void SetDescontoIcmsDifal(Currency prValor) { FDescontoIcmsDifal = prValor; }
  Currency GetDescontoIcmsDifal() const { return FDescontoIcmsDifal; }
  void SetCFOP(int prCFOP) { FCFOP = prCFOP; }
  int GetCFOP() const { return FCFOP; }
  void SetNotaComplementar(bool prValor) { FNotaComplementar = prValor; }
  void SetTrataCST_060(bool prValor) { FTrataCST_060 = prValor; }
  bool GetTrataCST_060() const { return FTrataCST_060; }
  void SetVLRCREDICMSSN(Currency prValor) { FVLRCREDICMSSN = prValor; }
  Currency GetVLRCREDICMSSN() const { return FVLRCREDICMSSN; }
  void SetVerificaValorContabilTotProdutos(bool prValor) { FVerificaValorContabilTotProdutos = prValor; }
  bool GetVerificaValorContabilTotProdutos() const { return FVerificaValorContabilTotProdutos; }
  bool GetLancBloqExistente() const { return FLancBloqExistente; }

  // The several-rates rows of the item (handed, not owned).
  void SetVarAliqICMSDAO(TVarAliqICMSMGR* prMgr);
  TVarAliqICMSMGR* GetVarAliqICMSDAO() const { return FVarAliqICMSDAO; }
  // The company row and the nature-of-operation row of the entry being edited, read for the
  // BDSOMASTPROD / BDSOMAIPIPROD flags (handed, not owned).
  void SetDaoEmpresaLancamento(TDAOFactory* prDao);
  void SetDaoNaturezaLancamento(TDAOFactory* prDao);
  // The stored product lines against which an imported line is taken as a duplicate (handed).
  void SetDAOMovProdExistentesDAO(TDAOFactory* prDao);

  // ---- Satellites of the line (created and owned by the side managers, never aggregated by them) ----
  void SetDAOOperacoesMedicamentos(TOKA_EMP_TOPMEDPADRAOMGR* p) { FDAOOperacoesMedicamentos = p; }
  TOKA_EMP_TOPMEDPADRAOMGR* GetDAOOperacoesMedicamentos() const { return FDAOOperacoesMedicamentos; }
  void SetDaoGRF(TOKA_EMP_TMOVPROPADRAOGRFMGR* p) { FDaoGRF = p; }
  TOKA_EMP_TMOVPROPADRAOGRFMGR* GetDaoGRF() const { return FDaoGRF; }
  void SetDAOVINCBEM(TOKA_EMP_TMOV_PADRAO_VINCBEMMGR* p) { FDAOVINCBEM = p; }
  TOKA_EMP_TMOV_PADRAO_VINCBEMMGR* GetDAOVINCBEM() const { return FDAOVINCBEM; }
  void SetDAOC177(TOKA_EMP_TMOVPROPADRAOC177MGR* p) { FDAOC177 = p; }
  TOKA_EMP_TMOVPROPADRAOC177MGR* GetDAOC177() const { return FDAOC177; }

  // ---- Edits of the item line screen (handed, never owned) ----
  void SetEditBASEICMS(TEdit_Numerico_Padrao_KVT* e) { FEditBASEICMS = e; }
  void SetEditAliqICMS(TEdit_Percentual_Padrao_KVT* e) { FEditAliqICMS = e; }
  void SetEditVLRICMS(TEdit_Numerico_Padrao_KVT* e) { FEditVLRICMS = e; }
  void SetEditISENTASICMS(TEdit_Numerico_Padrao_KVT* e) { FEditISENTASICMS = e; }
  void SetEditOUTRASICMS(TEdit_Numerico_Padrao_KVT* e) { FEditOUTRASICMS = e; }
  void SetEditRedBCICMS(TEdit_Percentual_Padrao_KVT* e) { FEditRedBCICMS = e; }
  void SetEditBASEST(TEdit_Numerico_Padrao_KVT* e) { FEditBASEST = e; }
  void SetEditAliqST(TEdit_Percentual_Padrao_KVT* e) { FEditAliqST = e; }
  void SetEditVLRST(TEdit_Numerico_Padrao_KVT* e) { FEditVLRST = e; }
  void SetEditICMSRETENT(TEdit_Numerico_Padrao_KVT* e) { FEditICMSRETENT = e; }
  void SetEditBASEIPI(TEdit_Numerico_Padrao_KVT* e) { FEditBASEIPI = e; }
  void SetEditVLRIPI(TEdit_Numerico_Padrao_KVT* e) { FEditVLRIPI = e; }
  void SetEditISENTASIPI(TEdit_Numerico_Padrao_KVT* e) { FEditISENTASIPI = e; }
  void SetEditOUTRASIPI(TEdit_Numerico_Padrao_KVT* e) { FEditOUTRASIPI = e; }
  void SetEditFCPRetido(TEdit_Numerico_Padrao_KVT* e) { FEditFCPRetido = e; }
  void SetEditValorFCP(TEdit_Numerico_Padrao_KVT* e) { FEditValorFCP = e; }
  // Writes the totals of the product lines into the item screen's edits; the rest of the
  // accounting value goes to the other amounts of IPI when prBaseIsentasOutras is not 0, else to
  // the exempt amounts.
  void SetValoresTelaLancamento(TComponent* prSender, int prBaseIsentasOutras);

  // ---- Totals over the product lines (0 without rows; the cursor ends after the last row) ----
  Currency getTotalProdutos() { return GetTotalCampo("BDVLRITEM"); }
  Currency getTotalDespAce() { return GetTotalCampo("BDVLRDESPACESSORIA"); }
  Currency GetTotVlrFrete() { return GetTotalCampo("BDVLRFRETE"); }
  Currency GetTotVlrSeguro() { return GetTotalCampo("BDVLRSEGURO"); }
  Currency GetTotVlrDesc() { return GetTotalCampo("BDVLRDESC"); }
  Currency GetTotVlrAbatnt() { return GetTotalCampo("BDVLRABATNT"); }
  Currency GetTotFCPRetido() { return GetTotalCampo("BDFCPRETIDO"); }
  Currency GetTotBaseICMS() { return GetTotalCampo("BDBCICMS"); }
  Currency GetTotVlrICMS() { return GetTotalCampo("BDVLRICMS"); }
  Currency GetTotBaseIPI() { return GetTotalCampo("BDBCIPI"); }
  Currency GetTotVlrIPI() { return GetTotalCampo("BDVLRIPI"); }
  Currency GetTotBaseST() { return GetTotalCampo("BDBCST"); }
  // BDVLRST plus the monophasic ICMS of CST x02 and x15.
  Currency GetTotVlrST();
  Currency GetTotVlrMono();
  Currency GetTotalValorCBS() { return GetTotalCampo("BDIBS_CBS_VALOR_CBS"); }
  Currency GetTotalValorIBS() { return GetTotalCampo("BDIBS_UF_VALOR_UF") + GetTotalCampo("BDIBS_MUN_VALOR_MUNICIP"); }
  Currency GetTotalValorIS() { return GetTotalCampo("BDIS_VALOR_TOTAL"); }
  Currency GetTotalCampo(const std::string& prCampo);
  Currency GetValorTotal(const std::string& prCampo) { return GetTotalCampo(prCampo); }

  // ---- Shared rates (0 when the lines differ) ----
  Currency GetTotAliqST();
  Currency VerificaAliqCBS();
  Currency VerificaAliqIBS(const std::vector<std::string>& prCampos);
  Currency VerificaAliqIS();
  bool fAliquotasDiferentes(Currency& prAliquota);
  // The ICMS rate of the item; with several rates the rate rows are rebuilt and 0 is answered.
  Currency GetValorAliquota();

  // ---- Accounting value against the products ----
  bool isVlrContabilDifValProdutos();
  void pVerificaValContTotProd();
  // Opens "TfrLancamentoProduto" unless the parent is being browsed; the check above then warns.
  void Show(TComponent* prSender);

  // ---- Review of an imported line ----
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  void AtualizaCstDoProduto();
  // Writes the learned CSTs and rates into the product import copies of the session of the product
  // registry and applies them to the registry, in one transaction; raises with the database's
  // reason when it fails (nothing is then changed). Nothing happens without learned CSTs.
  virtual void SetUpdateCstBD();
  const std::map<std::string, std::unique_ptr<TCST>>& GetListaCST() const { return FListaCST; }

  // ---- Review grid and CFOP exchange (uOKA_EMP_TMOVPROPADRAOTroca.cpp) ----
  // The product lines of the reviewed item (prItem: the item data-access object of the review
  // tree) in the grid "TfrImportacaoGrid_LancamentoProduto"; "Não há dados a serem importados!"
  // when there are none.
  void ClickLanProduto(TComponent* prSender, TDAOFactory* prItem);
  // Opens "TfrTrocaCFOPProduto" on the item's document (its entry manager and, when the sender is
  // a simple frame, the product registry manager of its objects).
  void ClickLancamentoProdutoTroca(TComponent* prSender, TDAOFactory* prItem);
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prItem);
  // The staged product lines of the item in its bulk session (structure only without a key).
  static std::string GetSqlProdutosLancamento(TDAOFactory* prItem);
  // Fills this (scratch) manager with a copy of every product line of the document of the entry
  // manager, numbered 1, 2, 3 ... over the document, each with the identity of its source line
  // ("company;key;item order;product order") and the nature of its item; prImpOri, when given,
  // receives a copy of the original-tax rows of the items.
  void CarregaDaoTrocaCFOP(TDAOFactory* prLancamento, TDAOFactory* prImpOri);
  // Splits the current scratch row, which already holds the quantity it keeps, from
  // prQtdAnterior: values prorated by unit value, the rest in a new row (at the end, also copied
  // into prAux) with an empty identity; the freight stays whole on the current row.
  void CriaRegistroTrocaCFOP(TDAOFactory* prAux, Currency prQtdAnterior);

  // ---- Zeroing ----
  void ZeraCampos();
  void ZeraValores(int prCodEmp, int prChave);
  // The assignment list (without SET) that zeroes the values of a product line.
  static std::string ZeraValoresSQL();

  // ---- Lookups ----
  std::string GetMotivoDesoneracao(int prCodigo);
  static std::string GetMotivoDesoneracaoST(int prCodigo);
  std::string getNaturezaProd(int prCodigo);
  static std::string GetNatCredExp(int prCFOP);
  bool IsCFOPBemAtivo() const;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  bool FlagVerdadeiro(TDAOFactory* prDao, const char* prCampo);

  double FValorContab = 0;
  double FValorDesconto = 0;
  Currency FDescontoIcmsDifal;
  int FCFOP = 0;
  bool FNotaComplementar = false;
  bool FTrataCST_060 = false;
  Currency FVLRCREDICMSSN;
  bool FVerificaValorContabilTotProdutos = false;
  bool FLancBloqExistente = false;
  TVarAliqICMSMGR* FVarAliqICMSDAO = nullptr;
  TDAOFactory* FDaoEmpresaLancamento = nullptr;
  TDAOFactory* FDaoNaturezaLancamento = nullptr;
  TDAOFactory* FDAOMovProdExistentes = nullptr;
  TOKA_EMP_TOPMEDPADRAOMGR* FDAOOperacoesMedicamentos = nullptr;
  TOKA_EMP_TMOVPROPADRAOGRFMGR* FDaoGRF = nullptr;
  TOKA_EMP_TMOV_PADRAO_VINCBEMMGR* FDAOVINCBEM = nullptr;
  TOKA_EMP_TMOVPROPADRAOC177MGR* FDAOC177 = nullptr;
  TEdit_Numerico_Padrao_KVT *FEditBASEICMS = nullptr, *FEditVLRICMS = nullptr, *FEditISENTASICMS = nullptr,
                            *FEditOUTRASICMS = nullptr, *FEditBASEST = nullptr, *FEditVLRST = nullptr,
                            *FEditICMSRETENT = nullptr, *FEditBASEIPI = nullptr, *FEditVLRIPI = nullptr,
                            *FEditISENTASIPI = nullptr, *FEditOUTRASIPI = nullptr, *FEditFCPRetido = nullptr,
                            *FEditValorFCP = nullptr;
  TEdit_Percentual_Padrao_KVT *FEditAliqICMS = nullptr, *FEditRedBCICMS = nullptr, *FEditAliqST = nullptr;
  TDAOFactory* FDaoNatRec = nullptr;  // owned: nature-of-revenue table, loaded on first use
  // CST cache: product code as text -> learned codes and rates (sorted by the text).
  std::map<std::string, std::unique_ptr<TCST>> FListaCST;
  // CST text of the ICMS CST codes already read.
  std::map<int, std::string> FTextoCSTICMS;
};

class TOKA_EMP_TMOVPROENT : public TOKA_EMP_TMOVPROPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROENT, TOKA_EMP_TMOVPROPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOMGR)
  // Nature of the PIS/COFINS credit base of the line.
  int GetCODNATBC() { return FCODNATBC = FieldByName("BDCODNATBC").AsInteger(); }
  void SetCODNATBC(int prValor) {
    FCODNATBC = prValor;
    FieldByName("BDCODNATBC").SetAsInteger(prValor);
  }
  bool Inicializa() override;

protected:
  int FCODNATBC = 0;
};

class TOKA_EMP_TMOVPROENTMGR : public TOKA_EMP_TMOVPROENT {
  KVT_CLASS(TOKA_EMP_TMOVPROENTMGR, TOKA_EMP_TMOVPROENT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROENT)

  // Table OKA_EMP_TMOVPROENT, dataset "tbOKA_EMP_TMOVPROENT": in memory (numbering bdORDEMPRO) with
  // prMemory, else tpIntegracao with prIntegracao (opened on the import structure), else tpTable
  // (opened empty). Review-tree aggregation 2 unless in memory; process lock "frLancamentoEntrada".
  static TOKA_EMP_TMOVPROENTMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao);
  static TOKA_EMP_TMOVPROENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false) {
    return CreateMGR(prOwner, prCad, false, prIntegracao);
  }
  // The import structure: every stored column and the typed-null working columns of an import.
  static std::string GetSQLImportacao();

  bool Inicializa() override;

  // ---- Product orders from the application server (side 0) ----
  static int GetOrdemProduto(int prEmpresa, int prChave, int prOrdem);
  // The first of prQtd new orders.
  static int GetOrdemProduto_Integracao(int prEmpresa, int prChave, int prOrdem, int prQtd);
  // "company-key-item order" -> the item's next product order, for the company's items.
  static std::map<std::string, int> GetListaOrdemProduto(int prEmpresa);

  // The stored lines an imported line is taken as a duplicate of: a second manager of this side
  // (owned, in memory) opened by GetSqlMovProdExistentes.
  void SetDAOMovProdExistentes(const Variant& prEmpresa, const TTextoSQL& prWhere, const TTextoSQL& prJoin);
  static std::string GetSqlMovProdExistentes(const Variant& prEmpresa, const TTextoSQL& prWhere,
                                             const TTextoSQL& prJoin);

  // The CST registries of entries (COFINS 139, PIS 141, IPI 143), handed or taken from the
  // consultation list on first use.
  void SetDAOCSTCOF(TOKA_BASE_TTABCSTPADRAOMGR* prDAO) { FDAOCSTCOF = prDAO; }
  void SetDAOCSTPIS(TOKA_BASE_TTABCSTPADRAOMGR* prDAO) { FDAOCSTPIS = prDAO; }
  void SetDAOCSTIPI(TOKA_BASE_TTABCSTPADRAOMGR* prDAO) { FDAOCSTIPI = prDAO; }
  // The registry code of the PIS/COFINS credit-base nature of the CFOP, 0 when none.
  int GetCodNatCred(int prCFOP);
  void SetDAONatBCPISCofins(TOKA_BASE_TNATBCPISCOFINSMGR* prDAO) { FDAONatBC = prDAO; }
  TOKA_BASE_TNATBCPISCOFINSMGR* GetDAONatBCPISCofins() const { return FDAONatBC; }
  // Satellites of the incoming side (owned, created by CreateMGR).
  void SetDAOC171(TOKA_EMP_TC171ENTMGR* p) { FDAOC171 = p; }
  TOKA_EMP_TC171ENTMGR* GetDAOC171() const { return FDAOC171; }
  void SetDAOC180(TOKA_EMP_TMOVC180_1250MGR* p) { FDAOC180 = p; }
  TOKA_EMP_TMOVC180_1250MGR* GetDAOC180() const { return FDAOC180; }
  void SetDAOC181(TOKA_EMP_TMOVC181_1250MGR* p) { FDAOC181 = p; }
  TOKA_EMP_TMOVC181_1250MGR* GetDAOC181() const { return FDAOC181; }

  // The base review of an imported line, then its PIS, COFINS and IPI CSTs against the registries.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  TOKA_BASE_TTABCSTPADRAOMGR *FDAOCSTCOF = nullptr, *FDAOCSTPIS = nullptr, *FDAOCSTIPI = nullptr;
  TOKA_BASE_TNATBCPISCOFINSMGR* FDAONatBC = nullptr;
  TOKA_EMP_TC171ENTMGR* FDAOC171 = nullptr;
  TOKA_EMP_TMOVC180_1250MGR* FDAOC180 = nullptr;
  TOKA_EMP_TMOVC181_1250MGR* FDAOC181 = nullptr;
  TOKA_EMP_TMOVPROENTMGR* FMovProdExistentes = nullptr;  // owned
};

class TOKA_EMP_TMOVPROSAI : public TOKA_EMP_TMOVPROPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROSAI, TOKA_EMP_TMOVPROPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOMGR)
  // Nature of the revenue not subject to PIS/COFINS: Null empties it, an empty column reads 0.
  KVT_GET_INTEGER(GetCODNATREC, "BDCODNATREC") KVT_SET_VARIANT(SetCODNATREC, "BDCODNATREC")
};

class TOKA_EMP_TMOVPROSAIMGR : public TOKA_EMP_TMOVPROSAI {
  KVT_CLASS(TOKA_EMP_TMOVPROSAIMGR, TOKA_EMP_TMOVPROSAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROSAI)

  // Table OKA_EMP_TMOVPROSAI ("TMP_OKA_EMP_TMOVPROSAI_TEMP" with prHugeFileForTpIntegracao, in
  // packets of 5000, no select), dataset "tbOKA_EMP_TMOVPROSAI": in memory with prMemory, else
  // tpIntegracao with prIntegracao (without the session table opened on the import structure), else
  // tpTable (nothing opened). Review-tree aggregation 2; process lock "frLancamentoSaida".
  static TOKA_EMP_TMOVPROSAIMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                          bool prHugeFileForTpIntegracao);
  static TOKA_EMP_TMOVPROSAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prHugeFileForTpIntegracao = false) {
    return CreateMGR(prOwner, prCad, false, prIntegracao, prHugeFileForTpIntegracao);
  }
  static std::string GetSQLImportacao();
  // The import structure over the session table (no row): an importer that writes the lines of a
  // bulk session through the product-line writers opens its manager on it.
  static std::string GetSQLImportacaoSessao();

  bool Inicializa() override;

  // ---- Product orders from the application server (side 1) ----
  static int GetOrdemProduto(int prEmpresa, int prChave, int prOrdem);
  static int GetOrdemProduto_Integracao(int prEmpresa, int prChave, int prOrdem, int prQtd);
  static std::map<std::string, int> GetListaOrdemProduto(int prEmpresa);

  void SetDAOMovProdExistentes(const Variant& prEmpresa, const TTextoSQL& prWhere, const TTextoSQL& prJoin);
  static std::string GetSqlMovProdExistentes(const Variant& prEmpresa, const TTextoSQL& prWhere,
                                             const TTextoSQL& prJoin);

  // The CST registries of exits (COFINS 138, PIS 140, IPI 142).
  void SetDAOCSTCOF(TOKA_BASE_TTABCSTPADRAOMGR* prDAO) { FDAOCSTCOF = prDAO; }
  void SetDAOCSTPIS(TOKA_BASE_TTABCSTPADRAOMGR* prDAO) { FDAOCSTPIS = prDAO; }
  void SetDAOCSTIPI(TOKA_BASE_TTABCSTPADRAOMGR* prDAO) { FDAOCSTIPI = prDAO; }

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  // Bulk imports: the staged rows are copied by the commit of the exits session (its table
  // registry), nothing is deleted here, and the review lists the server's findings of type 3.
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  std::string GetSQLInconsistencias() override;

  // Satellites of the outgoing side (owned, created by CreateMGR).
  void SetDAOC176(TOKA_EMP_TMOVSTC176MGR* p) { FDAOC176 = p; }
  TOKA_EMP_TMOVSTC176MGR* GetDAOC176() const { return FDAOC176; }
  void SetDAOC178(TOKA_EMP_TMOVPROSAIC178MGR* p) { FDAOC178 = p; }
  TOKA_EMP_TMOVPROSAIC178MGR* GetDAOC178() const { return FDAOC178; }
  void SetDAOC185(TOKA_EMP_TMOVC185_1250MGR* p) { FDAOC185 = p; }
  TOKA_EMP_TMOVC185_1250MGR* GetDAOC185() const { return FDAOC185; }
  void SetDAOC186(TOKA_EMP_TMOVC186_1250MGR* p) { FDAOC186 = p; }
  TOKA_EMP_TMOVC186_1250MGR* GetDAOC186() const { return FDAOC186; }
  void SetDAOC380(TOKA_EMP_TMOVC380_1250MGR* p) { FDAOC380 = p; }
  TOKA_EMP_TMOVC380_1250MGR* GetDAOC380() const { return FDAOC380; }
  void SetDAOC510(TOKA_EMP_TC510MGR* p) { FDAOC510 = p; }
  TOKA_EMP_TC510MGR* GetDAOC510() const { return FDAOC510; }
  void SetDAOD510(TOKA_EMP_TD510MGR* p) { FDAOD510 = p; }
  TOKA_EMP_TD510MGR* GetDAOD510() const { return FDAOD510; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  TOKA_BASE_TTABCSTPADRAOMGR *FDAOCSTCOF = nullptr, *FDAOCSTPIS = nullptr, *FDAOCSTIPI = nullptr;
  TOKA_EMP_TMOVPROSAIMGR* FMovProdExistentes = nullptr;  // owned
  TOKA_EMP_TMOVSTC176MGR* FDAOC176 = nullptr;
  TOKA_EMP_TMOVPROSAIC178MGR* FDAOC178 = nullptr;
  TOKA_EMP_TMOVC185_1250MGR* FDAOC185 = nullptr;
  TOKA_EMP_TMOVC186_1250MGR* FDAOC186 = nullptr;
  TOKA_EMP_TMOVC380_1250MGR* FDAOC380 = nullptr;
  TOKA_EMP_TC510MGR* FDAOC510 = nullptr;
  TOKA_EMP_TD510MGR* FDAOD510 = nullptr;
};

}  // namespace escrita
