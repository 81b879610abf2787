#pragma once
// The manager of the per-CFOP lines of a reading: its modes (editing in memory, read-only, import
// on the session table), the lines staged by the host screen, the lookups of a line and the checks
// of imported or saved lines.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDB.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;
class TNaturezaOperacaoMGR;
class TOKA_BASE_TNATOPCONFSNMGR;
class TLancamentoOnlineMGR;
class TTOL_OKA_EMP_TREDZVARCFOPMGR;
class TOKA_EMP_TMOVCCREDZMGR;
class TEdit;
class TOKA_BASE_TACOESIMPE115MGR;
class TOKA_EMP_TAJUICMSE115MGR;
class TTOL_OKA_EMP_TREDZE115MGR;
class TOKA_EMP_TMOVRATREDZVARCFOPMGR;
class TOKA_EMP_TREDZMGR;

// The side of a posting: debit only, credit only, both.
enum TDCRedZ : int { dcrDebito, dcrCredito, dcrAmbos };

// Participant data of a posting's history complement.
struct TDadosTerceiros {
  std::string ApelidoTer;
  std::string NomeTer;
  std::string CGCTer;
  std::string NomeCid;
};

// One cost centre's share of a group of lines.
struct TListaCCRedZ {
  std::string Chave;  // company.key.centre.centre type.SCP company
  int CodEmp = 0;
  int Chave_ = 0;
  int CodCentro = 0;
  int CodTPCC = 0;
  Currency ValorBase;
  Currency ValorICMS;
  Currency ValorICMSST;
  Currency ValorPIS;
  Currency ValorCofins;
  Currency ValorST;  // never filled
  int CodEmpSCP = 0;
};

// Lines of a reading summed for posting: one group per nature, condition, participant and SCP (an
// apportioned line is a group of its own).
struct TListaCFOPAgrupada {
  std::string Chave;
  std::string CFOP;
  int CodEmp = 0;
  int chave = 0;
  int CondPgto = 0;
  int OrdemVarcfop = 0;
  Currency ValorLiquido;
  Currency ValorICMS;
  Currency ValorICMSST;
  Currency ValorDesconto;
  Currency ValorPIS;
  Currency ValorCofins;
  int CodTer = 0;
  Variant CodObs;
  std::string Observacao;
  std::vector<TListaCCRedZ> ListaCCRedZ;
  bool TemListaCC = false;
  bool OnlinePorRateio = false;
  int CodEmpSCP = 0;
};

// A line staged by the host screen before it is appended to the manager.
struct TDadosCFOP {
  int FCODEMP = 0;
  int FCHAVE = 0;
  int FORDEMVARCFOP = 0;
  int FCODNAT = 0;
  int FCONDPGTO = 0;
  Currency FVLRCONTAB;
  Currency FREDBCICMS;
  Currency FBASEICMS;
  Currency FALIQICMS;
  Currency FVLRICMS;
  Currency FISENTASICMS;
  Currency FOUTRASICMS;
  Currency FVLRPIS;
  Currency FVLRCOFINS;
  Currency FBASEISS;
  Currency FALIQISS;
  Currency FVLRISS;
  int FCODTER = 0;
  Variant FCODOBS;
  std::string FOBSERVACAO;
};

class TOKA_EMP_TREDZVARCFOPMGR : public TOKA_EMP_TREDZVARCFOP {
  KVT_CLASS(TOKA_EMP_TREDZVARCFOPMGR, TOKA_EMP_TREDZVARCFOP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZVARCFOP)
  ~TOKA_EMP_TREDZVARCFOPMGR() override;

  // The history-link kinds of the postings of a reading (the discount's value is our own).
  enum TTipoHistVinc : int {
    thvLancRedZ_ValCont = 1,
    thvLancRedZ_Desconto = 2,
    thvLancRedZ_ICMS = 7,
    thvLancRedZ_ICMSST = 12,
    thvLancRedZ_PIS = 17,
    thvLancRedZ_Cofins = 23
  };

  // Dataset "TBOKA_EMP_TREDZVARCFOP". prCad without prIntegracao: editing module, in memory
  // numbering BDORDEMVARCFOP. prIntegracao: import (the session table TMP_OKA_EMP_TREDZVARCFOP_TEMP
  // in packets of 2000 with prHugeFileForTpIntegracao). Neither: read-only, in memory when
  // prTypePost is tpMemory, else bound to the table.
  static TOKA_EMP_TREDZVARCFOPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                             TTypePost prTypePost, bool prHugeFileForTpIntegracao);

  bool Inicializa() override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;
  void SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                           TTipoLigacaoHugeFile prTipo) override;

  // Opens the lines of a reading with the participant's name and documents and the SCP's name.
  void GetConsultaVarCFOP(int prCodEmp, int prChave);
  // The company under which an SCP's lines are posted; 0 for SCP 0 (no query) or an unregistered one.
  int GetCodEmpSCP(int prCodSCP, int prCodEmp);
  // The participant the company's inconsistency actions of month prRef give to lines without one;
  // 0 when they give none.
  static int SetParticipanteAutomatico(TComponent* prSelf, int prEmpresa, int prRef);
  // Sum of a column over every row; the dataset is left on its first row.
  Currency getTotal(const std::string& prCampo);

  // Stages one line of the host screen (payment condition 0). The ICMS value is base x rate / 100
  // at two places when both are above 0; with prIsISS base, rate and value go to the ISS fields.
  void SetDados(TComponent* prSender, int prCodEmp, int prChave, int prOrdem, int prCodCFOP, Currency prVlrCont,
                Currency prREDBCICMS, Currency prBaseICMS, Currency prAliqICMS, Currency prIsentasICMS,
                Currency prOutrasICMS, Currency prVlrPis, Currency prVlrCofins, const Variant& prCodTer,
                const Variant& prCodObs, const std::string& prObservacao, bool prIsISS);
  int getCountVarCFOP() const { return FDadosTempCFOP ? static_cast<int>(FDadosTempCFOP->size()) : 0; }
  void ApagaListaDadosCFOP() { FDadosTempCFOP.reset(); }
  void SetDadosTempCFOP(std::unique_ptr<std::vector<TDadosCFOP>> prDados) { FDadosTempCFOP = std::move(prDados); }
  const std::vector<TDadosCFOP>* GetDadosTempCFOP() const { return FDadosTempCFOP.get(); }

  // The shared lookup of existing natures (consultation list) the nature check searches.
  void SetDAONaturezaExistentes(const TTextoSQL& prWhere);
  TNaturezaOperacaoMGR* GetDAONaturezaOperacao() const { return FDAONaturezaOperacao; }

  bool GetLancOnLineInconsistente() const { return FLancOnLineInconsistente; }
  // Set by the reading's checks before those of its lines: whether the reading itself is inconsistent.
  void SetLancOnLineInconsistente(bool prValor) { FLancOnLineInconsistente = FCabecalhoInconsistente = prValor; }
  bool GetValidandoLancamento() const { return FValidandoLancamento; }
  void SetValidandoLancamento(bool prValor) { FValidandoLancamento = prValor; }
  Currency GetValorLiquido() const { return FValorLiquido; }
  void SetValorLiquido(Currency prValor) { FValorLiquido = prValor; }
  bool GetShowScreen() const { return FShowScreen; }

  void Show(TComponent* prSender);
  // The PIS/COFINS screen of the real-profit regime: the manager, its accounting-value edit and its
  // company edit.
  void ShowPisCofinsLR(TComponent* prSender);

  // The screen's edits (handed; never freed here).
  void SetCODEMP_MGR(TEdit_Codigo_Search_KVT* prEdit) { FCODEMP_MGR = prEdit; }
  TEdit_Codigo_Search_KVT* getCODEMPMGR() const { return FCODEMP_MGR; }
  void SetCHAVE_MGR(TEdit_Codigo_Search_KVT* prEdit) { FCHAVE_MGR = prEdit; }
  TEdit_Codigo_Search_KVT* getCHAVEMGR() const { return FCHAVE_MGR; }
  void SetEditCODNATOP(TCustomEdit* prEdit) { FEditCODNATOP = prEdit; }
  void SetEditDATAREDZ(TCustomEdit* prEdit) { FEditDATAREDZ = prEdit; }
  void SetVlrContab(TCustomEdit* prEdit) { FVlrContab = prEdit; }
  TCustomEdit* GetVlrContab() const { return FVlrContab; }

  // Writes, for every loaded line of a registered nature that goes to the Simples Nacional and has
  // no row yet, one Simples Nacional row from the company's configuration of the nature: its only
  // configuration, or the preponderant one among several (none when none is preponderant). The
  // base is the line's accounting value. Returns the number of rows written.
  int InsertSimplesNacional(TEdit_Codigo_Search_KVT* prEditEmp);

  // The reading's data the accounting of a group of lines uses, set before each generation.
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  TInconsistencias_KVT* GetInconsistencias() const { return FInconsistencias; }
  // The reading's discount (0 for every group but the first).
  void SetDescontoRedz(Currency prValor) { FDescontoRedz = prValor; }
  Currency GetDescontoRedz() const { return FDescontoRedz; }
  void SetNECF(int prValor) { FNECF = prValor; }
  int GetNECF() const { return FNECF; }
  void SetCFINI(int prValor) { FCFINI = prValor; }
  int GetCFINI() const { return FCFINI; }
  void SetCFFIM(int prValor) { FCFFIM = prValor; }
  int GetCFFIM() const { return FCFFIM; }
  void SetREZD(int prValor) { FREZD = prValor; }
  int GetREZD() const { return FREZD; }
  void SetDataRedZ(TDateTime prValor) { FDataRedZ = prValor; }
  TDateTime GetDataRedZ() const { return FDataRedZ; }
  void SetESPECIE(const std::string& prValor) { FESPECIE = prValor; }
  const std::string& GetESPECIE() const { return FESPECIE; }
  void SetSERIE(const std::string& prValor) { FSERIE = prValor; }
  const std::string& GetSERIE() const { return FSERIE; }
  // Nature and reading key of the current line (0 when empty).
  int GetCODNAT();
  int GetCHAVE();
  // The company's on-line parameters in force at reference prRef (YYYYMM; 0: the latest): the on-line
  // plan (0 when the company has none).
  void SetParametrosOnlineEmpresa(int prCodEmp, int prRef);
  int GetPlanoOnline() const { return FPlanoOnline; }
  const TTipoIntImp* GetTipoIntImp() const { return FTipoIntImp.get(); }
  void SetTipoIntImp(const TTipoIntImp& prTipo) { FTipoIntImp = std::make_unique<TTipoIntImp>(prTipo); }

  // ---- companions ------------------------------------------------------------------------------
  TOKA_EMP_TMOVCCREDZMGR* GetOKA_EMP_TMOVCCPADRAO() const { return FOKA_EMP_TMOVCCPADRAO; }
  void SetOKA_EMP_TMOVCCPADRAO(TOKA_EMP_TMOVCCREDZMGR* prMgr) { FOKA_EMP_TMOVCCPADRAO = prMgr; }
  TOKA_EMP_TMOVRATREDZVARCFOPMGR* GetOKA_EMP_TMOVRATPADRAO() const { return FOKA_EMP_TMOVRATPADRAO; }
  void SetOKA_EMP_TMOVRATPADRAO(TOKA_EMP_TMOVRATREDZVARCFOPMGR* prMgr) { FOKA_EMP_TMOVRATPADRAO = prMgr; }
  // The import's on-line managers: 0 postings, 1 posting links, 2 account-update links, 3 E115
  // values, 4 E115 links (3 and 4 stay empty until the E115 managers exist).
  TDAOFactory* GetDAOOnline(int prPosicao) const {
    return prPosicao >= 0 && prPosicao < static_cast<int>(FListaDAOOnLine.size())
               ? FListaDAOOnLine[static_cast<size_t>(prPosicao)]
               : nullptr;
  }
  static constexpr int cOnlineLancamentos = 0;
  static constexpr int cOnlineVinculos = 1;
  static constexpr int cOnlineUpdateConta = 2;
  static constexpr int cOnlineE115 = 3;
  static constexpr int cOnlineTolE115 = 4;

  // ---- on-line accounting of a reading saved on its screen ----------------------------------------
  bool OnLine() override;
  // The screen's grid of lines the save posts (bound by the host before a save).
  void SetDaoFactoryGridCadMemory(TDAOFactory* prGrid) { FGridCadMemory = prGrid; }
  bool ContabilizaLancamento() const { return FGridCadMemory != nullptr; }
  // Posts the lines of prDao (reading by reading in re-accounting) to the accounting object.
  void ExecutaContabilizacao(TDAOFactory* prDao, bool prRecontabilizando);
  // Groups the lines (see TListaCFOPAgrupada); the discount goes to the first group and is zeroed.
  void PreencheListaCFOP(Currency& prDesconto, TDAOFactory* prDao, bool prRecontabilizando,
                         TOKA_EMP_TMOVCCREDZMGR* prCC, TOKA_EMP_TMOVRATREDZVARCFOPMGR* prRateio, TDAOFactory* prPai,
                         bool prValidando);
  const std::vector<TListaCFOPAgrupada>* GetListaCFOPAgrupada() const { return FListaCFOPAgrupada.get(); }
  // Account configuration of a posting kind (0 net value, 1 ICMS, 5 ICMS-ST, 9 the discount
  // "REDZDESC") and of a nature formula, at a date.
  TConf_Online_Lista GetContas(int prTipoLan, TDateTime prDataLancamento);
  TConf_Online_Lista GetContasNatureza(TTipoOnlineNat prTipoNat, TDateTime prDataLancamento);
  // The account check of one posting (kinds 0 net value, 1 ICMS, 5 ICMS-ST, 2 PIS, 4 COFINS).
  void AddInconsistencia(int prTipo, const TConf_Online_Lista& prLista);
  // Whether ICMS of a company outside per-entry ICMS accounting is still posted at the entry.
  bool ContabilizaGuiaSN(int prEmp, int prRef);
  int GetQtdConsultasGuia() const { return FQtdConsultasGuia; }
  void SetArrayComplementoHistorico();
  void SetValoresCompHistorico();
  void SetLimpaArrayComplemento() { FArrayComp.clear(); }
  const std::vector<std::pair<std::string, std::string>>& GetArrayComp() const { return FArrayComp; }
  // Insert of the link row of a posting, "<GetChave>" in the posting-key position.
  std::string GetInsertLanTabIntermediariaOnline(const TConf_Online_Lista& prLista, bool prContSCP);
  // Hands the current line to the apportionment manager.
  void SetDadosRateioOnline(TComponent* prSQL, bool prValorTela);
  void pCarregaDaoCadCC();
  // Queues the statements removing the apportionment links of the reading when the screen was opened.
  void DeleteOnlineAlteracao();
  void SetLancamentoManual(bool prValor) { FLancamentoManual = prValor; }
  void SetRecontabilizando(bool prValor) { FRecontabilizando = prValor; }
  void SetContabilizaCFOP(bool prValor) { FContabilizaCFOP = prValor; }
  bool GetContabilizaCFOP() const { return FContabilizaCFOP; }
  void SetRefLanc(int prRef) { FRefLanc = prRef; }
  // The reading the lines belong to (default: the owner, when it is a data access object).
  void SetDAOPai(TDAOFactory* prPai) { FDAOPai = prPai; }
  TDAOFactory* Pai() const;

  // ---- accounting of imported readings ----------------------------------------------------------
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  // Accounts the reading of the current line once.
  void GetInsertsOnline();
  void SetOnlineRedZ();
  void ADDOnlineRedZ(TDCRedZ prDC, const TConf_Online_Lista& prLista, Currency prValor, int prOrdem,
                     TTipoHistVinc prTipo);
  bool ExcluiLancOnLineInconsistente() override;
  // Re-keys the postings and links of an import once the server gave the readings their keys:
  // prListaDAO holds the import's managers, the readings' under the name "MRC".
  static void SetChaveVarCFOPOnLineImportacao(TComponent* prOwner, const std::vector<TDAOFactory*>& prListaDAO);
  int GetQtdTransacoes() const { return FQtdTransacoes; }
  int GetChaveSeqQNAB() const { return FChaveSeqQNAB; }
  // The E115 values of the current line from the E115 actions of the company's plan for its state
  // and the line's nature: in import mode a staged value and its link per action; otherwise the
  // line's earlier values are removed and the new ones written with the posting.
  void LancaAjusteSpedE115();
  // The same for every line of the current reading (a reading saved on its screen).
  void LancaAjusteSpedE115Leitura();
  TOKA_EMP_TAJUICMSE115MGR* GetDAOAjusteE115() const { return FOKA_EMP_TAJUICMSE115DAO; }
  TTOL_OKA_EMP_TREDZE115MGR* GetDAOVinculoE115() const { return FTOL_OKA_EMP_TREDZE115DAO; }

  // ---- re-accounting over a period ------------------------------------------------------------------
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Lançamento de redução Z"; }
  using TOKA_EMP_TREDZVARCFOP::GetScriptDeleteIntermediarios;
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa,
                                                         TInconsistencias_KVT* prInconsistencia);
  bool ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                     TInconsistencias_KVT* prInconsistencia) override;
  int GetTotLancamentos(TDateTime prDataInicial, TDateTime prDataFinal, int prEmpresa);
  std::string GetJoinFiltroPlanoTrocaGlobal(const std::string& prApelido) const;
  // Row-by-row re-accounting of the current line (no grouping).
  void GetInsertsOnlineRecontabilizacao();
  void SetPlanoTrocaGlobal(bool prValor) { FPlanoTrocaGlobal = prValor; }
  void SetTrocaValidandoLancamento(bool prValor) { FTrocaValidandoLancamento = prValor; }
  void SetAtualizacaoVarCFOP(bool prValor) { FAtualizacaoVarCFOP = prValor; }
  void SetCondPgtoDeTroca(int prValor) { FCondPgtoDeTroca = prValor; }
  void SetCondPgtoParaTroca(int prValor) { FCondPgtoParaTroca = prValor; }
  void SetCODSCPDeTroca(int prValor) { FCODSCPDeTroca = prValor; }
  void SetCODSCPParaTroca(int prValor) { FCODSCPParaTroca = prValor; }
  void SetCFOPDeTroca(int prValor) { FCFOPDeTroca = prValor; }
  void SetCFOPParaTroca(int prValor) { FCFOPParaTroca = prValor; }
  // The SQL texts of the last re-accounting run (readings, lines, cost centres), for the callers.
  const std::vector<std::string>& GetSQLRecontabilizacao() const { return FSQLRecontabilizacao; }

private:
  // The checks of the current line (messages set FLancOnLineInconsistente).
  void ChecaLinha(TInconsistencias_KVT* prLista);
  // The data of the posting at the current reading: chart of accounts and history plan.
  void CarregaDadosPlano(int prEmp, int prRef);
  TTipoIntImp LeTipoIntImp(int prEmp, int prRef, int& prPlano);
  void AddLancamentoContab(const TConf_Online_Lista& prLista, TDCRedZ prDC, Currency prValor, TTipoHistVinc prTipo,
                           int prEmpresaSCP, bool prContSCP, int prCampoCC, int prTerD, int prTerC);
  void SetDadosCC(int prChaveLan, int prEmpresa, bool prDebito, bool prCredito, int prCampo);
  void CarregaTerceiro(int prCodTer, TDAOFactory* prDao, bool prRecontabilizando);
  bool LinhaPorRateio(int prEmp, int prChave, int prOrdem);
  TListaCFOPAgrupada* GrupoAtual();
  std::string TextoCFOPAtual();
  std::string PrefixoImportacao();
  std::string DataSQL(TDateTime prData) const;

  TDAOFactory* FGridCadMemory = nullptr;  // not owned
  TEdit_Codigo_Search_KVT* FCODEMP_MGR = nullptr;  // handed
  TEdit_Codigo_Search_KVT* FCHAVE_MGR = nullptr;   // handed
  TCustomEdit* FEditCODNATOP = nullptr;            // handed
  TCustomEdit* FEditDATAREDZ = nullptr;            // handed
  TCustomEdit* FVlrContab = nullptr;               // handed
  std::unique_ptr<TTipoIntImp> FTipoIntImp;
  std::map<std::pair<int, int>, TTipoIntImp> FListaTipoIntImpPorReferencia;  // (company, reference)
  TDAOFactory* FDAOPai = nullptr;  // not owned
  std::string FTransacaoAtual;
  bool FLinhaALinha = false;
  int FEmpTipoInt = -1;
  int FRefTipoInt = -1;
  std::unique_ptr<std::vector<TListaCFOPAgrupada>> FListaCFOPAgrupada;
  int FIndListaCFOP = -1;
  std::string FnatAtual;
  int FCONDPGTO = 0;
  int FCODTER = 0;
  bool FContabilizaCFOP = true;
  bool FTemDesconto = false;
  bool FRecontabilizando = false;
  bool FLancamentoManual = false;
  int FChaveRedZ = 0;
  int FChaveRedZAnt = 0;
  int FChaveSeqQNAB = 1;
  int FQtdTransacoes = 0;
  int FEmpAnt = -1;
  int FRefAnt = -1;
  bool FGuiaAnt = false;
  int FQtdConsultasGuia = 0;
  int FRefLanc = 0;
  Currency FVLRNF;
  std::vector<std::pair<std::string, std::string>> FArrayComp;
  std::map<int, TDadosTerceiros> FListaTerceiros;
  int FCodPlaPadrao = 0;
  int FCodTpHi = 0;
  int FEmpPlano = -1;
  int FRefPlano = -1;
  bool FRateioImpostos = false;
  TLancamentoOnlineMGR* FLancamentoOnline = nullptr;               // owned (component)
  TTOL_OKA_EMP_TREDZVARCFOPMGR* FTOL_OKA_EMP_TREDZVARCFOP = nullptr;  // owned (component)
  TDAOFactory* FTOL_UPDATE_CONTA = nullptr;                         // owned (component)
  TOKA_BASE_TACOESIMPE115MGR* FOKA_BASE_TACOESIMPE115DAO = nullptr;  // owned (component), loaded on use
  TOKA_EMP_TAJUICMSE115MGR* FOKA_EMP_TAJUICMSE115DAO = nullptr;      // import mode; owned (component)
  TTOL_OKA_EMP_TREDZE115MGR* FTOL_OKA_EMP_TREDZE115DAO = nullptr;    // import mode; owned (component)
  TEdit* FEditEmpresaE115 = nullptr;  // the line's company when no company edit was handed (component)
  TOKA_EMP_TMOVCCREDZMGR* FOKA_EMP_TMOVCCPADRAO = nullptr;
  TOKA_EMP_TMOVRATREDZVARCFOPMGR* FOKA_EMP_TMOVRATPADRAO = nullptr;
  bool FPlanoTrocaGlobal = false;
  bool FTrocaValidandoLancamento = false;
  bool FAtualizacaoVarCFOP = false;
  int FCondPgtoDeTroca = 0;
  int FCondPgtoParaTroca = 0;
  int FCODSCPDeTroca = 0;
  int FCODSCPParaTroca = 0;
  int FCFOPDeTroca = 0;
  int FCFOPParaTroca = 0;
  std::vector<std::string> FSQLRecontabilizacao;

  TNaturezaOperacaoMGR* FDaoNatOp = nullptr;           // owned
  TOKA_BASE_TNATOPCONFSNMGR* FDAOFactorySN = nullptr;  // owned

  std::unique_ptr<std::vector<TDadosCFOP>> FDadosTempCFOP;
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;  // consultation list: not owned
  bool FLancOnLineInconsistente = false;
  bool FCabecalhoInconsistente = false;
  bool FValidandoLancamento = false;
  bool FShowScreen = false;
  Currency FValorLiquido;
  TInconsistencias_KVT* FInconsistencias = nullptr;  // not owned
  Currency FDescontoRedz;
  int FNECF = 0;
  int FCFINI = 0;
  int FCFFIM = 0;
  int FREZD = 0;
  TDateTime FDataRedZ;
  std::string FESPECIE;
  std::string FSERIE;
  int FPlanoOnline = 0;
};

}  // namespace escrita
