#pragma once
// Item lines of service entries (OKA_EMP_TMOVSERITENS), dataset "tbMovimentoServicoItens".

#include "core/uYKTypes.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TEdit_Numerico_Padrao_KVT;
class TOKA_EMP_TA170MGR;
class TOKA_EMP_TMOVCCSERMGR;
class TSQLMGR;
class TVarAliqICMSMGR;


// Integration kinds of ISS, PIS and COFINS in the company's on-line plan.
constexpr int tiNotaNotaISS = 0, tiGuiaMunicipal = 1, tiValoresSimplesNacionalISS = 2;
constexpr int tiNotaNotaPis = 0, tiNotaNotaCofins = 0;

class TLancamentoItemServico : public TLancamentoItemPadraoMGR {
  KVT_CLASS(TLancamentoItemServico, TLancamentoItemPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemPadraoMGR)

  KVT_COLUNA_INTEGER(CODREC)
  KVT_COLUNA_CURRENCY(BCISSSER)
  KVT_COLUNA_CURRENCY(ALIQREDBCISSSER)
  KVT_COLUNA_CURRENCY(ALIQREDISSSER)
  KVT_COLUNA_CURRENCY(VLRISSSER)
  KVT_COLUNA_CURRENCY(ISENTASISSSER)
  KVT_COLUNA_CURRENCY(OUTRASISSSER)
  KVT_COLUNA_CURRENCY(BCIRSER)
  KVT_COLUNA_CURRENCY(ALIQIRSER)
  KVT_COLUNA_CURRENCY(VLRIRSER)
  KVT_COLUNA_CURRENCY(ACREDEDUIRSER)
  KVT_COLUNA_CURRENCY(ACRECFINSER)
  KVT_COLUNA_INTEGER(CODATVM)  // municipal activity
  KVT_COLUNA_INTEGER(ORDEMNATOPSER)
  KVT_COLUNA_CURRENCY(VLROUTRASRET)
  KVT_COLUNA_NOMES(INTEGER, GetNatRendPIS, SetNatRendPIS, "BDNATRENDPIS")
  KVT_COLUNA_NOMES(INTEGER, GetNatRendCOFINS, SetNatRendCOFINS, "BDNATRENDCOFINS")
  KVT_COLUNA_NOMES(INTEGER, GetNatRendCSLL, SetNatRendCSLL, "BDNATRENDCSLL")
  KVT_COLUNA_NOMES(INTEGER, GetNatRendIRRF, SetNatRendIRRF, "BDNATRENDIRRF")
};

class TLancamentoItemServicoMGR : public TLancamentoItemServico {
  KVT_CLASS(TLancamentoItemServicoMGR, TLancamentoItemServico)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemServico)

  // Positions of the import's on-line accounting rows in FListaDAOOnLine.
  static constexpr int cOnlineLancamentos = 0;  // postings (QNAB_EMPRESAS_TLAN)
  static constexpr int cOnlineVinculos = 1;     // posting links (TOL_OKA_EMP_TMOVSER)
  static constexpr int cOnlineUpdateConta = 2;  // account updates (TOL_UPDATE_CONTA)

  // Table OKA_EMP_TMOVSERITENS, dataset "tbMovimentoServicoItens"; tpIntegracao with prIntegracao,
  // else tpTable. In import mode the on-line list holds the managers of the postings, their links
  // and the account updates, at the positions above.
  static TLancamentoItemServicoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // The remembered answer to "Há nota de serviço com valor de (Base de ISS + isentas + outras)
  // diferente do valor contábil! Deseja importar?": 0 not asked yet, 6 yes, 7 no.
  void SetImportaNotaVlrContabDif_ISS(int prResposta) { FImportaNotaVlrContabDif_ISS = prResposta; }
  int GetImportaNotaVlrContabDif_ISS() const { return FImportaNotaVlrContabDif_ISS; }

  // Removes from the on-line list the postings of one service entry (its staged key): for every
  // posting link of that company and entry key, its account updates (BDCHAVELAN = the link's
  // BDCHAVE), then its postings (BDCHAVE = the link's BDCHAVE), then the link itself.
  void ExcluiLancOnline(int prEmpresa, int prChave);

  bool Inicializa() override;
  // The items take part in the re-accounting of a company's period, as those of goods do.
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Lançamento de serviço"; }

  // ---- Consultation (uLancamentoItemServicoConsulta.cpp) ----
  // The item's columns with the municipal activity, observation, service nature, income nature,
  // its EFD-Reinf group, NBS class and SCP, from OKA_EMP_TMOVSERITENS itemser and its joins.
  static std::string GetSqlServicoItensCampos();
  // The items of an entry, in order.
  void GetConsultaItensServico(int prEmpresa, int prChave);
  // The items that meet the condition (without WHERE), in order; a BDCODEMP without alias is the
  // item's.
  void GetConsultaItensServico(const TTextoSQL& prCondicao);
  // The import structure: every stored column and the typed-null working columns of an import.
  static std::string GetSQLImportacao();
  // The entry's next item order, from the application server.
  static int GetOrdemItemLancamentoServico(int prEmpresa, int prChave, int prOrdem);
  // True when the issued entry (the header, parent of the items) is linked to an invoice of the
  // financial product; false for received entries.
  bool GetVinculoLancamentoFatura();

  // ---- Kind, activity and the A170 rows ----
  // 0 issued (provided by the company), 1 received; copied from the header's BDTIPLAN.
  int GetTipoLanc() override { return FTipoLanc; }
  void SetTipoLanc(int prTipo) { FTipoLanc = prTipo; }
  void SetCodATVM(int prCodigo) { FCodATVM = prCodigo; }
  void SetContabilizaYK(bool p) { FContabilizaYK = p; }
  bool GetContabilizaYK() const { return FContabilizaYK; }
  void SetContabilizaYKPJMEI(bool p) { FContabilizaYKPJMEI = p; }
  bool GetContabilizaYKPJMEI() const { return FContabilizaYKPJMEI; }
  void SetEnviaLanFolha(bool p) { FEnviaLanFolha = p; }
  bool GetEnviaLanFolha() const { return FEnviaLanFolha; }
  void SetTercCNPJMEI(bool p) { FVarTercCNPJMEI = p; }
  void SetClicouIRRF(bool p) { FClicouIRRF = p; }
  void SetOKA_EMP_TA170MGR(TOKA_EMP_TA170MGR* p) { FA170 = p; }
  TOKA_EMP_TA170MGR* GetOKA_EMP_TA170MGR() const { return FA170; }
  // The municipal activities of a city (code, municipal code and the accounting and payroll flags).
  void SetDAOAtividadesExistentes(int prCodCid);
  TSQLMGR* GetDAOAtividadeMunicipal() const { return FDAOAtividadeMunicipal; }

  // The default nature of a service: same state 5933000 issued / 1933000 received, different states
  // 6933000 / 2933000 (states compared trimmed and upper-cased); empty for another kind.
  static std::string GetNaturezaPadrao(const std::string& prUFEmpresa, const std::string& prUFParticipante,
                                       int prTipo);
  // The base's rule, then the accounting value and every ISS and IR amount to 0.
  void ZeraCampos() override;
  // The SET list of an update that zeroes the columns ZeraCampos zeroes, for stored item lines.
  static std::string ZeraValoresSQL();
  // Whether the payroll product's notes of the entry may still change: for an issued entry its
  // notes of services (HDWF_EMP_TNOTASFISCAIS), for a received one its contractor INSS note
  // (HDWF_EMP_TNFCONT), as the entry's deductions say; false for another kind.
  bool GetPodeAlterarLancamento() override;
  // The base's test, or the stored item's municipal activity differs from this item's.
  bool GetNovaCFOP() override;

  // ---- Screen rules of the ISS and IR fields ----
  // In import mode the values given are checked and nothing is asked; on screen the bound edits
  // are read and disagreements are shown.
  bool GetTelaIntegracao() const { return GetTypePost() == tpIntegracao; }
  void pSetComponentesTela(TVarAliqICMSMGR* prVarAliq, TEdit_Numerico_Padrao_KVT* prBISSSER,
                           TEdit_Numerico_Padrao_KVT* prVLRIRSER, TEdit_Numerico_Padrao_KVT* prALIQIRSER,
                           TEdit_Numerico_Padrao_KVT* prBCIRSER, TEdit_Numerico_Padrao_KVT* prOUTRASISSSER,
                           TEdit_Numerico_Padrao_KVT* prISENTASISSSER, TEdit_Numerico_Padrao_KVT* prALIQREDBCISSSER,
                           TEdit_Numerico_Padrao_KVT* prVLRCONTAB);
  void OnBaseISSEnter(bool prEditando, Currency prSubempreitadas, Currency prMateriais);
  bool OnBaseISSExit(Currency prVlrContabil, Currency prBaseISS);
  bool OnIsentasExit(Currency prVlrContabil, Currency prIsentas, Currency prBaseISS);
  void OnISSISentasEnter(int prConfNatureza, int prConfEmpresa);
  void OnOutrasISSEnter();
  bool OnOutrasISSExit(Currency prVlrContabil, Currency prOutras, Currency prIsentas, Currency prBaseISS);
  void OnAliqIREnter(Currency prAliqEmpresa);
  void OnBaseIREnter();
  bool OnBaseIRExit(Currency prVlrContabil, Currency prBaseIR);
  void OnVlrIREnter(Currency prLimiteIsencao);
  bool OnVlrIRExit(Currency prBaseIR, Currency prVlrIR, Currency prAliqIR);

  // Import check of an item: the base's checks, the municipal activity, the ISS split against the
  // accounting value (asked once per run) and, for issued entries, the Simples Nacional bases.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  // ---- On-line postings ----
  // Value, discount, withholdings, factoring, ISS, PIS and COFINS of one item (the manager itself
  // when prItem is nullptr); issued services post on one side, received ones on the other.
  void GetInsertsOnline(TDAOFactory* prItem, bool prContabilizaDescRet, bool prContabilizouDifal) override;
  // What a re-accounting of the period posts again: the value with its discount and withholdings,
  // and each tax.
  struct TEscolhasRecontabilizacao {
    bool DadosLan = true, ISS = true, Pis = true, Cofins = true;
  };
  // The postings of the current row in a re-accounting: as on line, with the re-accounting lists,
  // the chosen parts only, the INSS note sent right after its posting, and PIS and COFINS of
  // received services whatever the company's taxation.
  void GetInsertsOnlineRecontabilizacao(bool prContabilizaDescRet, const TEscolhasRecontabilizacao& prEscolhas,
                                        bool prContabilizouDifal);
  bool GetEmitidoLanSer() const { return FEmitidoLanSer; }
  // Writes the posting, then splits it over the item's cost centres by its kind
  // (uLancamentoItemServicoCentroCusto.cpp): withholdings, taxes and discounts only when the
  // company's cost-centre configuration splits them; factoring amounts, and taxes of an item whose
  // apportionment has cost-centre rows, are not split here.
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor, TDateTime prData,
                    const std::string& prTabelaVinculo, TDAOFactory* prItem, int prTipoHistorico,
                    bool prPorSCP) override;
  // The cost-centre lines of the service items (owned; made on first use; an import fills them with
  // the lines it read).
  TOKA_EMP_TMOVCCSERMGR* GetCentroCustoSer();
  // A tax (ISS, PIS, COFINS) of an item whose apportionment has cost-centre rows: the
  // apportionment learns whether the service is issued and the tax is split over those rows
  // (SetDadosCCRatItem) on the debit side of an issued and the credit side of a received service.
  // Nothing while validating, without the company's cost-centre configuration or when it does not
  // split taxes.
  void SetDadosCCRat(TDAOFactory* prItem, Currency prValor, bool prPorSCP);
  // Preload of the accounts of the entry's natures and of the kind's own formulas ("SER"...).
  void pCarregaContasOnLine(const std::vector<std::string>& prClassificacoes) override;

  // ---- Notes of self-employed providers for the payroll product ----
  // The municipal activity's flags (the activity given, else the item's); all off without one.
  void pCarregaATVM();
  // The participant is an individual (CPF of 11 digits).
  bool fTercCPF(int prCodTer);
  // The provider is a MEI (stated by the caller).
  bool fTercCNPJMEI() const { return FVarTercCNPJMEI; }
  // Whether a received note goes to the payroll product as a provider service.
  bool getLancarAutomaticamentePelaFolha(bool prValidando);
  // Queues, with the entry's accounting, one provider service and its link per cost-centre row of
  // the item (once without any). A row that already has its link keeps its key, so saving again
  // changes nothing; links of other items, participants or cost centres are never touched.
  void LancaAutoFolha(TDAOFactory* prItem);
  // Whether an imported received note of a self-employed provider becomes a provider service of
  // the payroll product: an individual (header BDCNPJ of 11 digits) whose notes are not posted
  // here, or a MEI participant (14 digits, federal class 3) of an RPA activity whose notes are not
  // posted here or are sent to the payroll product. prTipo tells which.
  static bool GetLancaServicoFolhaAutonomos(TDAOFactory* prCab, TDAOFactory* prItem, TTipoAutonomo& prTipo,
                                            bool prAutonomoRPA, TDAOFactory* prTerceiro, bool prContabilizaYK,
                                            bool prContabilizaYKPJMEI, bool prEnviaLanFolha);
  // The item's cost-centre split (rows with BDCODCENTRO, BDCODTPCC and BDVALOR), not owned.
  void SetOKA_EMP_TMOVCCSER(TDAOFactory* prSplit) { FRateioCC = prSplit; }
  bool GetCPFParticipante() const { return FCPFParticipante; }
  bool OnLine() override;
  // Import check of a received note of a self-employed provider (GetLancaServicoFolhaAutonomos):
  // one provider service per cost-centre row of the item (once without any), each with a new
  // payroll key, staged with its link to the item; nothing for an item found inconsistent, while
  // validating, or for an entry already stored.
  void LancaServicosFolhaImportacao();
  // The import's provider services and their links (owned; made on first use).
  TDAOFactory* GetLancamentoServicoTerc();
  TDAOFactory* GetTOL_OKA_EMP_TSERAUTOFOLHA();

private:
  // The postings of one item, on line (prRecontabilizacao nullptr) or in a re-accounting.
  void PostagensServico(TDAOFactory* prItem, bool prContabilizaDescRet, bool prContabilizouDifal,
                        const TEscolhasRecontabilizacao* prRecontabilizacao);
  // The four factoring amounts, each a T posting of its formula, never by SCP.
  void setFactoring(const Currency prValores[4], TDAOFactory* prItem);
  // The down payment: when the entry's first installment is the down payment (BDPARCELAPAR 0), its
  // payment manager receives the item's nature, the document number and the accounts of
  // "SEREMIPARENT" (issued) or "SERRECPARENT" (received); outside a validation also the item's
  // key, the installment and payment orders 1, the participant and the movement kinds.
  void EntradaParcelaServico(TDAOFactory* prItem, bool prRecontabilizacao);
  std::string PrefixoItem();
  void ConfereSimplesNacional(TInconsistencias_KVT* prLista);

  // Splits the posting just written over the cost-centre lines of the item (by the kind's
  // operation: 0 none, 1 tax, 2 withholding, 3 discount).
  void SetDadosCC(TDAOFactory* prItem, Currency prValor, bool prPorSCP, TDC prDC, int prOperacao);
  TOKA_EMP_TMOVCCSERMGR* FCentroCustoSer = nullptr;
  TConf_Online_Lista FContasEntradaParcela;  // lent to the down payment's payment manager
  TDAOFactory* FLancamentoServicoTerc = nullptr;         // owned
  TDAOFactory* FTOL_OKA_EMP_TSERAUTOFOLHA = nullptr;     // owned
  TDAOFactory* FDaoTer = nullptr;                        // owned: the header's participant
  int FImportaNotaVlrContabDif_ISS = 0;
  // Per company, while importing: whether taken services account PIS and COFINS (not for a company
  // taxed in form 1 with federal class 3), read once per run.
  std::map<int, bool> FPisCofinsTomados;
  int FTipoLanc = 0;
  bool FEmitidoLanSer = false;
  bool FCPFParticipante = false;
  TDAOFactory* FRateioCC = nullptr;
  int FCodATVM = 0;
  bool FContabilizaYK = false;
  bool FContabilizaYKPJMEI = false;
  bool FEnviaLanFolha = false;
  bool FVarTercCNPJMEI = false;
  bool FClicouIRRF = false;
  TOKA_EMP_TA170MGR* FA170 = nullptr;
  TSQLMGR* FDAOAtividadeMunicipal = nullptr;
  TVarAliqICMSMGR* wVarAliqICMSMGR = nullptr;
  TEdit_Numerico_Padrao_KVT *wBISSSER = nullptr, *wVLRCONTAB = nullptr, *wALIQREDBCISSSER = nullptr,
                            *wISENTASISSSER = nullptr, *wOUTRASISSSER = nullptr, *wBCIRSER = nullptr,
                            *wALIQIRSER = nullptr, *wVLRIRSER = nullptr;
};

}  // namespace escrita
